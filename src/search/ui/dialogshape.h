#pragma once
// What the three search dialogs share: a fixed client area, a plain border with a
// title and no title-bar buttons, the interface font, and list rows of a fixed
// height that show their entries formatted.
#include "widgets/fingersizes.h"
#include "widgets/markeditemdelegate.h"

#include <QFont>
#include <QRect>
#include <vector>

class QDialog;
class QPushButton;
class QWidget;

namespace dialogshape {
void apply(QDialog *d, const QString &caption, int w, int h);
// A button that closes the dialog with OK (the default button) or Cancel.
enum class Closes { Ok, Cancel };
QPushButton *button(QDialog *d, const char *name, const QString &caption, const QRect &geometry, Closes result);

using fingers::Placed;
// The dialog and its controls in one aspect or the other (fingers::place).
void placeFor(QDialog *d, bool tablet, QSize designed, QSize forTablet, const std::vector<Placed> &controls);
} // namespace dialogshape

// Every row of a list view `height` pixels high, whatever its font; an entry is drawn
// on one line from its MarkedTextRole.
class RowHeightDelegate : public widgets::MarkedItemDelegate
{
public:
    RowHeightDelegate(int height, QObject *parent)
        : widgets::MarkedItemDelegate(markup::Lines::Joined, parent), m_height(height)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {widgets::MarkedItemDelegate::sizeHint(option, index).width(), m_height};
    }
    void setHeight(int height) { m_height = height; }
    int height() const { return m_height; }

private:
    int m_height;
};
