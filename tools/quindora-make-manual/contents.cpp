/*
 * Makes the manual's table of contents in two passes around layout. insertContents writes a line
 * per chapter and section, each holding just its title and a tab, tagged with its index
 * (LineProperty) and with OwnShapeProperty so the chapters' shaping leaves it alone. After layout,
 * bookmarksOf finds where every heading of levels 1 to 3 falls, page and rectangle;
 * fillPageNumbers checks each line against the chapters and section titles in that order and
 * rewrites it with dots and a right-aligned page number; contentsLinks pairs each laid-out line
 * with the place of its heading. The "Indice" title is itself the first bookmark, which listed
 * skips.
 */
#include "contents.h"

#include "pages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// The line of the table a block is (its index among the lines), kept in its format.
constexpr int LineProperty = OwnShapeProperty + 1;
constexpr qreal SectionIndent = 22;

// The page is the document height divided by page height, rounded down: a top at 2500 with pages
// 1000 high is page 2 (from 0), 500 down that page; the rectangle is then multiplied by
// pages.points().
PagePlace placeOf(const QRectF &inDocument, const Pages &pages)
{
    PagePlace p;
    p.page = int(inDocument.top() / pages.size.height());
    const QRectF onPage = inDocument.translated(0, -p.page * pages.size.height());
    p.rect = QRectF(onPage.topLeft() * pages.points(), onPage.size() * pages.points());
    return p;
}

// Where a heading shows: from its first line, which the layout moves to the next page
// when it does not fit at the foot of a page, while the block itself (with the space
// above it) still starts on the page before.
QRectF headingRect(QAbstractTextDocumentLayout &layout, const QTextBlock &b)
{
    QRectF r = layout.blockBoundingRect(b);
    if (b.layout() && b.layout()->lineCount() > 0)
        r.setTop(std::max(r.top(), b.layout()->position().y() + b.layout()->lineAt(0).y()));
    return r;
}

// The chapters and sections, the lines of the table, in the bookmarks' order (the
// first bookmark is the table itself).
std::vector<const Bookmark *> listed(const std::vector<Bookmark> &bookmarks)
{
    std::vector<const Bookmark *> out;
    for (size_t i = 1; i < bookmarks.size(); ++i)
        if (bookmarks[i].level <= 2)
            out.push_back(&bookmarks[i]);
    return out;
}

// Title, dots, a tab and the page, the page against the right edge.
QString lineText(const QString &title, int page, const QFont &font, qreal width)
{
    const QFontMetricsF fm(font);
    const QString number = QString::number(page);
    const QString dot = QStringLiteral(" .");
    // Room left for dots after the title, the number and three dots' worth of margin: width 400,
    // title 150, number 10, dot 5 gives 400 − 150 − 10 − 15 = 225, so 45 dots; never fewer than
    // none.
    const qreal room = width - fm.horizontalAdvance(title) - fm.horizontalAdvance(number) - 3 * fm.horizontalAdvance(dot);
    return title + dot.repeated(std::max(0, int(room / fm.horizontalAdvance(dot)))) + QLatin1Char('\t') + number;
}

} // namespace

void insertContents(QTextCursor &cursor, const std::vector<Heading> &headings, const QTextCharFormat &titleFormat)
{
    QTextBlockFormat title;
    // A first-level heading, so the title gets a bookmark of its own, the first one, which listed
    // leaves out.
    title.setHeadingLevel(1);
    cursor.insertBlock(title, titleFormat);
    cursor.insertText(QStringLiteral("Indice"), titleFormat);
    int line = 0;
    for (const Heading &h : headings) {
        if (h.level > 2)
            continue;
        QTextBlockFormat f;
        f.setProperty(OwnShapeProperty, true);
        // Lines are counted from 0 in the headings' order, the same order listed gives the
        // bookmarks.
        f.setProperty(LineProperty, line++);
        f.setLeftMargin(h.level == 1 ? 0 : SectionIndent);
        f.setTopMargin(h.level == 1 ? 9 : 1);
        QTextCharFormat c;
        c.setFontWeight(h.level == 1 ? QFont::Bold : QFont::Normal);
        cursor.insertBlock(f, c);
        cursor.insertText(h.title + QLatin1Char('\t'), c);
    }
}

std::vector<Bookmark> bookmarksOf(const QTextDocument &laidOut, const Pages &pages)
{
    std::vector<Bookmark> out;
    QAbstractTextDocumentLayout *layout = laidOut.documentLayout();
    for (QTextBlock b = laidOut.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level >= 1 && level <= 3)
            out.push_back({level, b.text().trimmed(), placeOf(headingRect(*layout, b), pages)});
    }
    return out;
}

bool fillPageNumbers(QTextDocument &doc, const std::vector<Bookmark> &bookmarks, const Pages &pages, QString *error)
{
    const std::vector<const Bookmark *> targets = listed(bookmarks);
    int lines = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.blockFormat().hasProperty(LineProperty))
            continue;
        const int line = b.blockFormat().intProperty(LineProperty);
        // The title is whatever comes before the tab and before the first " .", so it reads the
        // same whether the line still has only its title or already carries dots and a page.
        const QString title = b.text().section(QLatin1Char('\t'), 0, 0).section(QStringLiteral(" ."), 0, 0);
        // A line with no bookmark at its index, or a different title there, means the contents and
        // the laid-out chapters no longer agree.
        if (line >= int(targets.size()) || targets[size_t(line)]->title != title) {
            *error = QStringLiteral("l'indice non corrisponde ai capitoli: [%1]").arg(title);
            return false;
        }
        ++lines;
        const qreal width = pages.textWidth() - b.blockFormat().leftMargin();
        QTextBlockFormat f = b.blockFormat();
        // A right tab one point inside the text width, measured from the line's own left margin,
        // puts the page number's end against the right edge.
        f.setTabPositions({QTextOption::Tab(width - 1, QTextOption::RightTab)});
        QTextCursor c(b);
        c.setBlockFormat(f);
        const QTextCharFormat format = b.begin().fragment().charFormat();
        QFont font = doc.defaultFont();
        // The dots are measured with the document's font at the line's weight, since the line is
        // written in that font.
        font.setWeight(format.fontWeight() == QFont::Bold ? QFont::Bold : QFont::Normal);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        // Pages are counted from 0 in the bookmarks, from 1 in print.
        c.insertText(lineText(title, targets[size_t(line)]->place.page + 1, font, width), format);
    }
    // Catches chapters or sections that have no line in the contents.
    if (lines != int(targets.size())) {
        *error = QStringLiteral("l'indice ha %1 righe per %2 titoli").arg(lines).arg(targets.size());
        return false;
    }
    return true;
}

std::vector<ContentsLink> contentsLinks(const QTextDocument &laidOut, const std::vector<Bookmark> &bookmarks,
                                        const Pages &pages)
{
    const std::vector<const Bookmark *> targets = listed(bookmarks);
    std::vector<ContentsLink> out;
    QAbstractTextDocumentLayout *layout = laidOut.documentLayout();
    for (QTextBlock b = laidOut.begin(); b.isValid(); b = b.next()) {
        if (!b.blockFormat().hasProperty(LineProperty))
            continue;
        const size_t line = size_t(b.blockFormat().intProperty(LineProperty));
        // A line whose index has no bookmark gets no link, with no error.
        if (line < targets.size())
            out.push_back({placeOf(layout->blockBoundingRect(b), pages), targets[line]->place});
    }
    return out;
}
