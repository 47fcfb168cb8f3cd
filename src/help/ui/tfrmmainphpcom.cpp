#include "help/ui/tfrmmainphpcom.h"

#include "help/core/updaterequest.h"
#include "util/core/cp1252.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
// A reply that carries an HTTP status (an error page of the server included) is an
// answer like any other; only a transfer that failed is not.
bool answered(const QNetworkReply &reply)
{
    const int code = int(reply.error());
    return code == QNetworkReply::NoError
        || (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && code >= 200);
}

// The HTTP layer's text names the whole address: the query, with the installation's
// codes, is left out.
QString withoutCodes(QString text, const QUrl &url, const QString &psw, const QString &codusr)
{
    for (const auto format : {QUrl::FullyEncoded, QUrl::PrettyDecoded})
        text.replace(url.toString(format), url.toString(format | QUrl::RemoveQuery));
    for (const QString &code : {psw, codusr})
        if (!code.isEmpty())
            text.replace(code, QStringLiteral("***"));
    return text;
}
} // namespace

TfrmMainPHPCom::TfrmMainPHPCom(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMainPHPCom"));
}

QString TfrmMainPHPCom::CodeSummit(const QString &sUrl, const QString &psw, const QString &codusr,
                                   const QString &codpc, const QString &tiposw, const QString &build)
{
    const QUrl url(update::requestUrl(sUrl, psw, codusr, codpc, tiposw, build), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        throw TransferError(QStringLiteral("Indirizzo del servizio di aggiornamento non valido: [") + sUrl.trimmed()
                            + QStringLiteral("]"));

    QNetworkProxyFactory::setUseSystemConfiguration(true);
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("WinInetComponentSuite"));
    // The manager and the reply are released on every way out, failures included.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QByteArray body;
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->read(MaxAnswerBytes - body.size());
        if (body.size() >= MaxAnswerBytes)
            reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    if (timedOut)
        throw TransferError(QStringLiteral("Il servizio di aggiornamento non ha risposto entro %1 secondi.")
                                .arg(timeoutMs / 1000.0, 0, 'g', 3));
    const bool cut = body.size() >= MaxAnswerBytes;
    if (!cut && !answered(*reply))
        throw TransferError(QStringLiteral("Errore %1: %2")
                                .arg(int(reply->error()))
                                .arg(withoutCodes(reply->errorString(), url, psw, codusr)));
    body += reply->read(MaxAnswerBytes - body.size());
    return util::fromCp1252(body);
}
