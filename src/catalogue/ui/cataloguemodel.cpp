/*
 * Serves the catalogue grid to the table view by reading each cell from the filtered grid when the
 * view asks, shifted down one row so that the grid's row 0 becomes the header instead of a data
 * row. Row and column counts are cached at construction and in reset(), so the view learns a new
 * shape only inside a begin/end reset pair. data() and headerData() still check against the live
 * grid, because it may shrink before the next reset.
 */
#include "catalogue/ui/cataloguemodel.h"

#include "util/core/cellmarkup.h"
#include "widgets/itemroles.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>

CatalogueModel::CatalogueModel(const FilteredGrid &SG, QObject *parent) : QAbstractTableModel(parent), m_SG(SG)
{
    // Row 0 holds the titles, so a grid of 11 rows shows 10 data rows.
    m_rows = SG.rowCount() - 1;
    m_cols = SG.colCount();
}

// The counts the view was told at the last reset: SG may change shape before the
// next one, and the view must never be answered about rows it was not told of.
int CatalogueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CatalogueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant CatalogueModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != widgets::MarkedTextRole) || !index.isValid())
        return {};
    const int row = index.row() + 1;
    if (row >= m_SG.rowCount() || index.column() >= m_SG.colCount())
        return {};
    const QStringView text = m_SG.textOf(index.column(), row);
    // DisplayRole strips the markup, while the marked role hands the stored text on unchanged.
    return role == Qt::DisplayRole ? markup::plain(text) : text.toString();
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == widgets::MarkedTextRole) {
        // After the grid has narrowed, the cached column count can exceed the live one, and such a
        // section gets an empty title.
        const QString title = section < m_SG.colCount() ? markup::title(m_SG.title(section)) : QString();
        return role == Qt::DisplayRole ? markup::plain(title) : title;
    }
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

void CatalogueModel::reset()
{
    // The counts change only between begin and end, so the view never holds counts out of step
    // with what it was told.
    beginResetModel();
    m_rows = m_SG.rowCount() - 1;
    m_cols = m_SG.colCount();
    endResetModel();
}

void CatalogueModel::applyWidths(QTableView *view) const
{
    QHeaderView *h = view->horizontalHeader();
    // Stops at the smaller of the cached and live counts; a negative width shows the column at its
    // current size.
    for (int c = 0; c < m_cols && c < m_SG.colCount(); ++c) {
        const int w = m_SG.colWidth(c);
        h->setSectionHidden(c, w == 0);
        if (w > 0)
            h->resizeSection(c, w);
    }
}
