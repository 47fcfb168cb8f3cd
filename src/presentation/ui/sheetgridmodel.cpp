#include "presentation/ui/sheetgridmodel.h"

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

QVariant SheetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool value = index.column() % 2 == 1;
    switch (role) {
    case Qt::DisplayRole:
        return m_grid.cell(index.column(), index.row());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (value ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::FontRole:
        return value ? QVariant(m_valueFont) : QVariant();
    default:
        return {};
    }
}
