#include "widgets/messageboxes.h"

#include "util/core/hookslot.h"
#include "widgets/fingersizes.h"

#include <QFileInfo>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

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
// A text the screen cannot hold (a version text of 80 KB from the network, a path of
// thousands of characters) is shown with its middle left out and words longer than a
// line broken, so that the box and its buttons stay on the screen; the whole text is
// under the box's details. `columns` and `rows`: the characters of a line and the lines
// the box may take.
QString fitted(const QString &text, int columns, int rows, bool *shortened)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QString out;
        int run = 0; // characters since the last blank
        for (const QChar ch : line) {
            if (ch.isSpace())
                run = 0;
            else if (++run > columns) {
                out += QLatin1Char('\n');
                run = 1;
            }
            out += ch;
        }
        lines += out.split(QLatin1Char('\n'));
    }
    // Lines a label wraps at its width count for the rows they take.
    auto rowsOf = [columns](const QString &l) { return std::max<int>(1, int((l.size() + columns - 1) / columns)); };
    int total = 0;
    for (const QString &l : lines)
        total += rowsOf(l);
    *shortened = total > rows || lines.size() != text.count(QLatin1Char('\n')) + 1;
    if (total <= rows)
        return lines.join(QLatin1Char('\n'));
    QStringList head, tail;
    int room = rows - 1;
    for (int i = 0, j = int(lines.size()) - 1; i <= j && room > 0;) {
        // From both ends in turn: the start says what the box is about, the end what it asks.
        if (head.size() <= tail.size()) {
            if (rowsOf(lines[i]) > room)
                break;
            room -= rowsOf(lines[i]);
            head << lines[i++];
        } else {
            if (rowsOf(lines[j]) > room)
                break;
            room -= rowsOf(lines[j]);
            tail.prepend(lines[j--]);
        }
    }
    return (head + QStringList{QStringLiteral("…")} + tail).join(QLatin1Char('\n'));
}

void fitToScreen(QMessageBox &box, QWidget *parent, const QString &text)
{
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QFontMetrics fm(box.font());
    // The label's width at most, as the box lays it out, and half the height for the
    // text: the rest is the title bar, the icon's margins and the buttons.
    const int columns = std::max(20, std::min(room.width() * 2 / 3, 900) / std::max(1, fm.horizontalAdvance(QLatin1Char('M'))));
    const int rows = std::max(3, room.height() / 2 / std::max(1, fm.lineSpacing()));
    bool shortened = false;
    const QString shown = fitted(text, columns, rows, &shortened);
    if (!shortened)
        return;
    box.setText(shown);
    box.setDetailedText(text);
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
    fitToScreen(box, parent, text);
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
