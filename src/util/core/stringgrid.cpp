/*
 * Holds the cells as one vector per column, each exactly m_rows long, plus one width per column.
 * Each resizing path keeps those lengths in step, so any index within the counts stays in range.
 */
#include "util/core/stringgrid.h"

#include <algorithm>

void StringGrid::setColCount(int n)
{
    // Clamped to 1: the grid never has zero columns.
    n = std::max(n, 1);
    const int old = colCount();
    m_cols.resize(size_t(n));
    // Added columns take the current default width; kept columns keep their own widths.
    m_widths.resize(size_t(n), m_defaultWidth);
    // Only the added columns need sizing, because kept ones already hold m_rows cells.
    for (int c = old; c < n; ++c)
        m_cols[size_t(c)].resize(size_t(m_rows));
}

void StringGrid::setRowCount(int n)
{
    m_rows = std::max(n, 1);
    for (auto &col : m_cols)
        col.resize(size_t(m_rows));
}

void StringGrid::setSize(int cols, int rows)
{
    // Rows come first so that the columns setColCount adds get the new height. For example,
    // setSize(3, 5) on a 1x1 grid grows the old column to 5 cells, then adds two columns of 5.
    m_rows = std::max(rows, 1);
    for (auto &col : m_cols)
        col.resize(size_t(m_rows));
    setColCount(cols);
}

const QString &StringGrid::cellOr(int col, int row) const
{
    // Static, so the returned reference stays valid after the call.
    static const QString empty;
    if (col < 0 || row < 0 || col >= colCount() || row >= m_rows)
        return empty;
    return m_cols[size_t(col)][size_t(row)];
}

void StringGrid::clear()
{
    for (auto &col : m_cols) {
        col.assign(1, QString());
    }
    m_rows = 1;
}

void StringGrid::copyRow(int from, int to)
{
    for (auto &col : m_cols)
        col[size_t(to)] = col[size_t(from)];
}

void StringGrid::emptyRow(int row)
{
    for (auto &col : m_cols)
        col[size_t(row)] = QString();
}

void StringGrid::setDefaultColWidth(int w)
{
    m_defaultWidth = w;
    // Overwrites every column's own width, not just the width used by later columns.
    std::fill(m_widths.begin(), m_widths.end(), w);
}
