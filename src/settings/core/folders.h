#pragma once
// The program's folders: the program folder (WorkDir), the per-user folder
// (RoamingDir) and its configuration folder.
#include <QString>

namespace folders {

// "02" gives "2": when s starts with "0", the single character at position 2.
QString NoZero(const QString &s);
// The folder of the executable `exePath`, without a trailing separator.
QString workDirOf(const QString &exePath);
// The program folder (WorkDir) of the executable `exePath`: installed, the data folder
// `../share/quindora` beside the executable's folder (PREFIX/bin/quindora reads
// PREFIX/share/quindora); where there is none, as in the build tree, the executable's
// own folder. Without a trailing separator.
QString programFolderOf(const QString &exePath);
// The user's roaming application-data folder: $XDG_CONFIG_HOME (default ~/.config)
// on Linux, %APPDATA% on Windows; empty when it cannot be told.
QString appDataDir();
// appDataDir/Morvane/Quindora2
QString roamingDir(const QString &appData);
// RoamingDir/cfg64/ (with the trailing separator)
QString configDir(const QString &roaming);
// configDir/Quindora.cfg
QString defaultConfigFile(const QString &roaming);
// A workbook path from the configuration panel: relative paths are taken from WorkDir.
// A pasted path loses the spaces and quotes around it; a file:// address is its file.
QString resolveWorkbookPath(const QString &typed, const QString &workDir);

} // namespace folders
