#include "widgets/messageboxes.h"

#include "util/core/hookslot.h"
#include "widgets/fingersizes.h"

#include <QFileInfo>
#include <QAbstractButton>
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

namespace {
bool &forFingers()
{
    static bool on = false;
    return on;
}

// In the tablet aspect the answer is a finger's press too.
int ask(QMessageBox &box)
{
    if (forFingers()) {
        for (QAbstractButton *b : box.buttons())
            fingers::grow(b);
    }
    return box.exec();
}
} // namespace

void setForFingers(bool on)
{
    forFingers() = on;
}

bool show(QWidget *parent, Kind kind, const QString &text)
{
    if (hook())
        return hook()(kind, text);
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("msgBox"));
    // Texts name files, catalogue values and what the update service answered: shown
    // as they are, never read as markup (a link in them would open through the desktop).
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (kind) {
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Informazione"));
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Errore"));
        break;
    case Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Conferma"));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return ask(box) == QMessageBox::Yes;
    }
    box.setStandardButtons(QMessageBox::Ok);
    ask(box);
    return true;
}

bool replaceAllowed(QWidget *parent, const QString &path)
{
    return !QFileInfo::exists(path)
        || confirm(parent, QStringLiteral("Attenzione: Il file [") + QFileInfo(path).fileName()
                               + QStringLiteral("] è già esistente.") + QStringLiteral("\n\r\n\r")
                               + QStringLiteral("Lo sostituisco?"));
}

} // namespace msg
