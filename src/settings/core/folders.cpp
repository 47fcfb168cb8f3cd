/*
 * Builds the program's folder paths from the executable path and the environment. workDirOf and
 * programFolderOf give the program folder. appDataDir, roamingDir, configDir and defaultConfigFile
 * chain into the per-user configuration path. resolveWorkbookPath turns a typed workbook path into
 * one that can be opened.
 */
#include "settings/core/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QtGlobal>

namespace folders {

QString NoZero(const QString &s)
{
    // Keeps only the second character: "02" gives "2", and "0" gives an empty string.
    if (s.startsWith(QLatin1Char('0')))
        return s.mid(1, 1);
    return s;
}

QString workDirOf(const QString &exePath)
{
    const QString native = QDir::toNativeSeparators(exePath);
    // A path with no separator at all, such as a bare file name, gives an empty folder.
    const qsizetype cut = native.lastIndexOf(QDir::separator());
    return cut < 0 ? QString() : native.left(cut);
}

QString programFolderOf(const QString &exePath)
{
    const QString exeDir = workDirOf(exePath);
    const QString installed = QDir::cleanPath(QDir::fromNativeSeparators(exeDir) + QStringLiteral("/../share/quindora"));
    // Both results use native separators; cleanPath folds the ".." away.
    return QFileInfo(installed).isDir() ? QDir::toNativeSeparators(installed) : exeDir;
}

QString appDataDir()
{
#ifdef Q_OS_WIN
    // This is empty when the variable is not set.
    return qEnvironmentVariable("APPDATA");
#else
    QString dir = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (dir.isEmpty()) {
        const QString home = QDir::homePath();
        if (home.isEmpty())
            return QString();
        // An unset or empty XDG_CONFIG_HOME falls back to ~/.config.
        dir = home + QStringLiteral("/.config");
    }
    return QDir::toNativeSeparators(dir);
#endif
}

QString roamingDir(const QString &appData)
{
    const QChar sep = QDir::separator();
    return appData + sep + QStringLiteral("Morvane") + sep + QStringLiteral("Quindora") + NoZero(QStringLiteral("02"));
}

QString configDir(const QString &roaming)
{
    const QChar sep = QDir::separator();
    // "64 bit".left(2) is "64", so the folder ends in cfg64 followed by a separator.
    return roaming + sep + QStringLiteral("cfg") + QStringLiteral("64 bit").left(2) + sep;
}

QString defaultConfigFile(const QString &roaming)
{
    return configDir(roaming) + QStringLiteral("Quindora.cfg");
}

QString resolveWorkbookPath(const QString &typed, const QString &workDir)
{
    // A path pasted from elsewhere: spaces or a line end around it, the quotes a file
    // manager's "copy as path" puts around it, or the file:// address it copies.
    QString path = typed.trimmed();
    if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"')
        path = path.mid(1, path.size() - 2).trimmed();
    if (path.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        const QUrl url(path);
        // A text that QUrl finds invalid or not local keeps its typed form.
        if (url.isValid() && url.isLocalFile())
            path = url.toLocalFile();
    }
    if (path.isEmpty())
        return typed;
    if (QDir::isAbsolutePath(path))
        return path;
    // For example, "data.xlsx" in quotes becomes workDir/data.xlsx.
    return QDir(workDir).filePath(path);
}

} // namespace folders
