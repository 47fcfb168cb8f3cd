#pragma once
// The visible catalogue grid: its own title row over a subset of the rows of the
// full catalogue, in catalogue order. Row 0 is the title row; data row r (r >= 1) is
// row rows()[r - 1] of the base store. Filtering keeps or drops row numbers, never
// copies cells; a cell's text is read from the store when it is asked for.
#include "catalogue/core/columnstore.h"

#include <QString>
#include <QStringView>

#include <vector>

class FilteredGrid
{
public:
    static constexpr int DefaultColWidth = 130;
    static constexpr int DefaultRowHeight = 18;

    // Shows every row of `base` (kept by pointer: the base outlives the view); none
    // leaves an empty grid of one column.
    void attach(const ColumnStore *base);
    const ColumnStore *base() const { return m_base; }

    int colCount() const { return int(m_titles.size()); }
    int rowCount() const { return 1 + int(m_rows.size()); }
    // The cell's text, valid while the base is not changed.
    QStringView textOf(int col, int row) const
    {
        return row == 0 ? QStringView(m_titles[size_t(col)]) : m_base->textOf(col, m_rows[size_t(row - 1)]);
    }
    QString cell(int col, int row) const { return textOf(col, row).toString(); }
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

    // A store of its own with the titles and rows shown, for the load's steps that
    // work on the catalogue as read.
    ColumnStore materialize() const;

private:
    const ColumnStore *m_base = nullptr;
    std::vector<QString> m_titles{QString()};
    std::vector<int> m_widths{DefaultColWidth};
    std::vector<int> m_rows;
};
