/*
 * Builds the manual's body out of its Markdown chapters. readChapters joins the files and puts the
 * version in place of its mark; numberChapters writes a number before each first-level title and
 * collects the headings, titles with their numbers; shapeChapters sets page breaks, margins,
 * colours and table grids block by block, leaving alone blocks marked with OwnShapeProperty;
 * placePictures loads each picture from a folder, refuses one wider than the text, sizes and
 * centres it and shapes an italic paragraph after it as its caption. Failures are reported as text
 * through the error pointer with a false or empty result.
 */
#include "chapters.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cmath>
#include <quindora_version.h>
#include <utility>

// Stops at the first unreadable file, setting *error (which must not be null) and returning an
// empty string; each file is followed by a blank line, so a file's last paragraph and the next
// file's first heading stay apart.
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
    // The chapters name the version by a mark, so that a new version changes only the build.
    return text.replace(QLatin1String(VersionMark), QLatin1String(version::Text));
}

QFont bodyFont()
{
    // DejaVu Sans when installed, otherwise the system's general font, always at 10 points.
    QFont f = QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")) ? QFont(QStringLiteral("DejaVu Sans"))
                                                                      : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPointSizeF(10);
    // No ligatures: "fi" stays two letters, so that searching the PDF for "file" finds it.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Only first-level headings get a number, counted from 1 across the whole document; the title is
// read after the number is put in, so the third chapter is listed as "3. …". Levels above 3 are
// neither numbered nor listed.
std::vector<Heading> numberChapters(QTextDocument &chapters)
{
    std::vector<Heading> headings;
    int chapter = 0;
    for (QTextBlock b = chapters.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level < 1 || level > 3)
            continue;
        if (level == 1) {
            QTextCursor c(b);
            // The number takes the format of the title's first fragment so that it looks like the
            // title; a block with no fragments falls back to the block's own character format.
            const QTextCharFormat heading = b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
            c.insertText(QStringLiteral("%1. ").arg(++chapter), heading);
        }
        headings.push_back({level, b.text()});
    }
    return headings;
}

void shapeChapters(QTextDocument &doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (f.hasProperty(OwnShapeProperty))
            continue;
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
        // The block format is stored first; f is still read below for the quote and heading
        // checks.
        QTextCursor(b).setBlockFormat(f);
        // A quoted block is a message word for word as the program shows it.
        if (f.intProperty(QTextFormat::BlockQuoteLevel) > 0) {
            QTextCursor c(b);
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat message;
            message.setFontWeight(QFont::DemiBold);
            message.setForeground(QColor(90, 30, 20));
            c.mergeCharFormat(message);
        }
        if (f.headingLevel() > 0) {
            QTextCursor c(b);
            c.select(QTextCursor::BlockUnderCursor);
            QTextCharFormat cf;
            cf.setForeground(QColor(13, 42, 92));
            c.mergeCharFormat(cf);
        }
    }
    // Only tables directly under the root frame are reached; a table inside another frame keeps
    // its format.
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
            // A table that goes on to the next page shows its column titles again there.
            tf.setHeaderRowCount(1);
            table->setFormat(tf);
            // Row 0 is the header row repeated on each page, so its cells alone are shaded.
            for (int col = 0; col < table->columns(); ++col) {
                QTextTableCell head = table->cellAt(0, col);
                QTextTableCellFormat cf = head.format().toTableCellFormat();
                cf.setBackground(QColor(226, 232, 243));
                head.setFormat(cf);
            }
        }
}

namespace {
// A caption is a non-empty, non-heading block in which every non-blank fragment is italic; an
// invalid block (no block after the picture) is never one.
bool isCaption(const QTextBlock &b)
{
    if (!b.isValid() || b.text().trimmed().isEmpty() || b.blockFormat().headingLevel() > 0)
        return false;
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (!it.fragment().charFormat().fontItalic() && !it.fragment().text().trimmed().isEmpty())
            return false;
    return true;
}

void shapeCaption(const QTextBlock &b)
{
    QTextCursor c(b);
    QTextBlockFormat f = b.blockFormat();
    f.setAlignment(Qt::AlignHCenter);
    f.setTopMargin(0);
    f.setBottomMargin(12);
    f.setLeftMargin(24);
    f.setRightMargin(24);
    c.setBlockFormat(f);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat small;
    small.setFontPointSize(9);
    small.setForeground(QColor(70, 70, 70));
    c.mergeCharFormat(small);
}

// The picture's width on screen, in pixels of 1/96 inch.
double screenWidth(const QImage &picture)
{
    // Dots per metre times 0.0254 gives dots per inch: a 1200-pixel PNG stored at 7559 dots per
    // metre (192 dpi) is 1200 × 96 / 192 = 600 pixels wide; a PNG without a resolution keeps its
    // pixel width.
    const double dpi = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96;
    return std::round(picture.width() * 96 / dpi);
}
} // namespace

// Images named with the "quindora:" prefix are skipped. At the first missing or too-wide picture
// it sets *error and returns false, and pictures already placed stay placed.
bool placePictures(QTextDocument &doc, const QString &dir, double textWidth, QString *error)
{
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
        const double width = screenWidth(picture);
        if (width > textWidth) {
            *error = QStringLiteral("l'immagine [%1] è larga %2 pixel, più del testo (%3): va ritagliata sulla "
                                    "parte che spiega")
                         .arg(file)
                         .arg(width)
                         .arg(std::floor(textWidth));
            return false;
        }
        // Registered under the image's own name, so the document finds it by the name the chapter
        // refers to, without reading the file again.
        doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
        image.setWidth(width);
        // The height keeps the picture's proportions: 1200×800 shown 600 wide becomes 600×400.
        image.setHeight(width * picture.height() / picture.width());
        QTextCursor c(&doc);
        c.setPosition(position);
        // An image is one character in the document, so selecting one position selects exactly
        // that image.
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(image);
        QTextBlockFormat centred = c.blockFormat();
        centred.setAlignment(Qt::AlignHCenter);
        centred.setTopMargin(10);
        centred.setBottomMargin(3);
        const QTextBlock caption = c.block().next();
        if (isCaption(caption)) {
            centred.setProperty(KeepWithNextProperty, true);
            shapeCaption(caption);
        }
        // The cursor still stands in the picture's block, so centring and KeepWithNext go on the
        // picture, not on the caption shaped just above.
        c.setBlockFormat(centred);
    }
    return true;
}
