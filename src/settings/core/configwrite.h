#pragma once
// The one way a configuration file is written: aside, then put in place whole.
// A write that fails (a full disk, a folder that cannot be written) leaves the
// file that was there before untouched and no new file, empty or cut, behind.
#include <QByteArray>
#include <QString>
#include <optional>

namespace config {

// Nothing on success; the system's reason when the file could not be written.
std::optional<QString> replaceFile(const QString &path, const QByteArray &bytes);

} // namespace config
