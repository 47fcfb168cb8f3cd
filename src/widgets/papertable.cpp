/*
 * Measures and paints a Table on paper. layOut must run before paint or pages(). It measures each
 * row at the given width, and keeps the repeated rows only when they take at most half a page. It
 * breaks the rest into pages with pageBreaks. paint draws from those stored heights and measures
 * again only a row taller than a page.
 */
#include "widgets/papertable.h"

#include "widgets/markedtext.h"
#include "widgets/paper.h"

#include <QPainter>

#include <algorithm>

namespace paper {

namespace {
const qreal PadX = fromMillimetres(1.2);
const qreal PadY = fromMillimetres(0.8);
const QColor Shade(232, 232, 232);
} // namespace

TablePainter::TablePainter(const Table &table, TableLook look) : m_table(table), m_look(std::move(look)) {}

qreal TablePainter::columnWidth(int col, qreal width) const
{
    return width * m_look.shares.at(size_t(col));
}

// Cells past the last share are not drawn; alignments and boldColumns are read with at() for each
// column drawn.
int TablePainter::columns(int row) const
{
    return int(std::min(m_table.rows[size_t(row)].size(), m_look.shares.size()));
}

widgets::MarkedLayout TablePainter::cellText(int row, int col) const
{
    const bool bold = m_table.boldRows[size_t(row)] || m_look.boldColumns.at(size_t(col));
    return widgets::MarkedLayout(m_table.rows[size_t(row)][size_t(col)], font(m_look.points, bold),
                                 markup::Lines::Kept);
}

// A row is as high as its tallest cell wrapped to its column less PadX on each side, plus PadY
// above and below. PadX is about 14 units, so a 500-unit column wraps at about 472.
qreal TablePainter::measure(int row, qreal width) const
{
    qreal h = 0;
    for (int c = 0; c < columns(row); ++c)
        h = std::max(h, cellText(row, c).wrappedHeight(columnWidth(c, width) - 2 * PadX));
    return h + 2 * PadY;
}

void TablePainter::layOut(qreal width, qreal firstRoom, qreal room)
{
    m_width = width;
    m_heights.clear();
    for (int r = 0; r < int(m_table.rows.size()); ++r)
        m_heights.push_back(measure(r, width));
    m_repeatedCount = std::min(m_table.repeatedRows, int(m_heights.size()));
    qreal repeated = 0;
    for (int r = 0; r < m_repeatedCount; ++r)
        repeated += m_heights[size_t(r)];
    // Rows to repeat that would take most of every page are printed once, as any other.
    if (repeated > room / 2) {
        // With room 3000, heading rows of 1600 together exceed 1500, so they are broken into pages
        // like the body.
        m_repeatedCount = 0;
        repeated = 0;
    }
    // pageBreaks counts rows from the first one below the repeated ones, hence the shift by
    // m_repeatedCount.
    const std::vector<double> body(m_heights.begin() + m_repeatedCount, m_heights.end());
    m_pages = pageBreaks(body, firstRoom - repeated, room - repeated);
    for (PageRows &page : m_pages)
        page.first += m_repeatedCount;
}

void TablePainter::paintRow(QPainter &p, int row, QPointF at, qreal width, qreal height) const
{
    const bool repeated = row < m_table.repeatedRows;
    qreal x = at.x();
    for (int c = 0; c < columns(row); ++c) {
        const QRectF cell(x, at.y(), columnWidth(c, width), height);
        if (m_look.shadeHeadings && (repeated || c == 0))
            p.fillRect(cell, Shade);
        if (m_look.ruled) {
            p.setPen(QPen(Qt::gray, fromPoints(0.5)));
            p.drawRect(cell);
        }
        // The grey border pen would otherwise colour the text.
        p.setPen(Qt::black);
        cellText(row, c).drawWrapped(&p, cell.adjusted(PadX, PadY, -PadX, -PadY),
                         m_look.alignments.at(size_t(c)) | Qt::AlignVCenter);
        x += cell.width();
    }
}

void TablePainter::paint(QPainter &p, int page, const QRectF &area) const
{
    QPointF at = area.topLeft();
    for (int r = 0; r < m_repeatedCount; ++r) {
        paintRow(p, r, at, m_width, m_heights[size_t(r)]);
        at.ry() += m_heights[size_t(r)];
    }
    const PageRows &rows = m_pages.at(size_t(page));
    if (rows.oversized) {
        // The one row taller than a page, laid out wider and scaled down to the room
        // the page has: it still fills the page's width.
        const qreal room = area.bottom() - at.y();
        // A 4000-unit row in 2000 of room gives 0.5. Measured again at twice the width, it wraps
        // into fewer lines, say 2600 high, and min(0.5, 2000/2600) keeps 0.5. So it is drawn 1300
        // high across the full width.
        qreal scale = std::clamp(room / m_heights[size_t(rows.first)], 0.05, 1.0);
        const qreal wide = m_width / scale;
        const qreal h = measure(rows.first, wide);
        scale = std::clamp(std::min(scale, room / h), 0.05, 1.0);
        p.save();
        p.translate(at);
        p.scale(scale, scale);
        paintRow(p, rows.first, QPointF(0, 0), wide, h);
        p.restore();
        return;
    }
    for (int r = rows.first; r < rows.first + rows.count; ++r) {
        paintRow(p, r, at, m_width, m_heights[size_t(r)]);
        at.ry() += m_heights[size_t(r)];
    }
}

} // namespace paper
