/*
 * Small makers of presentation controls: a font with a fallback family, an auto-raised tool button
 * of a given size, and a panel painted white. Each widget is created with the given parent as its
 * owner.
 */
#include "presentation/ui/controls.h"

#include <QFontDatabase>
#include <QToolButton>

namespace controls {

QFont tahoma(int pixels, bool bold)
{
    QFont f = QFontDatabase::hasFamily(QStringLiteral("Tahoma"))
        ? QFont(QStringLiteral("Tahoma"))
        : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QToolButton *flatButton(QWidget *parent, const QString &name, const QString &text, const QString &hint, int w, int h)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    // Auto-raise draws the button flat until the pointer is over it.
    b->setAutoRaise(true);
    b->resize(w, h);
    return b;
}

QWidget *whitePanel(QWidget *parent, const QString &name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    // Without autoFillBackground the palette's Window colour is not painted.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    return w;
}

} // namespace controls
