/*
 * Paints a white area with an optional caption centred in the widget's own font. It keeps each
 * registered filler child covering the whole area: fillers are sized when added and again on every
 * resize, before resized is emitted.
 */
#include "widgets/screenarea.h"

#include <QPainter>

ScreenArea::ScreenArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScreenPanelContainer"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void ScreenArea::setCaption(const QString &text, int pointSize, bool bold)
{
    m_caption = text;
    QFont f = font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    setFont(f);
    update();
}

void ScreenArea::addFiller(QWidget *w)
{
    m_fillers << w;
    w->setGeometry(rect());
}

void ScreenArea::paintEvent(QPaintEvent *)
{
    // An empty caption draws nothing, leaving only the white background.
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, m_caption);
}

void ScreenArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *w : m_fillers)
        w->setGeometry(rect());
    Q_EMIT resized();
}
