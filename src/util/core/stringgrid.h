#pragma once
// A table of text cells addressed [column, row], both from 0. Column and row counts
// are never below 1; lowering a count drops cells, raising it adds empty ones.
// Stored column by column: the search walks one column over many rows.
#include <QString>
#include <vector>

class StringGrid
{
public:
    static constexpr int DefaultColWidth = 64;

    StringGrid() { setSize(1, 1); }
    StringGrid(int cols, int rows) { setSize(cols, rows); }

    int colCount() const { return int(m_cols.size()); }
    int rowCount() const { return m_rows; }
    void setColCount(int n);
    void setRowCount(int n);
    void setSize(int cols, int rows);

    const QString &cell(int col, int row) const { return m_cols[size_t(col)][size_t(row)]; }
    void setCell(int col, int row, const QString &text) { m_cols[size_t(col)][size_t(row)] = text; }
    // Cells outside the grid read as empty.
    const QString &cellOr(int col, int row) const;

    // Empties every cell and keeps a single row (the grid keeps its columns).
    void clear();
    // Copies every cell of one row onto another, or empties a row.
    void copyRow(int from, int to);
    void emptyRow(int row);

    int defaultColWidth() const { return m_defaultWidth; }
    void setDefaultColWidth(int w);
    int colWidth(int col) const { return m_widths[size_t(col)]; }
    void setColWidth(int col, int w) { m_widths[size_t(col)] = w; }

    // The whole column, for loops that walk many rows.
    const std::vector<QString> &column(int col) const { return m_cols[size_t(col)]; }
    std::vector<QString> &column(int col) { return m_cols[size_t(col)]; }

private:
    std::vector<std::vector<QString>> m_cols;
    std::vector<int> m_widths;
    int m_rows = 0;
    int m_defaultWidth = DefaultColWidth;
};
