/*
 * Routes every message box through one replaceable hook: while a hook is set, show returns its
 * answer and opens no box; otherwise it opens the Qt box for the kind, true after a notice, true
 * for a confirmation only on Yes.
 */
#include "app/ui/messageboxes.h"

#include "util/core/hookslot.h"

#include <QMessageBox>

namespace msg {
namespace {
struct MessageBoxTag;
Hook &hook()
{
    return util::hookSlot<MessageBoxTag, bool(Kind, const QString &)>();
}
} // namespace

void setHook(Hook h)
{
    hook() = std::move(h);
}

bool show(QWidget *parent, Kind kind, const QString &text)
{
    if (hook())
        return hook()(kind, text);
    switch (kind) {
    case Kind::Information:
        QMessageBox::information(parent, QStringLiteral("Informazione"), text);
        return true;
    case Kind::Error:
        QMessageBox::critical(parent, QStringLiteral("Errore"), text);
        return true;
    case Kind::Confirmation:
        return QMessageBox::question(parent, QStringLiteral("Conferma"), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }
    // Reached only for a kind outside the three cases.
    return false;
}

} // namespace msg
