/*
 * Serves a StringGrid to views as a read-only flat table. setGrid replaces the whole grid inside a
 * model reset, and data answers each role by column parity: even columns are titles and odd
 * columns are values.
 */
#include "presentation/ui/sheetgridmodel.h"

#include "util/core/cellmarkup.h"
#include "widgets/itemroles.h"

#include <QFont>

void SheetGridModel::setGrid(StringGrid grid)
{
    beginResetModel();
    m_grid = std::move(grid);
    endResetModel();
}

int SheetGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int SheetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.colCount();
}

QString SheetGridModel::shown(int col, int row) const
{
    const QString &cell = m_grid.cell(col, row);
    // Value cells and empty cells are returned as stored; only non-empty title cells need their
    // marker stripped.
    if (col % 2 == 1 || cell.isEmpty())
        return cell;
    // A title keeps its ": " after the header marker is left out.
    const QString title = markup::title(cell);
    return cell.endsWith(u' ') ? title + u' ' : title;
}

QVariant SheetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool value = index.column() % 2 == 1;
    switch (role) {
    case Qt::DisplayRole:
        return markup::plain(shown(index.column(), index.row()));
    case widgets::MarkedTextRole:
        return shown(index.column(), index.row());
    case Qt::TextAlignmentRole:
        // Titles align right and values align left, so each pair meets at the boundary between its
        // two columns.
        return QVariant::fromValue(Qt::AlignVCenter | (value ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::FontRole:
        return value ? QVariant(m_valueFont) : QVariant();
    default:
        return {};
    }
}
