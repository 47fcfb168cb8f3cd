#pragma once
// A table drawn on paper: each cell's marked text formatted and broken into lines to
// fit its column, rows as high as their tallest cell, pages broken between rows
// (paper::pageBreaks), the repeated rows again at the top of every page.
#include "util/core/pagebreaks.h"
#include "util/core/papertable.h"

#include "widgets/markedtext.h"

#include <QRectF>
#include <QtGlobal>

#include <vector>

class QPainter;

namespace paper {

struct TableLook
{
    std::vector<qreal> shares;      // each column's part of the width, together 1
    std::vector<int> alignments;    // each column's alignment
    std::vector<bool> boldColumns;  // columns drawn bold whatever their row
    qreal points = 9;
    bool ruled = true;              // lines around the cells
    bool shadeHeadings = true;      // the repeated rows and column 0 on grey, as the screen shows them
};

class TablePainter
{
public:
    TablePainter(const Table &table, TableLook look);

    // Measures the rows for `width` and breaks them into pages: the first page has
    // `firstRoom` below what stands above the table, the others `room`.
    void layOut(qreal width, qreal firstRoom, qreal room);
    const std::vector<PageRows> &pages() const { return m_pages; }
    qreal rowHeight(int row) const { return m_heights[size_t(row)]; }
    // The rows of page `page` (the repeated ones first) from the top of `area`, which
    // reaches to the foot of the page's room.
    void paint(QPainter &p, int page, const QRectF &area) const;

private:
    int columns(int row) const;
    widgets::MarkedLayout cellText(int row, int col) const;
    qreal measure(int row, qreal width) const;
    qreal columnWidth(int col, qreal width) const;
    void paintRow(QPainter &p, int row, QPointF at, qreal width, qreal height) const;

    const Table &m_table;
    TableLook m_look;
    qreal m_width = 0;
    std::vector<qreal> m_heights;
    int m_repeatedCount = 0; // the rows each page starts with

    std::vector<PageRows> m_pages;
};

} // namespace paper
