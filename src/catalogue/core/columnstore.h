#pragma once
// The catalogue as a table of dictionary-encoded columns (see TextColumn): cells
// addressed [column, row], both from 0, read as ids or as texts. Like the grids it
// replaces, it never has fewer than one column and one row, lowering a count drops
// cells and raising it adds empty ones, and it keeps a width per column.
//
// Filling: size the table and set cells, or fill each column(c) on its own thread
// (appending rows or setting them) and call finishRows(). Whole-table steps that
// work column by column take a pool to spread the columns over; none means the
// calling thread alone.
#include "catalogue/core/textcolumn.h"
#include "util/core/stringgrid.h"
#include "util/core/threadpool.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

class ColumnStore
{
public:
    static constexpr int DefaultColWidth = StringGrid::DefaultColWidth;

    ColumnStore() : ColumnStore(1, 1) {}
    ColumnStore(int cols, int rows);

    int colCount() const { return int(m_cols.size()); }
    int rowCount() const { return m_rows; }
    void setColCount(int n);
    void setRowCount(int n);
    void setSize(int cols, int rows);

    // --- reading ---
    uint32_t id(int col, int row) const { return m_cols[size_t(col)].id(size_t(row)); }
    QStringView text(int col, uint32_t id) const { return m_cols[size_t(col)].text(id); }
    QStringView textOf(int col, int row) const { return m_cols[size_t(col)].textAt(size_t(row)); }
    uint32_t distinctCount(int col) const { return m_cols[size_t(col)].distinctCount(); }
    // The cell as a string of its own.
    QString cell(int col, int row) const { return textOf(col, row).toString(); }
    // Cells outside the table read as empty.
    QStringView textOr(int col, int row) const;
    QString cellOr(int col, int row) const { return textOr(col, row).toString(); }

    const TextColumn &column(int col) const { return m_cols[size_t(col)]; }
    TextColumn &column(int col) { return m_cols[size_t(col)]; }

    // --- writing ---
    void setCell(int col, int row, QStringView text) { m_cols[size_t(col)].set(size_t(row), text); }
    void setCell(int col, int row, const QString &text) { setCell(col, row, QStringView(text)); }
    void setId(int col, int row, uint32_t id) { m_cols[size_t(col)].setId(size_t(row), id); }
    // After columns were filled on their own: the table has as many rows as its
    // longest column, and the shorter ones end in empty cells.
    void finishRows();
    // Copies every cell of one row onto another, or empties a row.
    void copyRow(int from, int to);
    void emptyRow(int row);
    // Adds rows [fromRow, end) of `other` after this table's rows; columns that only
    // `other` has are added, empty in the rows before.
    void appendRows(const ColumnStore &other, int fromRow, util::ThreadPool *pool = &util::threadPool());
    // A table whose row r is row rows[r] of this one, with the same widths.
    ColumnStore selectRows(const std::vector<int> &rows, util::ThreadPool *pool = &util::threadPool()) const;
    // Every cell of any column that reads `from` reads `to` afterwards.
    size_t replaceText(QStringView from, QStringView to, util::ThreadPool *pool = &util::threadPool());

    // --- memory ---
    // Only the texts that cells use, numbered in row order (see TextColumn).
    void pruneUnused(util::ThreadPool *pool = &util::threadPool());
    // Once the table is complete: lookup tables and spare room go.
    void shrinkToFit();
    // Empties every cell and keeps a single row, the columns and their widths; the
    // memory of the texts and ids goes back before a new table grows.
    void clear();
    size_t bytes() const;

    // --- widths ---
    int defaultColWidth() const { return m_defaultWidth; }
    void setDefaultColWidth(int w);
    int colWidth(int col) const { return m_widths[size_t(col)]; }
    void setColWidth(int col, int w) { m_widths[size_t(col)] = w; }

    // The cells of a grid of texts, with its widths.
    static ColumnStore fromGrid(const StringGrid &grid, util::ThreadPool *pool = &util::threadPool());

private:
    // fn(c) for every column, on the pool's threads when there is a pool.
    template <typename F>
    static void eachColumn(int cols, util::ThreadPool *pool, F &&fn);

    std::vector<TextColumn> m_cols;
    std::vector<int> m_widths;
    int m_rows = 0;
    int m_defaultWidth = DefaultColWidth;
};
