/*
 * MarkedLayout parses the marked text once into shown text plus formatted spans and records where
 * each line begins. Measuring, cut checks and eliding then work one line at a time, each line in
 * its own QTextLayout with the spans clipped to it. The wrapped path instead lays the whole text
 * in one QTextLayout, with line feeds turned into line separators. The free functions build on the
 * parsed form for one-call drawing, line counting and HTML tool tips.
 */
#include "widgets/markedtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextCharFormat>

#include <cmath>

namespace widgets {

namespace {
const QChar Ellipsis(0x2026);

QTextCharFormat formatOf(const markup::Span &s)
{
    QTextCharFormat f;
    if (s.bold)
        f.setFontWeight(QFont::Bold);
    if (s.italic)
        f.setFontItalic(true);
    if (s.underline)
        f.setFontUnderline(true);
    return f;
}
} // namespace

MarkedLayout::MarkedLayout(const QString &marked, const QFont &font, markup::Lines lines)
    : m_font(font), m_shown(markup::parse(marked, lines))
{
    m_lineStarts.push_back(0);
    for (qsizetype i = 0; i < m_shown.text.size(); ++i)
        if (m_shown.text.at(i) == u'\n')
            m_lineStarts.push_back(i + 1);
}

QList<QTextLayout::FormatRange> MarkedLayout::formats() const
{
    return lineFormats(0, m_shown.text.size());
}

QList<QTextLayout::FormatRange> MarkedLayout::lineFormats(qsizetype from, qsizetype length) const
{
    QList<QTextLayout::FormatRange> out;
    for (const markup::Span &s : m_shown.spans) {
        // Spans are cut to [from, from+length) and moved to line-relative offsets: a span over
        // 2..8 on a line from 5 of length 10 becomes start 0, length 3.
        const qsizetype b = std::max(s.start, from);
        const qsizetype e = std::min(s.start + s.length, from + length);
        if (b < e)
            out.append(QTextLayout::FormatRange{int(b - from), int(e - b), formatOf(s)});
    }
    return out;
}

QString MarkedLayout::lineText(int line) const
{
    const qsizetype b = m_lineStarts[size_t(line)];
    // The next line's start minus one drops the line feed; the last line runs to the end of the
    // text.
    const qsizetype e = size_t(line) + 1 < m_lineStarts.size() ? m_lineStarts[size_t(line) + 1] - 1
                                                              : m_shown.text.size();
    return m_shown.text.mid(b, e - b);
}

void MarkedLayout::layOut(QTextLayout &layout) const
{
    layout.setFont(m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    // One line with no width set, under NoWrap, so the whole line text stays on it and
    // naturalTextWidth measures it all.
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLeadingIncluded(true);
    layout.endLayout();
}

QSize MarkedLayout::naturalSize() const
{
    qreal width = 0;
    for (int i = 0; i < int(m_lineStarts.size()); ++i) {
        QTextLayout layout(lineText(i));
        layout.setFormats(lineFormats(m_lineStarts[size_t(i)], layout.text().size()));
        layOut(layout);
        // A layout that produced no line counts as zero width.
        width = std::max(width, layout.lineCount() ? layout.lineAt(0).naturalTextWidth() : 0.0);
    }
    const int lineHeight = QFontMetrics(m_font).height();
    // Height is one plain font height per line, whatever the formats, and the width is rounded up:
    // 40.2 becomes 41.
    return QSize(int(std::ceil(width)), lineHeight * int(m_lineStarts.size()));
}

void MarkedLayout::draw(QPainter *p, const QRect &rect, int alignment, Qt::TextElideMode elide) const
{
    const int lineHeight = QFontMetrics(m_font).height();
    // Every line on the base line of the plain font, whatever fonts its parts have: a
    // cell with a bold or italic part sits level with its neighbours.
    const qreal ascent = QFontMetricsF(m_font).ascent();
    const int lines = int(m_lineStarts.size());
    int y = rect.top();
    // With AlignBottom the last line ends on the rectangle's bottom edge. With AlignVCenter the
    // spare height is split: a rectangle 50 high with two lines of 16 gives y = top + 9.
    if (alignment & Qt::AlignBottom)
        y = rect.bottom() + 1 - lineHeight * lines;
    else if (alignment & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - lineHeight * lines) / 2;
    p->save();
    // Clipped to the rectangle, so lines pushed above it by bottom alignment, or a line too wide
    // with ElideNone, are not drawn outside.
    p->setClipRect(rect, Qt::IntersectClip);
    for (int i = 0; i < lines; ++i, y += lineHeight) {
        const qsizetype from = m_lineStarts[size_t(i)];
        QString text = lineText(i);
        auto formats = lineFormats(from, text.size());
        QTextLayout layout(text);
        layout.setFormats(formats);
        layOut(layout);
        if (!layout.lineCount())
            continue;
        qreal width = layout.lineAt(0).naturalTextWidth();
        if (width > rect.width() && elide != Qt::ElideNone) {
            // Cut where the rest and "…" (in the font of the last character kept) fit.
            const int room = rect.width() - QFontMetrics(m_font).horizontalAdvance(Ellipsis) - 1;
            // xToCursor can return a position whose x passes the room, so the loop steps back
            // until the kept prefix fits. A keep of 0 leaves only the ellipsis.
            int keep = layout.lineAt(0).xToCursor(std::max(room, 0), QTextLine::CursorOnCharacter);
            while (keep > 0 && layout.lineAt(0).cursorToX(keep) > room)
                --keep;
            text = text.left(keep) + Ellipsis;
            formats = lineFormats(from, keep);
            // A range ending exactly at keep is stretched by one, so the appended ellipsis takes
            // the format of the last kept character, for instance bold.
            for (QTextLayout::FormatRange &f : formats)
                if (f.start + f.length == keep)
                    ++f.length;
            QTextLayout cut(text);
            cut.setFormats(formats);
            layOut(cut);
            width = cut.lineAt(0).naturalTextWidth();
            int x = rect.left();
            if (alignment & Qt::AlignRight)
                x = rect.right() + 1 - int(std::ceil(width));
            else if (alignment & Qt::AlignHCenter)
                x = rect.left() + (rect.width() - int(std::ceil(width))) / 2;
            // Not started left of the rectangle, so a right-aligned or centred cut line that is
            // still wider keeps its start visible.
            cut.draw(p, QPointF(std::max(x, rect.left()), y + ascent - cut.lineAt(0).ascent()));
            continue;
        }
        int x = rect.left();
        if (alignment & Qt::AlignRight)
            x = rect.right() + 1 - int(std::ceil(width));
        else if (alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - int(std::ceil(width))) / 2;
        // Uncut lines are not clamped, so a centred line wider than the rectangle under ElideNone
        // overflows both sides and the clip trims it.
        layout.draw(p, QPointF(x, y + ascent - layout.lineAt(0).ascent()));
    }
    p->restore();
}

qreal MarkedLayout::layOutWrapped(QTextLayout &layout, qreal width, int alignment) const
{
    QString text = m_shown.text;
    // The layout breaks lines at its own separator, not at a line feed.
    text.replace(u'\n', QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(m_font);
    layout.setFormats(formats());
    // Only the horizontal part goes to the text option; drawWrapped places the block vertically.
    QTextOption option(Qt::Alignment(alignment) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    // Each line is stacked at its own height, so a line with a larger formatted font is taller;
    // the returned height is their sum.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

qreal MarkedLayout::wrappedHeight(qreal width) const
{
    QTextLayout layout;
    // Alignment does not change the line breaks or heights, so left alignment serves for
    // measuring.
    return layOutWrapped(layout, width, Qt::AlignLeft);
}

void MarkedLayout::drawWrapped(QPainter *p, const QRectF &rect, int alignment) const
{
    QTextLayout layout;
    const qreal height = layOutWrapped(layout, rect.width(), alignment);
    qreal y = rect.top();
    // For a QRectF, bottom() is top + height, so the text ends exactly at the rectangle's lower
    // edge.
    if (alignment & Qt::AlignBottom)
        y = rect.bottom() - height;
    else if (alignment & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - height) / 2;
    layout.draw(p, QPointF(rect.left(), y));
}

void drawMarkedText(QPainter *p, const QRect &rect, const QString &marked, int alignment, markup::Lines lines,
                    Qt::TextElideMode elide)
{
    MarkedLayout(marked, p->font(), lines).draw(p, rect, alignment, elide);
}

int shownLines(const QString &marked)
{
    // Counts line feeds in the text as parsed with markup::parse's default line mode, plus one for
    // the first line.
    return int(markup::parse(marked).text.count(u'\n')) + 1;
}

QString markedToolTip(const QString &marked)
{
    const markup::Shown shown = markup::parse(marked);
    // A text with no spans that parsing left unchanged is returned as it is, without an HTML
    // wrapper.
    if (shown.spans.empty() && shown.text == marked)
        return marked;
    QString html;
    qsizetype at = 0;
    // Appends the escaped shown text from `at` up to `to` and moves `at` there; line feeds become
    // <br>.
    const auto plainPart = [&](qsizetype to) {
        html += shown.text.mid(at, to - at).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        at = to;
    };
    for (const markup::Span &s : shown.spans) {
        plainPart(s.start);
        QString open, close;
        // Closing tags are prepended so they nest in reverse: bold and italic give
        // <b><i>…</i></b>.
        if (s.bold) {
            open += QStringLiteral("<b>");
            close.prepend(QStringLiteral("</b>"));
        }
        if (s.italic) {
            open += QStringLiteral("<i>");
            close.prepend(QStringLiteral("</i>"));
        }
        if (s.underline) {
            open += QStringLiteral("<u>");
            close.prepend(QStringLiteral("</u>"));
        }
        html += open;
        plainPart(s.start + s.length);
        html += close;
    }
    plainPart(shown.text.size());
    // white-space:pre keeps runs of spaces in the tool tip as they are in the cell.
    return QStringLiteral("<p style=\"white-space:pre\">") + html + QStringLiteral("</p>");
}

} // namespace widgets
