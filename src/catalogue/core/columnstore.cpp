/*
 * Keeps the catalogue as one TextColumn per column plus a width per column, with m_rows as the row
 * count that every column is resized to. Whole-table steps go through eachColumn, which hands each
 * column to a pool task or walks them on the calling thread. Each task touches only its own
 * column, and m_rows changes only after every task has finished.
 */
#include "catalogue/core/columnstore.h"

#include <algorithm>
#include <atomic>

ColumnStore::ColumnStore(int cols, int rows)
{
    setSize(cols, rows);
}

template <typename F>
void ColumnStore::eachColumn(int cols, util::ThreadPool *pool, F &&fn)
{
    // A grain of 1 makes each column its own task; fn runs concurrently, so it must touch only
    // column c.
    if (pool)
        pool->parallelFor(size_t(cols), [&fn](size_t c) { fn(int(c)); }, 1);
    else
        for (int c = 0; c < cols; ++c)
            fn(c);
}

void ColumnStore::setColCount(int n)
{
    // Lowering the count drops columns from the end; new columns get the default width and m_rows
    // empty cells, and existing ones keep their cells.
    n = std::max(n, 1);
    const int old = colCount();
    m_cols.resize(size_t(n));
    m_widths.resize(size_t(n), m_defaultWidth);
    for (int c = old; c < n; ++c)
        m_cols[size_t(c)].resize(size_t(m_rows));
}

void ColumnStore::setRowCount(int n)
{
    m_rows = std::max(n, 1);
    for (TextColumn &col : m_cols)
        col.resize(size_t(m_rows));
}

void ColumnStore::setSize(int cols, int rows)
{
    // Rows are set before columns so that any columns setColCount adds are made with the new row
    // count.
    m_rows = std::max(rows, 1);
    for (TextColumn &col : m_cols)
        col.resize(size_t(m_rows));
    setColCount(cols);
}

QStringView ColumnStore::textOr(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount() || row >= m_rows)
        return {};
    return textOf(col, row);
}

void ColumnStore::finishRows()
{
    // Starting at 1 keeps the one-row minimum when every column is empty; columns of 5, 3 and 0
    // cells give 5 rows, and setRowCount pads the shorter ones with empty cells.
    size_t longest = 1;
    for (const TextColumn &col : m_cols)
        longest = std::max(longest, col.size());
    setRowCount(int(longest));
}

void ColumnStore::copyRow(int from, int to)
{
    for (TextColumn &col : m_cols)
        col.setId(size_t(to), col.id(size_t(from)));
}

void ColumnStore::emptyRow(int row)
{
    for (TextColumn &col : m_cols)
        col.setId(size_t(row), TextColumn::EmptyId);
}

void ColumnStore::appendRows(const ColumnStore &other, int fromRow, util::ThreadPool *pool)
{
    const int theirs = other.rowCount();
    // A fromRow past the end appends nothing, and a negative one starts at 0: with 4 rows here, 10
    // in other and fromRow 1, the table ends with 4 + 9 = 13 rows.
    const int from = std::clamp(fromRow, 0, theirs);
    const int cols = std::max(colCount(), other.colCount());
    const int rows = m_rows + (theirs - from);
    setColCount(cols);
    eachColumn(cols, pool, [&](int c) {
        if (c < other.colCount())
            m_cols[size_t(c)].appendFrom(other.m_cols[size_t(c)], size_t(from), size_t(theirs));
        else
            m_cols[size_t(c)].resize(size_t(rows));
    });
    // m_rows changes only once every column task has run, since the tasks above read it.
    m_rows = rows;
}

ColumnStore ColumnStore::selectRows(const std::vector<int> &rows, util::ThreadPool *pool) const
{
    ColumnStore out;
    out.m_defaultWidth = m_defaultWidth;
    out.m_widths = m_widths;
    // Output columns start empty and receive only the chosen rows; an empty choice still leaves
    // one empty cell per column.
    out.m_cols.assign(m_cols.size(), TextColumn());
    eachColumn(colCount(), pool, [&](int c) {
        TextColumn &to = out.m_cols[size_t(c)];
        to.appendFrom(m_cols[size_t(c)], std::span<const int>(rows));
        if (rows.empty())
            to.resize(1);
    });
    out.m_rows = std::max(int(rows.size()), 1);
    return out;
}

size_t ColumnStore::replaceText(QStringView from, QStringView to, util::ThreadPool *pool)
{
    // Atomic because the per-column counts are added from pool threads.
    std::atomic<size_t> changed{0};
    eachColumn(colCount(), pool, [&](int c) { changed += m_cols[size_t(c)].replaceText(from, to); });
    return changed;
}

void ColumnStore::pruneUnused(util::ThreadPool *pool)
{
    eachColumn(colCount(), pool, [&](int c) { m_cols[size_t(c)].pruneUnused(); });
}

void ColumnStore::shrinkToFit()
{
    for (TextColumn &col : m_cols)
        col.shrinkToFit();
}

void ColumnStore::clear()
{
    for (TextColumn &col : m_cols) {
        col.clear();
        col.resize(1);
    }
    m_rows = 1;
}

size_t ColumnStore::bytes() const
{
    // Counts the capacity of each vector, so spare room is included until shrinkToFit.
    size_t n = m_widths.capacity() * sizeof(int) + m_cols.capacity() * sizeof(TextColumn);
    for (const TextColumn &col : m_cols)
        n += col.bytes();
    return n;
}

void ColumnStore::setDefaultColWidth(int w)
{
    m_defaultWidth = w;
    // Every existing column's width is reset as well, not only the width given to new columns.
    std::fill(m_widths.begin(), m_widths.end(), w);
}

ColumnStore ColumnStore::fromGrid(const StringGrid &grid, util::ThreadPool *pool)
{
    // The store starts with one row and its columns are cleared and refilled by appending, so
    // m_rows is set to the grid's count only after all columns are filled.
    ColumnStore out(grid.colCount(), 1);
    out.m_defaultWidth = grid.defaultColWidth();
    for (int c = 0; c < grid.colCount(); ++c)
        out.m_widths[size_t(c)] = grid.colWidth(c);
    eachColumn(grid.colCount(), pool, [&](int c) {
        TextColumn &col = out.m_cols[size_t(c)];
        col.clear();
        col.reserve(size_t(grid.rowCount()));
        for (const QString &s : grid.column(c))
            col.append(s);
    });
    out.m_rows = grid.rowCount();
    return out;
}
