/*
 * Builds the update query, the adapter text sent as the machine's code, and the check that a code
 * uses only characters a query carries unchanged.
 */
#include "help/core/updaterequest.h"

#include <QUrl>

namespace update {
namespace {
QString encoded(const QString &value)
{
    // Percent-encodes everything outside A-Z a-z 0-9 - . _ ~, so a space becomes %20 and an &
    // cannot start a new key.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// `Catenate`: an empty left side gives the right side alone.
QString Catenate(const QString &left, const QString &right)
{
    return left.isEmpty() ? right : left + QLatin1Char('_') + right;
}
} // namespace

QString requestUrl(const QString &sUrl, const QString &psw, const QString &codusr, const QString &codpc,
                   const QString &tiposw, const QString &build)
{
    return sUrl.trimmed() + QStringLiteral("?psw=") + encoded(psw) + QStringLiteral("&codusr=") + encoded(codusr)
        + QStringLiteral("&codpc=") + encoded(codpc) + QStringLiteral("&tiposw=") + encoded(tiposw)
        + QStringLiteral("&build=") + encoded(build);
}

QString GetMacAddresses(const QList<QByteArray> &addresses)
{
    QString text;
    int n = 0;
    for (const QByteArray &address : addresses) {
        ++n;
        // For bytes 00 11 22 AA BB CC, then a second address, the first Catenate gets empty text
        // and returns "1_001122AABBCC", and the second adds "_2_" and its hex.
        text = Catenate(text, QString::number(n) + QLatin1Char('_') + QString::fromLatin1(address.toHex().toUpper()));
    }
    return text.isEmpty() ? QStringLiteral("-") : text;
}

bool isUrlSafe(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-'
            || u == '.' || u == '_' || u == '~';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace update
