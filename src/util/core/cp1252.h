#pragma once
// Windows-1252, the code page of the configuration files and of the update answer.
#include <QByteArray>
#include <QString>

namespace util {
QString fromCp1252(const QByteArray &bytes);
// False when some character has no place in the code page (those become '?').
bool toCp1252(const QString &text, QByteArray *out);
} // namespace util
