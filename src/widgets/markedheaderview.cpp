#include "widgets/markedheaderview.h"

#include "widgets/itemroles.h"
#include "widgets/markedtext.h"

#include <QPainter>

namespace widgets {

MarkedHeaderView::MarkedHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

void MarkedHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QVariant marked = model() ? model()->headerData(logicalIndex, orientation(), MarkedTextRole) : QVariant();
    if (!marked.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeader opt;
    initStyleOptionForIndex(&opt, logicalIndex);
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    const QString title = opt.text;
    opt.text.clear();
    // The section as the style draws it, without its title.
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    painter->save();
    if (font.isValid())
        painter->setFont(qvariant_cast<QFont>(font));
    painter->setPen(opt.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    opt.text = title;
    const QRect textRect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    drawMarkedText(painter, textRect, marked.toString(), int(opt.textAlignment), markup::Lines::Joined);
    painter->restore();
}

} // namespace widgets
