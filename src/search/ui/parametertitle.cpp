#include "search/ui/parametertitle.h"

#include <QPainter>
#include <QStyle>

ParameterTitle::ParameterTitle(const QString &text, QWidget *parent) : QLabel(text, parent) {}

bool ParameterTitle::cut() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void ParameterTitle::paintEvent(QPaintEvent *event)
{
    if (!cut()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QRect r = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

void ParameterTitle::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    setToolTip(cut() ? text() : QString());
}
