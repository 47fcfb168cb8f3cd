/*
 * A QLabel whose formatted drawing comes from a MarkedLayout, built fresh from the stored marked
 * text, the font and the line mode for each paint, size query and cut check. The QLabel's own
 * text() holds only the plain form. setMarkedText and setPlainTextElided refresh that plain form.
 * resizeEvent refreshes it only when plain-text eliding is on, since only then does it depend on
 * the width.
 */
#include "widgets/markedlabel.h"

#include "widgets/markedtext.h"

#include <QPainter>

namespace widgets {

MarkedLabel::MarkedLabel(QWidget *parent, markup::Lines lines) : QLabel(parent), m_lines(lines)
{
    // Plain format, so a "<" in the plain text is shown literally and never read as rich text.
    setTextFormat(Qt::PlainText);
}

void MarkedLabel::setMarkedText(const QString &marked)
{
    m_marked = marked;
    updatePlainText();
    updateGeometry();
    update();
}

void MarkedLabel::setLines(markup::Lines lines)
{
    m_lines = lines;
    updateGeometry();
    update();
}

void MarkedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elide = mode;
    update();
}

void MarkedLabel::setPlainTextElided(bool on)
{
    m_plainElided = on;
    updatePlainText();
}

void MarkedLabel::updatePlainText()
{
    const QString plain = markup::plain(m_marked);
    // The plain text gets the elision mark only when the option is on, an elide mode is set, and
    // some line is wider than the contents width.
    const bool elided = m_plainElided && m_elide != Qt::ElideNone && cut();
    const QString shown = elided ? fontMetrics().elidedText(plain, m_elide, contentsRect().width()) : plain;
    // Compared first, so a resize that leaves the text unchanged does not set it again.
    if (shown != text())
        setText(shown);
}

void MarkedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (m_plainElided)
        updatePlainText();
}

bool MarkedLabel::cut() const
{
    return MarkedLayout(m_marked, font(), m_lines).cut(contentsRect().width());
}

QSize MarkedLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QSize text = MarkedLayout(m_marked, font(), m_lines).naturalSize();
    // The height never drops below one line of the label's font plus the top and bottom margins.
    return text.grownBy(m).expandedTo(QSize(0, fontMetrics().height() + m.top() + m.bottom()));
}

QSize MarkedLabel::minimumSizeHint() const
{
    // With eliding, the label may shrink to zero width because the text then ends in "…"; without
    // it, the whole text is the minimum.
    return m_elide == Qt::ElideNone ? sizeHint() : QSize(0, sizeHint().height());
}

void MarkedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Disabled wins over active or inactive, so a disabled label in the active window still takes
    // the disabled colour.
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
        : isActiveWindow()                          ? QPalette::Active
                                                    : QPalette::Inactive;
    p.setPen(palette().color(group, foregroundRole()));
    p.setFont(font());
    MarkedLayout(m_marked, font(), m_lines).draw(&p, contentsRect(), int(alignment()), m_elide);
}

} // namespace widgets
