/*
 * Lays the document out in its own pixels, at the resolution of its layout's paint device or of
 * the screen, then draws it through a painter scaled to the PDF writer's resolution. paginate must
 * run first: it stores the page geometry in Pages and gives the document its margins and page
 * size. laidOut makes a clone whose layout is fresh; keepTogether measures on such clones and then
 * changes the real document. print draws each page's slice of the layout, then its number.
 */
#include "pages.h"

#include "chapters.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {
qreal fromMillimetres(qreal mm, qreal dpi)
{
    // 18 mm at 96 dpi: 18 / 25.4 × 96 ≈ 68.0 pixels.
    return mm / 25.4 * dpi;
}
} // namespace

Pages paginate(QTextDocument &doc, const QPdfWriter &pdf)
{
    Pages pages;
    const QPaintDevice *own = doc.documentLayout()->paintDevice();
    pages.dpi = own ? own->logicalDpiY() : QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // A 300 dpi writer and a 96 dpi document give a scale of 3.125.
    pages.scale = pdf.logicalDpiY() / pages.dpi;
    pages.size = QSizeF(pdf.width() / pages.scale, pdf.height() / pages.scale);
    // Room at the foot for the page number.
    pages.margins = QMarginsF(fromMillimetres(18, pages.dpi), fromMillimetres(18, pages.dpi),
                              fromMillimetres(18, pages.dpi), fromMillimetres(22, pages.dpi));
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setLeftMargin(pages.margins.left());
    frame.setTopMargin(pages.margins.top());
    frame.setRightMargin(pages.margins.right());
    frame.setBottomMargin(pages.margins.bottom());
    doc.rootFrame()->setFrameFormat(frame);
    // With a page size set, the layout places page i between y = i × height and y = (i+1) ×
    // height, which pageOf and print rely on.
    doc.setPageSize(pages.size);
    return pages;
}

std::unique_ptr<QTextDocument> laidOut(const QTextDocument &doc, const Pages &pages)
{
    std::unique_ptr<QTextDocument> copy(doc.clone());
    copy->setPageSize(pages.size);
    return copy;
}

// Each move shifts what follows, so the pages are looked at again after each.
void keepTogether(QTextDocument &doc, const Pages &pages)
{
    // Each round moves at most one block; after 50 rounds the function stops without any report.
    for (int round = 0; round < 50; ++round) {
        const std::unique_ptr<QTextDocument> copy = laidOut(doc, pages);
        QAbstractTextDocumentLayout *layout = copy->documentLayout();
        // Where a block's first line ends: a line that does not fit is moved to the next
        // page within its block. A block in a table is placed within its cell: there
        // the table's own place counts.
        auto pageOf = [&](const QTextBlock &b) {
            if (QTextTable *table = QTextCursor(b).currentTable())
                return int(layout->frameBoundingRect(table).top() / pages.size.height());
            qreal y = layout->blockBoundingRect(b).top();
            if (b.layout() && b.layout()->lineCount() > 0)
                y += b.layout()->lineAt(0).rect().bottom();
            return int(y / pages.size.height());
        };
        // Headings, pictures with captions, and a sentence that announces a list or a table.
        auto keepsWithNext = [](const QTextBlock &b) {
            return b.blockFormat().headingLevel() >= 2 || b.blockFormat().hasProperty(KeepWithNextProperty)
                || (!QTextCursor(b).currentList() && b.text().trimmed().endsWith(QLatin1Char(':')));
        };
        int parted = -1;
        for (QTextBlock b = copy->begin(); b.isValid() && parted < 0; b = b.next())
            if (keepsWithNext(b) && b.next().isValid()
                && b.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_AlwaysBefore
                && pageOf(b.next()) > pageOf(b))
                parted = b.blockNumber();
        if (parted < 0)
            return;
        // The clone keeps the document's block numbers, so the block found in the copy is changed
        // in the real document.
        const QTextBlock b = doc.findBlockByNumber(parted);
        QTextBlockFormat f = b.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(f);
    }
}

void print(QTextDocument &doc, const Pages &pages, QPdfWriter &pdf)
{
    QPainter p(&pdf);
    p.scale(pages.scale, pages.scale);
    QFont number = doc.defaultFont();
    number.setPixelSize(12);
    const int count = doc.pageCount();
    for (int i = 0; i < count; ++i) {
        // The writer starts with one page, so a new page is opened only before the second and
        // later ones.
        if (i > 0)
            pdf.newPage();
        const QRectF page(QPointF(0, i * pages.size.height()), pages.size);
        p.save();
        // Shifts page i's slice to the origin; drawContents draws only what lies in that
        // rectangle.
        p.translate(0, -page.top());
        doc.drawContents(&p, page);
        p.restore();
        if (i == 0)
            continue;
        p.setFont(number);
        // The number sits 24 pixels below the start of the bottom margin, right-aligned across the
        // text's width. Page i shows i + 1, so the cover counts as 1.
        p.drawText(QRectF(pages.margins.left(), pages.size.height() - pages.margins.bottom() + 24,
                          pages.textWidth(), 20),
                   Qt::AlignRight | Qt::AlignTop, QString::number(i + 1));
    }
}
