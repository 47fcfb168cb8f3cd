#pragma once
// File names as the file system holds them. Linux takes any bytes for a name, and one
// copied from an old disk may be Latin-1 ("lat\xe0.xlsx"), which no UTF-8 text holds:
// the toolkit's own conversion turns such a byte into U+FFFD and the file can no
// longer be named. Here each such byte rides in the text as a lone surrogate
// (U+DC80 to U+DCFF, which no name decoded from UTF-8 holds), and goes back to the
// same byte when the file is opened.
#include <QByteArray>
#include <QString>

namespace util {

// The name `bytes` as a text: UTF-8 where the bytes are, each other byte carried.
QString fileNameFromBytes(const QByteArray &bytes);
// The bytes of the file that `name` names (the inverse of fileNameFromBytes).
QByteArray fileNameBytes(const QString &name);
// Command-line arguments 1 to argc - 1, each taken as a file name would be.
QStringList argumentsAsFileNames(int argc, char **argv);
// `path` made absolute from the working directory, kept whatever bytes it carries
// (QFileInfo loses them on the way).
QString absoluteFileName(const QString &path);
// Whether `path` names a regular file, or anything at all, opened by its bytes.
bool isRegularFile(const QString &path);
bool fileExists(const QString &path);

} // namespace util
