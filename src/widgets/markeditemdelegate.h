#pragma once
// Draws an item view's entries formatted: the marked text of MarkedTextRole (else
// DisplayRole as it is) with its bold, italic and underlined parts, and after it the
// note of NoteRole, dimmed. The style still draws the background, the selection,
// the focus and the check indicator.
#include "util/core/cellmarkup.h"

#include <QStyledItemDelegate>

namespace widgets {

class MarkedItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // `lines`: Kept where the view shows an entry in lines, Joined where on one line.
    explicit MarkedItemDelegate(markup::Lines lines, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The marked text an entry is drawn from.
    static QString markedOf(const QModelIndex &index);
    // The note drawn after it, with its leading blank: " (74)"; empty without one.
    static QString noteOf(const QModelIndex &index);

private:
    markup::Lines m_lines;
};

} // namespace widgets
