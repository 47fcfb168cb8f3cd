#pragma once
// The list of the catalogues read last, as the File menu offers them again: most
// recent first, each file once, a handful at most.
#include <QString>
#include <QStringList>

namespace recent {

constexpr int MaxCatalogues = 5;

// The same file however it was named: absolute, with "." and ".." resolved.
QString samePath(const QString &path);
// `path` first, then the files of `list` that are not it, in their order, at most `cap`.
QStringList withFirst(const QStringList &list, const QString &path, int cap = MaxCatalogues);
// A list as a hand-edited file may hold it: blanks dropped, each file once, at most `cap`.
QStringList cleaned(const QStringList &list, int cap = MaxCatalogues);

} // namespace recent
