/*
 * Prints the comparison from a snapshot taken from the grids at construction: confronto::printed
 * gives the table, the occupied slots and the orientation. The pictures are indexed by slot
 * number. layOut splits the table into pages, leaving room for one row of pictures on the first
 * page only, and paint draws each picture above its slot's column using the same shares as the
 * table.
 */
#include "comparison/ui/comparisonpaper.h"

#include <QPainter>

namespace {
// The title column's part of the width: narrower on a landscape page of many articles.
paper::TableLook lookFor(const confronto::Printed &printed)
{
    // For example, a landscape page with 4 slots gives the titles 0.16 of the width and each slot
    // 0.21; with no slots the titles take the whole width.
    const int slots = int(printed.slots.size());
    const qreal titles = printed.landscape ? 0.16 : 0.24;
    paper::TableLook look;
    look.shares.push_back(slots ? titles : 1.0);
    look.alignments.push_back(Qt::AlignLeft);
    look.boldColumns.push_back(true);
    for (int k = 0; k < slots; ++k) {
        look.shares.push_back((1 - titles) / slots);
        look.alignments.push_back(Qt::AlignHCenter);
        look.boldColumns.push_back(false);
    }
    look.points = printed.landscape ? 8 : 9;
    return look;
}

const qreal PictureGap = paper::fromMillimetres(3);
} // namespace

ComparisonPaper::ComparisonPaper(const ComparisonGrids &grids, std::vector<QImage> pictures)
    : m_printed(confronto::printed(grids)), m_pictures(std::move(pictures)), m_table(m_printed.table, lookFor(m_printed))
{
}

QPageLayout::Orientation ComparisonPaper::orientation() const
{
    return m_printed.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

qreal ComparisonPaper::pictureHeight() const
{
    // A height is reserved only when a printed slot has a non-null picture: 32 mm in landscape, 40
    // mm in portrait.
    for (int k : m_printed.slots)
        if (!m_pictures.at(size_t(k)).isNull())
            return paper::fromMillimetres(m_printed.landscape ? 32 : 40);
    return 0;
}

int ComparisonPaper::layOut(QSizeF content)
{
    const qreal pictures = pictureHeight();
    // The first page has its height reduced by the pictures and the gap; the last argument is the
    // full height.
    m_table.layOut(content.width(), content.height() - pictures - (pictures > 0 ? PictureGap : 0), content.height());
    return int(m_table.pages().size());
}

void ComparisonPaper::paint(QPainter &p, int page, const QRectF &content)
{
    QRectF area = content;
    if (page == 0 && pictureHeight() > 0) {
        const paper::TableLook look = lookFor(m_printed);
        // The pictures start after the title column's share and take each slot's share, so they
        // sit over their columns, inset 1 mm on each side.
        qreal x = content.left() + content.width() * look.shares[0];
        for (size_t i = 0; i < m_printed.slots.size(); ++i) {
            const qreal w = content.width() * look.shares[i + 1];
            const QRectF cell(x, content.top(), w, pictureHeight());
            paper::drawPicture(p, m_pictures.at(size_t(m_printed.slots[i])),
                               cell.adjusted(paper::fromMillimetres(1), 0, -paper::fromMillimetres(1), 0));
            x += w;
        }
        area.setTop(content.top() + pictureHeight() + PictureGap);
    }
    m_table.paint(p, page, area);
}
