/*
 * Presents ComparisonGrids, held by reference, as a table model: the counts come from SGConfronto,
 * the cells are read with cellOr, the fonts are those given to setFonts, and the styling comes
 * from fixedRows and boldRows. Because the grids change in place, the owner must bracket each
 * change with beginChange and endChange.
 */
#include "comparison/ui/comparisonmodel.h"

#include "util/core/cellmarkup.h"
#include "widgets/itemroles.h"
#include "widgets/markedtext.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

ComparisonModel::ComparisonModel(const ComparisonGrids &grids, QObject *parent)
    : QAbstractTableModel(parent), m_grids(grids)
{
}

void ComparisonModel::setFonts(const QFont &normal)
{
    m_normal = normal;
    m_bold = normal;
    m_bold.setBold(true);
}

bool ComparisonModel::isFixed(int row, int col) const
{
    // Column 0 and rows 0..fixedRows-1 are fixed; with fixedRows 2 these are the title column and
    // the two code rows.
    return col == 0 || row < m_grids.fixedRows;
}

bool ComparisonModel::isBold(int row, int col) const
{
    if (isFixed(row, col))
        return true;
    // boldRows may be shorter than the grid; rows past its end are drawn normal.
    return size_t(row) < m_grids.boldRows.size() && m_grids.boldRows[size_t(row)];
}

int ComparisonModel::rowCount(const QModelIndex &parent) const
{
    // A table model has no children: a valid parent has 0 rows.
    return parent.isValid() ? 0 : m_grids.SGConfronto.rowCount();
}

int ComparisonModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grids.SGConfronto.colCount();
}

QVariant ComparisonModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    // The load prepares the grids anew without telling the view: read within them.
    case Qt::DisplayRole:
        return markup::plain(m_grids.SGConfronto.cellOr(c, r));
    case widgets::MarkedTextRole:
        return m_grids.SGConfronto.cellOr(c, r);
    case Qt::ToolTipRole:
        return widgets::markedToolTip(m_grids.SGConfronto.cellOr(c, r));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignCenter);
    case Qt::FontRole:
        return isBold(r, c) ? m_bold : m_normal;
    case Qt::BackgroundRole:
        // The fixed cells on the button face; ColorDifferent and ColorNormal are both white.
        return isFixed(r, c) ? QBrush(QApplication::palette().color(QPalette::Button)) : QBrush(Qt::white);
    default:
        return {};
    }
}
