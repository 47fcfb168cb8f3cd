/*
 * Each entry is painted in two steps. The style draws the item with its text removed, then
 * MarkedLayout draws markedOf() in the remaining text area, followed by the note. sizeHint()
 * builds the same layout from the same text, font and m_lines. It starts from the style's measure
 * of the plain text and adds only what the layout and the note need beyond it.
 */
#include "widgets/markeditemdelegate.h"

#include "widgets/itemroles.h"
#include "widgets/markedtext.h"

#include <QApplication>
#include <QPainter>

namespace widgets {

MarkedItemDelegate::MarkedItemDelegate(markup::Lines lines, QObject *parent)
    : QStyledItemDelegate(parent), m_lines(lines)
{
}

QString MarkedItemDelegate::markedOf(const QModelIndex &index)
{
    const QVariant marked = index.data(MarkedTextRole);
    // Falls back to plain DisplayRole, so models without MarkedTextRole still draw.
    return marked.isValid() ? marked.toString() : index.data(Qt::DisplayRole).toString();
}

QString MarkedItemDelegate::noteOf(const QModelIndex &index)
{
    const QVariant note = index.data(NoteRole);
    // An empty note counts as none, so a bare " ()" is never drawn.
    if (!note.isValid() || note.toString().isEmpty())
        return QString();
    return QStringLiteral(" (") + note.toString() + u')';
}

void MarkedItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The style draws the entry without its text; the text is drawn here.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // One pixel beyond the focus frame's margin on each side, so the text stays clear of the
    // frame.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
    // Disabled takes precedence; an enabled entry in an inactive window uses Inactive.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (opt.state & QStyle::State_Active)                             ? QPalette::Active
                                                                          : QPalette::Inactive;
    const QColor pen = opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                      : QPalette::Text);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(pen);
    const MarkedLayout layout(markedOf(index), opt.font, m_lines);
    const QString note = noteOf(index);
    if (!note.isEmpty()) {
        // The note keeps its place; the text gives way to it.
        const int noteWidth = opt.fontMetrics.horizontalAdvance(note);
        // The text keeps its natural width, cut to what the note leaves. For example, with r 200
        // wide and a note of 40, text needing 300 gets 160 and the note starts at left + 160; text
        // needing 100 is followed by the note at left + 100.
        const int textWidth = std::min(layout.naturalSize().width(), std::max(r.width() - noteWidth, 0));
        const QRect noteRect(r.left() + textWidth, r.top(), std::min(noteWidth, r.width()), r.height());
        QColor dim = pen;
        dim.setAlphaF(0.55f);
        painter->setPen(dim);
        painter->drawText(noteRect, int(Qt::AlignLeft | Qt::AlignVCenter), note);
        painter->setPen(pen);
        // Narrowed so that layout.draw elides the text before the note rather than over it.
        r.setWidth(textWidth);
    }
    layout.draw(painter, r, int(opt.displayAlignment), opt.textElideMode);
    painter->restore();
}

QSize MarkedItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The style measures DisplayRole, the text plain on one line; the formatted parts,
    // the lines and the note are added to that.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const MarkedLayout layout(markedOf(index), opt.font, m_lines);
    const QSize drawn = layout.naturalSize();
    const int measured = opt.fontMetrics.horizontalAdvance(opt.text);
    // The base width already covers `measured`, so only the layout's excess is added, plus the
    // note. For example, plain 80, formatted 95 and a note of 30 add 45.
    size.rwidth() += std::max(0, drawn.width() - measured) + opt.fontMetrics.horizontalAdvance(noteOf(index));
    // Height is added only when the layout runs taller than one line of the font, as with several
    // Kept lines.
    size.rheight() += std::max(0, drawn.height() - opt.fontMetrics.height());
    return size;
}

} // namespace widgets
