#pragma once
// Drawing a marked cell text (bold, italic, underline; lines where the place has
// them) in a rectangle, ending in "…" where it does not fit.
#include "util/core/cellmarkup.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <vector>

class QPainter;

namespace widgets {

class MarkedLayout
{
public:
    MarkedLayout(const QString &marked, const QFont &font, markup::Lines lines);

    const markup::Shown &shown() const { return m_shown; }
    // The fonts drawn over the shown text: one range a formatted part.
    QList<QTextLayout::FormatRange> formats() const;
    // Every line whole, without eliding.
    QSize naturalSize() const;
    // Lines aligned in `rect` by `alignment`; a line wider than the rectangle ends in
    // "…" unless `elide` is Qt::ElideNone (then it is clipped).
    void draw(QPainter *p, const QRect &rect, int alignment, Qt::TextElideMode elide = Qt::ElideRight) const;
    // True when some line is wider than `width`.
    bool cut(int width) const { return naturalSize().width() > width; }

    // On paper nothing is elided: the lines are broken at word boundaries (inside a
    // word only when it alone is wider) to fit `width`, and the text takes the height
    // they need.
    qreal wrappedHeight(qreal width) const;
    // Drawn broken so in `rect`, aligned by `alignment`.
    void drawWrapped(QPainter *p, const QRectF &rect, int alignment) const;

private:
    // Lays the whole text out broken to `width`; returns its height.
    qreal layOutWrapped(QTextLayout &layout, qreal width, int alignment) const;
    QString lineText(int line) const;
    QList<QTextLayout::FormatRange> lineFormats(qsizetype from, qsizetype length) const;
    void layOut(QTextLayout &layout) const;

    QFont m_font;
    markup::Shown m_shown;
    std::vector<qsizetype> m_lineStarts;
};

// The same in one call, with the painter's font.
void drawMarkedText(QPainter *p, const QRect &rect, const QString &marked, int alignment, markup::Lines lines,
                    Qt::TextElideMode elide = Qt::ElideRight);

// How many lines a marked text shows in a place that keeps lines.
int shownLines(const QString &marked);

// A tool tip that shows the text formatted, in its lines; a text without markers as it is.
QString markedToolTip(const QString &marked);

} // namespace widgets
