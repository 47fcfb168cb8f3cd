#pragma once
// Where an article's picture file is, from the picture folder and the name the
// catalogue gives it. Catalogues made on Windows name pictures as Windows finds them:
// "foto\x.jpg" for a file in a subfolder, "X.JPG" for x.jpg.
#include <QString>

// The picture folder `mediaDir` followed by `name` (trimmed), "\" taken as a folder
// separator. When no file has exactly that name, the one file (or folder on the way)
// whose name differs only in letter case, if there is exactly one; otherwise the
// path as named, which names no file. An empty name gives the folder itself.
QString picturePath(const QString &mediaDir, const QString &name);
