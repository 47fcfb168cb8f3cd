/*
 * Normalises catalogue paths so that the recent list holds each file once, in order and capped.
 * withFirst reuses cleaned to move a file to the front.
 */
#include "settings/core/recentfiles.h"

#include <QDir>
#include <QFileInfo>

namespace recent {

namespace {
#ifdef Q_OS_WIN
// Windows file names match in any case, so "A.xlsx" and "a.xlsx" count as one entry there.
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif
} // namespace

QString samePath(const QString &path)
{
    return path.trimmed().isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path.trimmed()).absoluteFilePath());
}

QStringList cleaned(const QStringList &list, int cap)
{
    QStringList out;
    for (const QString &entry : list) {
        const QString path = samePath(entry);
        if (!path.isEmpty() && !out.contains(path, FileNameCase))
            out << path;
        if (out.size() >= cap)
            break;
    }
    return out;
}

QStringList withFirst(const QStringList &list, const QString &path, int cap)
{
    return cleaned(QStringList{path} + list, cap);
}

} // namespace recent
