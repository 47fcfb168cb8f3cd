/*
 * Each maker creates a child owned by `parent`, sets its object name and look, and returns it. The
 * button's size is fixed here rather than left to a layout.
 */
#include "widgets/controls.h"

#include <QToolButton>

namespace controls {

QToolButton *flatButton(QWidget *parent, const QString &name, const QString &text, const QString &hint, int w, int h)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->resize(w, h);
    return b;
}

QWidget *whitePanel(QWidget *parent, const QString &name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    // Without auto-fill the palette's Window colour is never painted, so the white would not show.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    return w;
}

} // namespace controls
