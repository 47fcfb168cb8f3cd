/*
 * Draws every icon in code onto transparent pixmaps. make() runs one drawing lambda twice: once
 * with the two theme colours for the normal state, and once with greys for the disabled state.
 * Each icon function supplies only that lambda. The shapes use fixed coordinates on a 32- or
 * 20-pixel square, so they fit only the size their own function passes. logo() paints a single
 * pixmap directly, with no disabled form.
 */
#include "widgets/glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace glyphs {
namespace {
// Normal-state colours, shared by make() and logo().
const QColor Ink(0x1f, 0x4e, 0x79);
const QColor Accent(0xe0, 0x8a, 0x1e);

// `draw` receives the painter, the state's ink and accent, and the size. The pixmap added as
// QIcon::Disabled replaces the faded form Qt would otherwise derive.
template <typename Draw>
QIcon make(int size, Draw draw)
{
    QIcon icon;
    for (bool disabled : {false, true}) {
        QPixmap pm(size, size);
        // Filled first, since a new QPixmap's pixels are undefined.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = disabled ? QColor(160, 160, 160) : Ink;
        const QColor accent = disabled ? QColor(190, 190, 190) : Accent;
        draw(p, ink, accent, size);
        // Painting ends before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm, disabled ? QIcon::Disabled : QIcon::Normal);
    }
    return icon;
}
} // namespace

QIcon load()
{
    // The back of the folder, with its tab, is drawn first in the lighter accent. The front flap
    // is drawn over its lower part in full accent.
    return make(32, [](QPainter &p, QColor ink, QColor accent, int) {
        p.setPen(QPen(ink, 2));
        p.setBrush(accent.lighter(130));
        QPainterPath back;
        back.moveTo(3, 8);
        back.lineTo(12, 8);
        back.lineTo(14, 11);
        back.lineTo(27, 11);
        back.lineTo(27, 26);
        back.lineTo(3, 26);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(accent);
        QPainterPath front;
        front.moveTo(3, 26);
        front.lineTo(8, 15);
        front.lineTo(30, 15);
        front.lineTo(26, 26);
        front.closeSubpath();
        p.drawPath(front);
    });
}

QIcon reload()
{
    return make(32, [](QPainter &p, QColor ink, QColor accent, int) {
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt arc angles are in sixteenths of a degree. This arc starts at 60 degrees and spans
        // 290, leaving a 70-degree gap where the arrowhead is drawn.
        p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 290 * 16);
        p.setBrush(accent);
        p.setPen(Qt::NoPen);
        QPolygonF head({QPointF(19, 2), QPointF(27, 8), QPointF(18, 12)});
        p.drawPolygon(head);
    });
}

QIcon compare()
{
    return make(32, [](QPainter &p, QColor ink, QColor accent, int) {
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::white);
        p.drawRect(3, 5, 11, 22);
        p.drawRect(18, 5, 11, 22);
        p.setPen(QPen(accent, 2));
        // Four short accent lines in each column, at y = 10, 14, 18 and 22.
        for (int y = 10; y <= 22; y += 4) {
            p.drawLine(6, y, 11, y);
            p.drawLine(21, y, 26, y);
        }
    });
}

QIcon photo()
{
    return make(32, [](QPainter &p, QColor ink, QColor accent, int) {
        p.setPen(QPen(ink, 2));
        p.setBrush(accent.lighter(140));
        p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
        // The small box on top of the body. The lens, a white disc with an ink centre, is drawn
        // afterwards so it sits over the body.
        p.drawRect(10, 5, 8, 4);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 18), 6, 6);
        p.setBrush(ink);
        p.drawEllipse(QPointF(16, 18), 2.5, 2.5);
    });
}

// Shared by left() and right(): one filled ink triangle, mirrored by the flag. The accent colour
// is not used.
static void arrow(QPainter &p, QColor ink, bool toRight)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPolygonF tri = toRight ? QPolygonF({QPointF(10, 6), QPointF(24, 16), QPointF(10, 26)})
                            : QPolygonF({QPointF(22, 6), QPointF(8, 16), QPointF(22, 26)});
    p.drawPolygon(tri);
}

QIcon left()
{
    return make(32, [](QPainter &p, QColor ink, QColor, int) { arrow(p, ink, false); });
}

QIcon right()
{
    return make(32, [](QPainter &p, QColor ink, QColor, int) { arrow(p, ink, true); });
}

QIcon undo()
{
    return make(32, [](QPainter &p, QColor ink, QColor accent, int) {
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        QPainterPath turn;
        turn.moveTo(10, 12);
        turn.lineTo(19, 12);
        turn.cubicTo(31, 12, 31, 27, 19, 27);
        turn.lineTo(12, 27);
        // An open path, so it is only stroked, never filled.
        p.setBrush(Qt::NoBrush);
        p.drawPath(turn);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // The head points left at the path's start. It is drawn after the stroke so it covers the
        // line's end.
        p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(12, 5), QPointF(12, 19)}));
    });
}

QIcon back()
{
    return make(32, [](QPainter &p, QColor ink, QColor accent, int) {
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        // Starting at 270 degrees (the bottom) and spanning 180, the arc bows out on the right.
        // The line back to x 8 and the head on the left complete the return arrow.
        p.drawArc(QRectF(8, 8, 18, 16), 270 * 16, 180 * 16);
        p.drawLine(QPointF(17, 8), QPointF(8, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(10, 3), QPointF(10, 13)}));
    });
}

QIcon search()
{
    // Drawn on the 20-pixel square for the small buttons: a ring and a thicker, round-capped
    // handle.
    return make(20, [](QPainter &p, QColor ink, QColor, int) {
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(17, 17));
    });
}

QIcon list()
{
    return make(20, [](QPainter &p, QColor ink, QColor, int) {
        p.setPen(QPen(ink, 2));
        // Three lines, at y = 4, 7 and 10.
        for (int y = 4; y <= 10; y += 3)
            p.drawLine(3, y, 17, y);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(5, 13), QPointF(15, 13), QPointF(10, 18)}));
    });
}

QIcon clear()
{
    return make(20, [](QPainter &p, QColor, QColor, int) {
        // Uses its own fixed red in both states, so the cross does not turn grey when disabled.
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(5, 5, 15, 15);
        p.drawLine(15, 5, 5, 15);
    });
}

// The circle's diameter comes from the width alone (w - 12); the name goes in whatever height is
// left below it.
QPixmap logo(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(6, 8, w - 12, w - 12);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(r);
    p.setBrush(Accent);
    // The accent disc covers the circle's lower-right part: it starts 55% in from the top-left
    // corner and reaches 2 pixels past the bottom-right.
    p.drawEllipse(r.adjusted(r.width() * 0.55, r.height() * 0.55, 2, 2));
    QFont f(QStringLiteral("Sans"));
    f.setBold(true);
    // The letter's pixel size is 60% of the circle's height, e.g. 52 for a width of 100, where the
    // circle is 88.
    f.setPixelSize(int(r.height() * 0.6));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("Q"));
    QFont small(QStringLiteral("Sans"));
    small.setPixelSize(10);
    small.setBold(true);
    p.setFont(small);
    p.setPen(Ink);
    p.drawText(QRectF(0, r.bottom() + 2, w, h - r.bottom() - 2), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Quindora"));
    return pm;
}

} // namespace glyphs
