/*
 * Raises fonts and buttons to the finger sizes, and moves a set of controls between their designed
 * and tablet geometry.
 */
#include "widgets/fingersizes.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QWidget>

namespace fingers {

QFont atLeast(QFont f)
{
    // QFontInfo gives the size the font actually resolves to, so a font set in pixels is compared
    // too.
    if (QFontInfo(f).pointSizeF() < PointSize)
        f.setPointSizeF(PointSize);
    return f;
}

void readable(QWidget *w)
{
    w->setFont(atLeast(w->font()));
}

void grow(QAbstractButton *b)
{
    readable(b);
    b->resize(b->size().expandedTo(QSize(Size, Size)));
    b->setMinimumSize(b->minimumSize().expandedTo(QSize(Size, Size)));
}

void place(bool tablet, const std::vector<Placed> &controls)
{
    for (const Placed &p : controls) {
        p.w->setGeometry(tablet ? p.tablet : p.designed);
        // The saved designed font is set back, which undoes atLeast when leaving the tablet
        // aspect.
        p.w->setFont(tablet ? atLeast(p.designedFont) : p.designedFont);
    }
}

} // namespace fingers
