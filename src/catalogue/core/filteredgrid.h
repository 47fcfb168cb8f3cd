#pragma once
// The visible catalogue grid: its own title row over a subset of the rows of the
// full copy, in catalogue order. Row 0 is the title row; data row r (r >= 1) is
// row rows()[r - 1] of the base grid. Filtering keeps or drops row numbers, never
// copies cells.
#include "util/core/stringgrid.h"

#include <vector>

class FilteredGrid
{
public:
    static constexpr int DefaultColWidth = 130;
    static constexpr int DefaultRowHeight = 18;

    // Shows every row of `base` (kept by pointer: the base outlives the view).
    void attach(const StringGrid *base);
    const StringGrid *base() const { return m_base; }

    int colCount() const { return int(m_titles.size()); }
    int rowCount() const { return 1 + int(m_rows.size()); }
    const QString &cell(int col, int row) const
    {
        return row == 0 ? m_titles[size_t(col)] : m_base->cell(col, m_rows[size_t(row - 1)]);
    }
    const QString &title(int col) const { return m_titles[size_t(col)]; }
    void setTitle(int col, const QString &t) { m_titles[size_t(col)] = t; }

    int colWidth(int col) const { return m_widths[size_t(col)]; }
    void setColWidth(int col, int w) { m_widths[size_t(col)] = w; }

    // Base row of data row r (r >= 1).
    int baseRow(int row) const { return m_rows[size_t(row - 1)]; }
    const std::vector<int> &rows() const { return m_rows; }
    std::vector<int> &rows() { return m_rows; }

    // Every base row again, titles copied from the base, widths back to the default.
    void restoreAll();

    // A grid of its own, for the load's steps that work on the text as read.
    StringGrid materialize() const;

private:
    const StringGrid *m_base = nullptr;
    std::vector<QString> m_titles{QString()};
    std::vector<int> m_widths{DefaultColWidth};
    std::vector<int> m_rows;
};
