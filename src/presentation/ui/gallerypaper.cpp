/*
 * Lays out one page of up to six pictures in two columns and three rows, sharing the gaps evenly;
 * each cell holds its picture above a caption band, the code on the left and the counter on the
 * right, inside a thin light-grey frame.
 */
#include "presentation/ui/gallerypaper.h"

#include "widgets/markedtext.h"

#include <QPainter>

namespace {
constexpr int Columns = 2;
constexpr int Rows = 3;
const qreal Gap = paper::fromMillimetres(6);
const qreal CaptionHeight = paper::fromMillimetres(9);
const qreal Pad = paper::fromMillimetres(2);
} // namespace

void GalleryPaper::paint(QPainter &p, int, const QRectF &content)
{
    // Cell size after the gaps: a 180 mm wide area gives (180 − 6) / 2 = 87 mm per column.
    const qreal w = (content.width() - Gap * (Columns - 1)) / Columns;
    const qreal h = (content.height() - Gap * (Rows - 1)) / Rows;
    // Cells past the sixth are not drawn.
    for (size_t i = 0; i < m_cells.size() && i < size_t(Columns * Rows); ++i) {
        const Cell &c = m_cells[i];
        // Cell i = 3 falls in column 1, row 1.
        const QRectF cell(content.left() + qreal(i % Columns) * (w + Gap), content.top() + qreal(i / Columns) * (h + Gap),
                          w, h);
        const QRectF inside = cell.adjusted(Pad, Pad, -Pad, -Pad);
        // The caption band is taken from the picture's bottom.
        const QRectF picture = inside.adjusted(0, 0, 0, -CaptionHeight);
        paper::drawPicture(p, c.picture, picture);
        const QRectF caption(inside.left(), picture.bottom(), inside.width(), CaptionHeight);
        p.setPen(Qt::black);
        const widgets::MarkedLayout code(c.code, paper::font(12, true), markup::Lines::Joined);
        code.drawWrapped(&p, caption, Qt::AlignLeft | Qt::AlignVCenter);
        p.setFont(paper::font(9));
        p.drawText(caption, Qt::AlignRight | Qt::AlignVCenter, c.counter);
        p.setPen(QPen(Qt::lightGray, paper::fromPoints(0.5)));
        p.drawRect(cell);
    }
}
