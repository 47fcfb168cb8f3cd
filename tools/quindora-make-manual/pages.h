#pragma once
// The manual's pages: the document laid out on A4 pages at its own resolution and
// drawn scaled onto the PDF writer's pages, so that what is measured on the layout
// is exactly what is printed.
#include <QMarginsF>
#include <QSizeF>
#include <memory>

class QPdfWriter;
class QTextDocument;

struct Pages {
    qreal scale = 1;   // writer pixels per document pixel
    qreal dpi = 96;    // document pixels per inch
    QSizeF size;       // a page, in document pixels
    QMarginsF margins; // around the text, in document pixels

    qreal textWidth() const { return size.width() - margins.left() - margins.right(); }
    // PDF points (1/72 inch) per document pixel.
    qreal points() const { return 72 / dpi; }
};

// Gives the document the writer's page size and the margins of the manual's pages.
Pages paginate(QTextDocument &doc, const QPdfWriter &pdf);

// The document laid out afresh on the pages: a layout changed piece by piece can
// keep blocks at their old places.
std::unique_ptr<QTextDocument> laidOut(const QTextDocument &doc, const Pages &pages);

// A heading must not end a page with its text on the next one, nor a picture with
// its caption: such a block starts the next page instead.
void keepTogether(QTextDocument &doc, const Pages &pages);

// Every page, numbered at its foot from the second on (the cover has none).
void print(QTextDocument &doc, const Pages &pages, QPdfWriter &pdf);
