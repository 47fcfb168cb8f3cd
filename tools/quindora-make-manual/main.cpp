// quindora-make-manual [--images DIR] OUTPUT.pdf CHAPTER.md...
// Renders the Markdown chapters of the user's manual into one PDF: a cover with the
// program's picture, the table of contents with the page of every chapter and
// section, then the chapters, numbered, each from a new page. The PDF's bookmarks
// list the same headings and each line of the table leads to its page. A chapter's
// picture "![...](name.png)" is read from DIR.
#include "chapters.h"
#include "contents.h"
#include "cover.h"
#include "outline.h"
#include "pages.h"
#include "util/core/numericlocale.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cstdio>

namespace {

int fail(const QString &error)
{
    std::fprintf(stderr, "quindora-make-manual: %s\n", qPrintable(error));
    return 1;
}

bool samePages(const std::vector<Bookmark> &a, const std::vector<Bookmark> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Bookmark &x, const Bookmark &y) { return x.place.page == y.place.page; });
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    util::keepCNumbers();
    QStringList args = app.arguments().mid(1);
    QString pictures;
    if (args.size() >= 2 && args.at(0) == QLatin1String("--images")) {
        pictures = args.at(1);
        args = args.mid(2);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "Uso: quindora-make-manual [--images CARTELLA] OUTPUT.pdf CAPITOLO.md...\n");
        return 2;
    }
    QString error;
    const QString markdown = readChapters(args.mid(1), &error);
    if (!error.isEmpty())
        return fail(error);

    QTextDocument chapters;
    chapters.setDefaultFont(bodyFont());
    chapters.setMarkdown(markdown);
    const std::vector<Heading> headings = numberChapters(chapters);
    if (headings.empty() || chapters.begin().blockFormat().headingLevel() != 1)
        return fail(QStringLiteral("il primo capitolo non inizia con il suo titolo (# Titolo)"));
    const QTextBlock firstTitle = chapters.begin();

    QTextDocument doc;
    doc.setDefaultFont(bodyFont());
    addCover(doc);
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    insertContents(end, headings, firstTitle.begin().fragment().charFormat());
    // The fragment's first block merges into this one: give it the first chapter's heading.
    end.insertBlock(firstTitle.blockFormat(), firstTitle.charFormat());
    end.insertFragment(QTextDocumentFragment(&chapters));
    shapeChapters(doc);

    QBuffer written;
    written.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&written);
    pdf.setTitle(QStringLiteral("Quindora — Manuale d'uso"));
    pdf.setCreator(QStringLiteral("quindora-make-manual"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf.setResolution(300);
    const Pages pages = paginate(doc, pdf);
    if (!placePictures(doc, pictures, pages.textWidth(), &error))
        return fail(error);
    keepTogether(doc, pages);

    // The numbers fit in lines already laid out; should one move a page all the same,
    // the table is numbered again.
    std::vector<Bookmark> bookmarks = bookmarksOf(*laidOut(doc, pages), pages);
    for (int round = 0;; ++round) {
        if (!fillPageNumbers(doc, bookmarks, pages, &error))
            return fail(error);
        const std::vector<Bookmark> now = bookmarksOf(*laidOut(doc, pages), pages);
        const bool settled = samePages(now, bookmarks);
        bookmarks = now;
        if (settled)
            break;
        if (round == 3)
            return fail(QStringLiteral("le pagine dell'indice non si stabilizzano"));
    }

    const std::unique_ptr<QTextDocument> printed = laidOut(doc, pages);
    print(*printed, pages, pdf);
    written.close();
    if (!writeWithNavigation(written.data(), args.at(0), bookmarks, contentsLinks(*printed, bookmarks, pages), &error))
        return fail(error);
    return 0;
}
