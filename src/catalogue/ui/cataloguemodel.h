#pragma once
// The catalogue grid SG as the table view sees it: the title row is the bold
// horizontal header, data row r of the view is SG's row r + 1. The model reads
// SG live and never copies a cell; whoever changes SG calls reset(). DisplayRole is
// a cell or title plain, on one line; MarkedTextRole the same as stored, for the
// delegate and the header to draw formatted (a title without its header marker).
#include "catalogue/core/filteredgrid.h"

#include <QAbstractTableModel>

class QTableView;

class CatalogueModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    CatalogueModel(const FilteredGrid &SG, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // SG has changed: the view asks again. Cheap: no cell is touched.
    void reset();
    // Column widths of SG on the view: 0 hides a column.
    void applyWidths(QTableView *view) const;

private:
    const FilteredGrid &m_SG;
    int m_rows = 0;
    int m_cols = 0;
};
