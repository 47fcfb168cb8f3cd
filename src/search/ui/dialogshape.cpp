/*
 * Sets up the search dialogs: each gets a fixed size, a border with only a title, a Tahoma 11 font
 * and modality. It also builds buttons wired to accept or reject, and resizes a dialog and places
 * its controls for the tablet or desktop aspect.
 */
#include "search/ui/dialogshape.h"

#include "widgets/fingersizes.h"
#include "widgets/fonts.h"

#include <QDialog>
#include <QPushButton>

namespace dialogshape {
void apply(QDialog *d, const QString &caption, int w, int h)
{
    // CustomizeWindowHint with only WindowTitleHint keeps the title and drops the title-bar
    // buttons.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setWindowTitle(caption);
    d->setFont(fonts::tahoma(11));
    d->setFixedSize(w, h);
    d->setModal(true);
}

QPushButton *button(QDialog *d, const char *name, const QString &caption, const QRect &geometry, Closes result)
{
    auto *b = new QPushButton(caption, d);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    // Enter presses the OK button, or whichever button has the focus.
    b->setAutoDefault(true);
    if (result == Closes::Ok) {
        // Only the OK button is the default, so Enter accepts unless another auto-default button
        // has the focus.
        b->setDefault(true);
        QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    } else {
        QObject::connect(b, &QPushButton::clicked, d, &QDialog::reject);
    }
    return b;
}
void placeFor(QDialog *d, bool tablet, QSize designed, QSize forTablet, const std::vector<Placed> &controls)
{
    // The fixed size is set again for each aspect, overriding the one given to apply.
    d->setFixedSize(tablet ? forTablet : designed);
    fingers::place(tablet, controls);
}
} // namespace dialogshape
