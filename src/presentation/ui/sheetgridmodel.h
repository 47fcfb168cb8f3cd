#pragma once
// The product sheet's grid of title and value columns, read-only: even columns
// right-aligned titles, odd columns bold values. DisplayRole is a cell plain,
// MarkedTextRole the cell for the delegate to format.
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
    const QFont &valueFont() const { return m_valueFont; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    // A cell as shown, still marked: a title without its header marker.
    QString shown(int col, int row) const;

    StringGrid m_grid{2, 1};
    QFont m_valueFont;
};
