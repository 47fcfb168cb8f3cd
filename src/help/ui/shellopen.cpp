/*
 * Hands files and web addresses to the system, unless a hook set through setHook takes them
 * instead.
 */
#include "help/ui/shellopen.h"

#include <QDesktopServices>

namespace shell {
namespace {
Hook &hook()
{
    static Hook h;
    return h;
}
} // namespace

void setHook(Hook h)
{
    hook() = std::move(h);
}

void open(const QUrl &target)
{
    // With an empty hook the system opens the target.
    if (hook()) {
        hook()(target);
        return;
    }
    QDesktopServices::openUrl(target);
}

void openPath(const QString &path)
{
    open(QUrl::fromLocalFile(path));
}

void openAddress(const QString &address)
{
    open(QUrl(address.trimmed(), QUrl::TolerantMode));
}

} // namespace shell
