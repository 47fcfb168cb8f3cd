#pragma once
// Pages on paper and in PDF files: A4, the program's name, the document's title and
// the date at the top of every page, "Pagina n di N" at its foot. A document lays
// itself out for the room a page leaves and paints one page at a time, in units of
// 300 per inch whatever the device (a PDF, a printer of any resolution).
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class QImage;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace paper {

constexpr qreal Dpi = 300;
constexpr qreal fromPoints(qreal points) { return points * Dpi / 72; }
constexpr qreal fromMillimetres(qreal mm) { return mm * Dpi / 25.4; }
// The program's sans-serif at `points`, sized in page units and drawn unhinted, so
// that text measured here is as wide on any device.
QFont font(qreal points, bool bold = false);

class Document
{
public:
    virtual ~Document() = default;
    // Beside the program's name at the top of every page.
    virtual QString title() const = 0;
    virtual QPageLayout::Orientation orientation() const { return QPageLayout::Portrait; }
    // Lays the document out for pages whose content is `content` large; the pages it takes.
    virtual int layOut(QSizeF content) = 0;
    // Paints page `page` (from 0) within `content`.
    virtual void paint(QPainter &p, int page, const QRectF &content) = 0;
};

// The date as the header shows it: "17/12/2026".
QString headerDate();
// "Pagina 2 di 3".
QString pageNumber(int page, int pages);

// A picture scaled to fit `rect` with its proportions, centred in it.
void drawPicture(QPainter &p, const QImage &picture, const QRectF &rect);

// Paints every page of `doc` on `device` (its page set up already). False when the
// device cannot be painted on.
bool render(Document &doc, QPagedPaintDevice &device);
// Writes `doc` as the PDF file `path`, replacing it only once it is whole. An empty
// text, or why the file could not be written.
QString writePdf(Document &doc, const QString &path);
// The system's print dialog (A4 in the document's orientation offered), then the
// pages on the printer and paper chosen.
enum class Printed { Done, Cancelled, Failed };
Printed printWithDialog(Document &doc, QWidget *parent);

} // namespace paper
