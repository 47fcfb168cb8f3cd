#include "catalogue/core/filteredgrid.h"

#include <numeric>

void FilteredGrid::attach(const StringGrid *base)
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
    m_rows.resize(size_t(m_base->rowCount() - 1));
    std::iota(m_rows.begin(), m_rows.end(), 1);
}

StringGrid FilteredGrid::materialize() const
{
    StringGrid g(colCount(), rowCount());
    for (int c = 0; c < colCount(); ++c) {
        g.setColWidth(c, colWidth(c));
        for (int r = 0; r < rowCount(); ++r)
            g.setCell(c, r, cell(c, r));
    }
    return g;
}
