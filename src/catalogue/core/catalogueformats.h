#pragma once
// The kinds of file "Lettura" reads, told by their names (the reader itself goes by
// the bytes): what may be offered or accepted as a catalogue before it is read.
#include <QString>
#include <QStringList>

namespace wb {

// "xls", "xlsx", "ods", "csv", "txt": lower case, without the dot.
const QStringList &catalogueSuffixes();
// True when `path` ends in one of them, whatever the case.
bool hasCatalogueSuffix(const QString &path);

} // namespace wb
