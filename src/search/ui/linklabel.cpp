/*
 * A QLabel that acts as a link button. It has an underlined caption in the given colour and a hand
 * cursor. It emits clicked on a left-button release inside it, or on Enter, Return or Space while
 * it has the focus, and draws the style's focus frame when focused.
 */
#include "search/ui/linklabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

LinkLabel::LinkLabel(const QString &caption, const QColor &colour, QWidget *parent) : QLabel(caption, parent)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
    // By Tab only: a click presses the link and leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Sized to its underlined caption, so callers that place it by its width (x + w - width) line
    // up with the text.
    adjustSize();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A release dragged outside the label is no click; the base handler runs first in every case.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Auto-repeat is ignored so a held key clicks once; keys on a disabled link go on to
        // QLabel.
        if (isEnabled() && !event->isAutoRepeat()) {
            Q_EMIT clicked();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    // The frame is drawn over the finished label, and only while it has the focus.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus shows the way the style marks a focused button's caption.
    QStylePainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
