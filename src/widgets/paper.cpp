/*
 * Lays a Document out on A4 pages and paints them on any paged device. render scales the device to
 * page units, draws a header and footer on each page, and lets the document paint its content
 * rectangle page by page after one layOut call with that rectangle's size. writePdf renders
 * through QPdfWriter into a QSaveFile, so a failed drawing leaves no partial file. printWithDialog
 * renders to the printer the user picks.
 */
#include "widgets/paper.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <cmath>

namespace paper {

namespace {
const qreal Margin = fromMillimetres(12);
const qreal HeaderHeight = fromMillimetres(10);
const qreal FooterHeight = fromMillimetres(8);

QPageLayout a4(const Document &doc)
{
    // Zero page margins, because render applies its own Margin, so the PDF and the printer share
    // the same content area.
    return QPageLayout(QPageSize(QPageSize::A4), doc.orientation(), QMarginsF(0, 0, 0, 0));
}

void paintFrame(QPainter &p, const QRectF &page, const QString &title, int index, int pages)
{
    // The header box is 3 mm shorter than HeaderHeight and the rule sits 1.5 mm above its end, so
    // the header text stays above the rule.
    const QRectF header(page.left(), page.top(), page.width(), HeaderHeight - fromMillimetres(3));
    p.save();
    p.setPen(Qt::black);
    p.setFont(font(11, true));
    p.drawText(header, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Quindora"));
    p.setFont(font(10));
    p.drawText(header, Qt::AlignHCenter | Qt::AlignBottom, title);
    p.drawText(header, Qt::AlignRight | Qt::AlignBottom, headerDate());
    p.setPen(QPen(Qt::darkGray, fromPoints(0.75)));
    const qreal rule = page.top() + HeaderHeight - fromMillimetres(1.5);
    p.drawLine(QPointF(page.left(), rule), QPointF(page.right(), rule));
    p.setPen(Qt::black);
    p.setFont(font(8));
    p.drawText(QRectF(page.left(), page.bottom() - FooterHeight, page.width(), FooterHeight),
               Qt::AlignHCenter | Qt::AlignBottom, pageNumber(index + 1, pages));
    p.restore();
}
} // namespace

QFont font(qreal points, bool bold)
{
    QFont f = QApplication::font();
    // Sized in pixels via fromPoints, the same units render scales the device to, so the text size
    // does not follow a screen's resolution.
    f.setPixelSize(int(std::lround(fromPoints(points))));
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString headerDate()
{
    // The date is always Italian day/month/year, whatever the system locale.
    return QLocale(QLocale::Italian, QLocale::Italy).toString(QDate::currentDate(), QStringLiteral("dd/MM/yyyy"));
}

QString pageNumber(int page, int pages)
{
    return QStringLiteral("Pagina %1 di %2").arg(page).arg(pages);
}

void drawPicture(QPainter &p, const QImage &picture, const QRectF &rect)
{
    if (picture.isNull() || rect.isEmpty())
        return;
    QSizeF size = picture.size();
    size.scale(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.left() + (rect.width() - size.width()) / 2,
                        rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
    p.restore();
}

bool render(Document &doc, QPagedPaintDevice &device)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    // The device's own resolution (a printer's may be any) drawn on in page units.
    const qreal scale = device.logicalDpiX() / Dpi;
    p.scale(scale, scale);
    const QRectF sheet(0, 0, device.width() / scale, device.height() / scale);
    const QRectF page = sheet.adjusted(Margin, Margin, -Margin, -Margin);
    const QRectF content = page.adjusted(0, HeaderHeight, 0, -FooterHeight - fromMillimetres(2));
    // At least one page, so an empty document still prints a page with its header and footer.
    const int pages = std::max(doc.layOut(content.size()), 1);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        paintFrame(p, page, doc.title(), i, pages);
        p.save();
        // The clip is one unit larger on each side, so strokes lying exactly on the content edge
        // are not cut in half.
        p.setClipRect(content.adjusted(-1, -1, 1, 1));
        doc.paint(p, i, content);
        p.restore();
    }
    return p.end();
}

QString writePdf(Document &doc, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(int(Dpi));
        pdf.setCreator(QStringLiteral("Quindora"));
        pdf.setTitle(QStringLiteral("Quindora - ") + doc.title());
        pdf.setPageLayout(a4(doc));
        if (!render(doc, pdf)) {
            // cancelWriting discards the temporary file, leaving any existing file at the path
            // untouched.
            file.cancelWriting();
            return QStringLiteral("impossibile disegnare le pagine");
        }
    }
    if (!file.commit())
        return file.errorString();
    // An empty string means the file was written and committed.
    return QString();
}

Printed printWithDialog(Document &doc, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(a4(doc));
    printer.setDocName(QStringLiteral("Quindora - ") + doc.title());
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    if (dialog.exec() != QDialog::Accepted)
        return Printed::Cancelled;
    // Reached only after the dialog is accepted; a cancelled dialog never lays out or draws the
    // document.
    return render(doc, printer) ? Printed::Done : Printed::Failed;
}

} // namespace paper
