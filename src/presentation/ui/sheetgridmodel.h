#pragma once
// The product sheet's grid of title and value columns, read-only: even columns
// right-aligned titles, odd columns bold values.
#include "util/core/stringgrid.h"

#include <QAbstractTableModel>
#include <QFont>

class SheetGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setGrid(StringGrid grid);
    const StringGrid &grid() const { return m_grid; }
    // The font of the values (the view's font, bold).
    void setValueFont(const QFont &f) { m_valueFont = f; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    StringGrid m_grid{2, 1};
    QFont m_valueFont;
};
