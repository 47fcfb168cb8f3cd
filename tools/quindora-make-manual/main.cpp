// quindora-make-manual [--images DIR] OUTPUT.pdf CHAPTER.md...
// Renders the Markdown chapters of the user's manual into one PDF: a cover with
// the program's picture, then each chapter from a new page. A chapter's picture
// "![...](name.png)" is read from DIR and fitted to the page width.
#include "help/ui/splashpicture.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

QString readChapters(const QStringList &files, QString *error)
{
    QString text;
    for (const QString &name : files) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("impossibile leggere [%1]: %2").arg(name, f.errorString());
            return QString();
        }
        text += QString::fromUtf8(f.readAll()) + QStringLiteral("\n\n");
    }
    return text;
}

QFont bodyFont()
{
    QFont f = QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")) ? QFont(QStringLiteral("DejaVu Sans"))
                                                                      : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPointSizeF(10);
    return f;
}

// Every chapter (a first-level heading) starts a page; tables get room and a light grid.
void shapeChapters(QTextDocument &doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (f.headingLevel() == 1) {
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            f.setTopMargin(0);
            f.setBottomMargin(14);
        } else if (f.headingLevel() == 2) {
            f.setTopMargin(16);
            f.setBottomMargin(6);
        } else {
            f.setBottomMargin(5);
        }
        QTextCursor(b).setBlockFormat(f);
        if (f.headingLevel() > 0) {
            QTextCursor c(b);
            c.select(QTextCursor::BlockUnderCursor);
            QTextCharFormat cf;
            cf.setForeground(QColor(13, 42, 92));
            c.mergeCharFormat(cf);
        }
    }
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QTextTableFormat tf = table->format();
            tf.setBorder(1);
            tf.setBorderBrush(QColor(150, 160, 180));
            tf.setBorderCollapse(true);
            tf.setCellPadding(4);
            tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            // Two-column tables name a thing on the left and explain it on the right.
            if (table->columns() == 2)
                tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 32),
                                              QTextLength(QTextLength::PercentageLength, 68)});
            tf.setTopMargin(4);
            tf.setBottomMargin(8);
            table->setFormat(tf);
            for (int col = 0; col < table->columns(); ++col) {
                QTextTableCell head = table->cellAt(0, col);
                QTextTableCellFormat cf = head.format().toTableCellFormat();
                cf.setBackground(QColor(226, 232, 243));
                head.setFormat(cf);
            }
        }
}

// Pictures of the chapters, by name from the pictures folder, centred at the
// text's width (a picture narrower than that keeps its own size).
bool placePictures(QTextDocument &doc, const QString &dir, QString *error)
{
    constexpr qreal TextWidth = 480;
    // Found first, changed after: a changed format would disturb the walk.
    std::vector<std::pair<int, QTextImageFormat>> found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isImageFormat()
                && !f.charFormat().toImageFormat().name().startsWith(QLatin1String("quindora:")))
                found.emplace_back(f.position(), f.charFormat().toImageFormat());
        }
    for (auto &[position, image] : found) {
        const QString file = QDir(dir).filePath(image.name());
        const QImage picture(file);
        if (picture.isNull()) {
            *error = QStringLiteral("immagine mancante: [%1]").arg(file);
            return false;
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
        const qreal width = std::min<qreal>(TextWidth, picture.width());
        image.setWidth(width);
        image.setHeight(width * picture.height() / picture.width());
        QTextCursor c(&doc);
        c.setPosition(position);
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(image);
        QTextBlockFormat centred = c.blockFormat();
        centred.setAlignment(Qt::AlignHCenter);
        centred.setTopMargin(6);
        c.setBlockFormat(centred);
    }
    return true;
}

// The pages are laid out here, at the document's own resolution, and drawn scaled
// onto the writer's pages: what is measured below is exactly what is printed.
struct Pages {
    qreal scale = 1;     // writer pixels per document pixel
    QSizeF size;         // a page, in document pixels
    qreal margin = 0;    // around the text, in document pixels
};

Pages paginate(QTextDocument &doc, const QPdfWriter &pdf)
{
    Pages pages;
    const QPaintDevice *own = doc.documentLayout()->paintDevice();
    const qreal sourceDpi = own ? own->logicalDpiY() : QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    pages.scale = pdf.logicalDpiY() / sourceDpi;
    pages.size = QSizeF(pdf.width() / pages.scale, pdf.height() / pages.scale);
    pages.margin = 2 / 2.54 * sourceDpi;
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setMargin(pages.margin);
    doc.rootFrame()->setFrameFormat(frame);
    doc.setPageSize(pages.size);
    return pages;
}

// The document laid out afresh on the pages: a layout changed piece by piece can
// keep blocks at their old places.
std::unique_ptr<QTextDocument> laidOut(const QTextDocument &doc, const Pages &pages)
{
    std::unique_ptr<QTextDocument> copy(doc.clone());
    copy->setPageSize(pages.size);
    return copy;
}

// A heading must not end a page with its text on the next one: such a heading starts
// the next page instead. Each move shifts what follows, so the pages are looked at again.
void keepHeadingsWithText(QTextDocument &doc, const Pages &pages)
{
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
        int heading = -1;
        for (QTextBlock b = copy->begin(); b.isValid() && heading < 0; b = b.next())
            if (b.blockFormat().headingLevel() >= 2 && b.next().isValid()
                && b.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_AlwaysBefore
                && pageOf(b.next()) > pageOf(b))
                heading = b.blockNumber();
        if (heading < 0)
            return;
        const QTextBlock b = doc.findBlockByNumber(heading);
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
        if (i > 0)
            pdf.newPage();
        const QRectF page(QPointF(0, i * pages.size.height()), pages.size);
        p.save();
        p.translate(0, -page.top());
        doc.drawContents(&p, page);
        p.restore();
        p.setFont(number);
        p.drawText(QRectF(0, pages.size.height() - pages.margin + 8, pages.size.width() - pages.margin, 20),
                   Qt::AlignRight | Qt::AlignTop, QString::number(i + 1));
    }
}

// The cover, in a document of its own; the chapters follow it.
void addCover(QTextDocument &doc)
{
    const QImage picture = splashPicture(QSize(694 * 2, 330 * 2)).toImage();
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("quindora:cover")), picture);
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTopMargin(40);
    c.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontPointSize(34);
    title.setFontWeight(QFont::Bold);
    title.setForeground(QColor(0, 0, 128));
    c.insertText(QStringLiteral("Quindora"), title);
    QTextCharFormat sub;
    sub.setFontPointSize(16);
    sub.setForeground(QColor(64, 64, 64));
    centred.setTopMargin(4);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("Keltrosa — ricerca parametrica di prodotti"), sub);
    centred.setTopMargin(36);
    c.insertBlock(centred);
    QTextImageFormat image;
    image.setName(QStringLiteral("quindora:cover"));
    image.setWidth(440);
    image.setHeight(440 * 330.0 / 694);
    c.insertImage(image);
    centred.setTopMargin(36);
    c.insertBlock(centred);
    QTextCharFormat big;
    big.setFontPointSize(22);
    big.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Manuale d'uso"), big);
    centred.setTopMargin(8);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("Versione 2.0.0 (build 013) — Morvane Sistemi Informatici"), sub);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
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
    if (!error.isEmpty()) {
        std::fprintf(stderr, "quindora-make-manual: %s\n", qPrintable(error));
        return 1;
    }

    QTextDocument chapters;
    chapters.setDefaultFont(bodyFont());
    chapters.setMarkdown(markdown);
    QTextDocument doc;
    doc.setDefaultFont(bodyFont());
    addCover(doc);
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    // The fragment's first block merges into this one: give it the first chapter's heading.
    end.insertBlock(chapters.begin().blockFormat(), chapters.begin().charFormat());
    end.insertFragment(QTextDocumentFragment(&chapters));
    shapeChapters(doc);
    if (!placePictures(doc, pictures, &error)) {
        std::fprintf(stderr, "quindora-make-manual: %s\n", qPrintable(error));
        return 1;
    }

    QPdfWriter pdf(args.at(0));
    pdf.setTitle(QStringLiteral("Quindora — Manuale d'uso"));
    pdf.setCreator(QStringLiteral("quindora-make-manual"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    pdf.setResolution(300);
    const Pages pages = paginate(doc, pdf);
    keepHeadingsWithText(doc, pages);
    print(*laidOut(doc, pages), pages, pdf);
    if (!QFile::exists(args.at(0))) {
        std::fprintf(stderr, "quindora-make-manual: impossibile scrivere [%s]\n", qPrintable(args.at(0)));
        return 1;
    }
    return 0;
}
