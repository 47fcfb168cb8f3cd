/*
 * Lays out the printed product sheet. The first page starts with the code as a heading and, when
 * there is one, the picture; the field table fills the rest of that page and any following pages.
 * layOut must run before paint, since it splits the rows into pages against the first page's
 * shorter room.
 */
#include "presentation/ui/sheetpaper.h"

#include "util/core/cellmarkup.h"
#include "widgets/markedtext.h"

#include <QPainter>

namespace {
const qreal HeadingHeight = paper::fromMillimetres(10);
const qreal PictureHeight = paper::fromMillimetres(70);
const qreal Gap = paper::fromMillimetres(4);

paper::Table rowsOf(const std::vector<sheet::Field> &fields)
{
    paper::Table t;
    // The note after every other field, as the screen places it at the foot.
    for (bool note : {false, true})
        for (const sheet::Field &f : fields)
            if (f.note == note) {
                // The title loses its markup and gains a colon; the value goes in as given.
                t.rows.push_back({markup::title(f.title) + QLatin1Char(':'), f.value});
                t.boldRows.push_back(false);
            }
    return t;
}

paper::TableLook look()
{
    paper::TableLook l;
    l.shares = {0.32, 0.68};
    l.alignments = {Qt::AlignRight, Qt::AlignLeft};
    l.boldColumns = {false, true};
    l.points = 10;
    l.ruled = false;
    l.shadeHeadings = false;
    return l;
}
} // namespace

SheetPaper::SheetPaper(const QString &code, const std::vector<sheet::Field> &fields, QImage picture)
    : m_code(code), m_picture(std::move(picture)), m_rows(rowsOf(fields)), m_table(m_rows, look())
{
}

qreal SheetPaper::topHeight() const
{
    // With a picture the top is 10 + 70 + 4 = 84 mm; without one it is 10 + 4 = 14 mm.
    return HeadingHeight + (m_picture.isNull() ? 0 : PictureHeight) + Gap;
}

int SheetPaper::layOut(QSizeF content)
{
    // The first page gets the height left under the top, and later pages get the full height, as
    // paint places them.
    m_table.layOut(content.width(), content.height() - topHeight(), content.height());
    return int(m_table.pages().size());
}

void SheetPaper::paint(QPainter &p, int page, const QRectF &content)
{
    QRectF area = content;
    if (page == 0) {
        p.setPen(Qt::black);
        const widgets::MarkedLayout heading(m_code, paper::font(16, true), markup::Lines::Joined);
        heading.drawWrapped(&p, QRectF(content.left(), content.top(), content.width(), HeadingHeight),
                            Qt::AlignLeft | Qt::AlignTop);
        if (!m_picture.isNull())
            paper::drawPicture(p, m_picture,
                               QRectF(content.left(), content.top() + HeadingHeight, content.width(), PictureHeight));
        area.setTop(content.top() + topHeight());
    }
    m_table.paint(p, page, area);
}
