/*
 * Reopens the PDF bytes written by Qt with libqpdf and adds two things to them: an outline tree
 * built from the flat list of bookmarks, and link annotations over the lines of the table of
 * contents. It then tells the reader to open with the outline shown and writes the result to the
 * output file. Navigation reads the list of pages once. Its destinations turn rectangles measured
 * from the page's top into PDF coordinates, which run upward, by using the page's MediaBox. Any
 * exception from libqpdf becomes a false return with a message.
 */
#include "outline.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <exception>

namespace {

using Object = QPDFObjectHandle;

class Navigation
{
public:
    explicit Navigation(QPDF &pdf) : m_pdf(pdf), m_pages(QPDFPageDocumentHelper(pdf).getAllPages()) {}

    // The view of a place: its page, scrolled to the place's top.
    Object destination(const PagePlace &place)
    {
        // at() throws on a page past the end, and writeWithNavigation's catch reports it as an
        // error.
        QPDFPageObjectHelper &page = m_pages.at(size_t(place.page));
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        // Left and zoom are null, so the reader keeps them; only the top is set, 6 points above
        // the place. On a page 842 high, a place 100 from the top gives 842 − 100 + 6 = 748.
        return Object::newArray({page.getObjectHandle(), Object::newName("/XYZ"), Object::newNull(),
                                 Object::newReal(box.ury - place.rect.top() + 6, 2), Object::newNull()});
    }

    // The items of bookmarks [from, to), all children of `parent`; each takes the
    // deeper bookmarks that follow it as its own children, shown closed.
    void addItems(Object parent, const std::vector<Bookmark> &all, size_t from, size_t to, bool open)
    {
        std::vector<Object> items;
        // Levels 1,2,2,1 group as follows: at i=0, end stops at 3, so bookmarks 1 and 2 become
        // children of 0; the next item starts at i=3.
        for (size_t i = from; i < to;) {
            size_t end = i + 1;
            while (end < to && all[end].level > all[i].level)
                ++end;
            Object item = m_pdf.makeIndirectObject(Object::newDictionary());
            item.replaceKey("/Title", Object::newUnicodeString(all[i].title.toStdString()));
            item.replaceKey("/Parent", parent);
            item.replaceKey("/Dest", destination(all[i].place));
            if (end > i + 1)
                addItems(item, all, i + 1, end, false);
            items.push_back(item);
            i = end;
        }
        // Siblings are chained both ways through /Prev and /Next.
        for (size_t k = 0; k < items.size(); ++k) {
            if (k > 0)
                items[k].replaceKey("/Prev", items[k - 1]);
            if (k + 1 < items.size())
                items[k].replaceKey("/Next", items[k + 1]);
        }
        // With no items, the parent gets no /First, /Last or /Count.
        if (items.empty())
            return;
        parent.replaceKey("/First", items.front());
        parent.replaceKey("/Last", items.back());
        // A closed item counts its children negatively.
        const long long count = (long long)items.size();
        parent.replaceKey("/Count", Object::newInteger(open ? count : -count));
    }

    void addLink(const ContentsLink &link)
    {
        QPDFPageObjectHelper &page = m_pages.at(size_t(link.line.page));
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        const QRectF &r = link.line.rect;
        Object annotation = m_pdf.makeIndirectObject(Object::newDictionary());
        annotation.replaceKey("/Type", Object::newName("/Annot"));
        annotation.replaceKey("/Subtype", Object::newName("/Link"));
        // Flips the line's rectangle: its bottom becomes the lower y (box.ury − bottom) and its
        // top the upper one.
        annotation.replaceKey("/Rect", Object::newArray(QPDFObjectHandle::Rectangle(
                                           r.left(), box.ury - r.bottom(), r.right(), box.ury - r.top())));
        // A zero border width draws no box around the link.
        annotation.replaceKey("/Border", Object::newArray({Object::newInteger(0), Object::newInteger(0),
                                                           Object::newInteger(0)}));
        annotation.replaceKey("/Dest", destination(link.heading));
        Object pageObject = page.getObjectHandle();
        // Adds to the page's existing /Annots array when there is one, and creates it otherwise.
        if (!pageObject.getKey("/Annots").isArray())
            pageObject.replaceKey("/Annots", Object::newArray());
        pageObject.getKey("/Annots").appendItem(annotation);
    }

private:
    QPDF &m_pdf;
    std::vector<QPDFPageObjectHelper> m_pages;
};

} // namespace

bool writeWithNavigation(const QByteArray &pdf, const QString &output, const std::vector<Bookmark> &bookmarks,
                         const std::vector<ContentsLink> &links, QString *error)
{
    try {
        QPDF doc;
        // The name only labels this memory file in messages from libqpdf.
        doc.processMemoryFile("manuale", pdf.constData(), size_t(pdf.size()));
        Navigation nav(doc);
        Object outlines = doc.makeIndirectObject(Object::newDictionary());
        outlines.replaceKey("/Type", Object::newName("/Outlines"));
        nav.addItems(outlines, bookmarks, 0, bookmarks.size(), true);
        for (const ContentsLink &link : links)
            nav.addLink(link);
        Object root = doc.getRoot();
        root.replaceKey("/Outlines", outlines);
        root.replaceKey("/PageMode", Object::newName("/UseOutlines"));
        root.replaceKey("/Lang", Object::newUnicodeString("it-IT"));
        // encodeName turns the path into the file system's encoding.
        QPDFWriter writer(doc, QFile::encodeName(output).constData());
        writer.write();
    } catch (const std::exception &e) {
        *error = QStringLiteral("impossibile scrivere [%1]: %2").arg(output, QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}
