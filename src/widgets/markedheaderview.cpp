/*
 * When the model gives MarkedTextRole for a section, it is painted in two passes. First the style
 * draws the section and its sort arrow with the title removed. Then the marked text is drawn on
 * one line inside the style's label area. Sections without that role, or a header without a model,
 * use QHeaderView's own painting.
 */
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
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    opt.section = logicalIndex;
    const QString title = opt.text;
    opt.text.clear();
    // The section as the style draws it, without its title.
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    // CE_HeaderSection paints only the section's background, so the sort arrow has to be drawn
    // here separately.
    if (opt.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeader arrow = opt;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &opt, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
    painter->restore();
    // Takes the model's FontRole for the title when given; otherwise the painter keeps the
    // header's font.
    const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    painter->save();
    if (font.isValid())
        painter->setFont(qvariant_cast<QFont>(font));
    // Uses the header's own text colour, greyed when the header is disabled.
    painter->setPen(opt.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The title is put back before the label area is asked for, so the style sees the option as it
    // would for a titled section.
    opt.text = title;
    const QRect textRect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
    drawMarkedText(painter, textRect, marked.toString(), int(opt.textAlignment), markup::Lines::Joined);
    painter->restore();
}

} // namespace widgets
