#include "widgets/shellopen.h"

#include "util/core/hookslot.h"

#include <QDesktopServices>

namespace shell {
namespace {
struct ShellOpenTag;
Hook &hook()
{
    return util::hookSlot<ShellOpenTag, void(const QUrl &)>();
}
} // namespace

void setHook(Hook h)
{
    hook() = std::move(h);
}

void open(const QUrl &target)
{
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
    // The addresses are web pages: a setting that names a file or a program is not
    // handed over, so that no edit of Quindora.ini makes a menu item run something.
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        open(url);
}

} // namespace shell
