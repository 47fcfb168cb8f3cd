#pragma once
// Hands a file or a web address to the system, which opens it with the program
// associated with it (a PDF viewer, the web browser). The outcome is not examined.
// Tests set a hook to see what would be opened without launching anything.
#include <QUrl>
#include <functional>

namespace shell {

void open(const QUrl &target);
// A local path as one whole target, blanks and all.
void openPath(const QString &path);
// A web address as the settings hold it; only http and https addresses are opened.
void openAddress(const QString &address);

using Hook = std::function<void(const QUrl &)>;
void setHook(Hook hook);

} // namespace shell
