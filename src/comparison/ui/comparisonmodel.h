#pragma once
// SGConfronto as the view sees it: fixed rows 0 and 1 and fixed column 0 in bold
// on the button face, the rows whose values differ in bold, every cell centred.
// DisplayRole is a cell plain; MarkedTextRole the cell as stored, for the delegate
// to draw formatted in its lines; the tool tip the same, formatted.
#include "comparison/core/comparisongrids.h"

#include <QAbstractTableModel>
#include <QFont>

class ComparisonModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    ComparisonModel(const ComparisonGrids &grids, QObject *parent);

    // The grids change in place; the owner brackets each change with these.
    void beginChange() { beginResetModel(); }
    void endChange() { endResetModel(); }
    void setFonts(const QFont &normal);

    bool isFixed(int row, int col) const;
    bool isBold(int row, int col) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const ComparisonGrids &m_grids;
    QFont m_normal;
    QFont m_bold;
};
