#include "catalogue/core/picturepath.h"

#include "util/core/strfun.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The one entry of `folder` named `part` but for letter case; empty when there is
// none or more than one.
QString onlyEntryLike(const QString &folder, const QString &part)
{
    QString found;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) != 0)
            continue;
        if (!found.isEmpty())
            return QString();
        found = entry;
    }
    return found;
}

} // namespace

QString picturePath(const QString &mediaDir, const QString &name)
{
    QString relative = util::Trim(name);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString named = util::Slash(mediaDir) + QDir::toNativeSeparators(relative);
    if (relative.isEmpty() || QFileInfo::exists(named))
        return named;
    // Each part of the name in turn, as the folder on the way holds it.
    QString at = util::Slash(mediaDir);
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i);
        if (part != QLatin1String(".") && part != QLatin1String("..") && !QFileInfo::exists(at + part)) {
            part = onlyEntryLike(at, part);
            if (part.isEmpty())
                return named;
        }
        at += part;
        if (i + 1 < parts.size())
            at += QLatin1Char('/');
    }
    return QDir::toNativeSeparators(at);
}
