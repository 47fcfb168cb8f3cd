/*
 * Gives the visible grid its titles, widths and list of shown base rows: attach and restoreAll
 * rebuild them from the base, and materialize copies the shown rows back into a store of its own.
 */
#include "catalogue/core/filteredgrid.h"

#include <numeric>

void FilteredGrid::attach(const ColumnStore *base)
{
    m_base = base;
    restoreAll();
}

void FilteredGrid::restoreAll()
{
    if (!m_base) {
        m_titles.assign(1, QString());
        m_widths.assign(1, DefaultColWidth);
        m_rows.clear();
        return;
    }
    const int cols = m_base->colCount();
    m_titles.resize(size_t(cols));
    for (int c = 0; c < cols; ++c)
        m_titles[size_t(c)] = m_base->cell(c, 0);
    m_widths.assign(size_t(cols), DefaultColWidth);
    // Base row 0 is taken as the title row, so data rows are base rows 1 to rowCount - 1; a
    // one-row base shows none.
    m_rows.resize(size_t(m_base->rowCount() - 1));
    std::iota(m_rows.begin(), m_rows.end(), 1);
}

ColumnStore FilteredGrid::materialize() const
{
    if (!m_base)
        return ColumnStore(colCount(), 1);
    std::vector<int> rows;
    rows.reserve(m_rows.size() + 1);
    // Row 0 is selected so the copy has a title row; its cells and the widths are then overwritten
    // with this grid's own.
    rows.push_back(0);
    rows.insert(rows.end(), m_rows.begin(), m_rows.end());
    ColumnStore g = m_base->selectRows(rows);
    for (int c = 0; c < colCount(); ++c) {
        g.setCell(c, 0, m_titles[size_t(c)]);
        g.setColWidth(c, colWidth(c));
    }
    return g;
}
