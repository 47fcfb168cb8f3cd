/*
 * Paints the about picture: a diagonal blue gradient and a soft glow over the whole pixmap. Then
 * comes a drawing laid out in a 694 by 330 space and scaled to the size asked for: a 5 by 5 grid
 * of cards, a funnel with cards falling in, a found card under a magnifier, and a caption.
 */
#include "help/ui/splashpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
const QColor Navy(13, 42, 92);
const QColor Sea(29, 111, 165);
const QColor MoneyGreen(192, 220, 192);

void drawCard(QPainter &p, const QRectF &r, const QColor &fill, qreal alpha)
{
    QColor c = fill;
    c.setAlphaF(alpha);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(r, 4, 4);
    // Two text lines and a small picture on each card.
    QColor line = Navy;
    // The bars and dot take 55% of the card's own alpha, so faint cards get faint details.
    line.setAlphaF(alpha * 0.55);
    p.setBrush(line);
    p.drawRect(QRectF(r.left() + 6, r.top() + r.height() * 0.62, r.width() * 0.6, 3));
    p.drawRect(QRectF(r.left() + 6, r.top() + r.height() * 0.76, r.width() * 0.4, 3));
    p.drawEllipse(QRectF(r.left() + 6, r.top() + 6, r.height() * 0.38, r.height() * 0.38));
}

void drawCatalogue(QPainter &p)
{
    const qreal w = 46, h = 34, gap = 10;
    const QPointF origin(34, 56);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            // Cards step 56 across and 44 down from (34, 56), so the last one ends at x 304, clear
            // of the funnel's left edge at 330.
            const QRectF r(origin.x() + col * (w + gap), origin.y() + row * (h + gap), w, h);
            // Of indices 0 to 24, those leaving 3 after division by 7 are 3, 10, 17 and 24: four
            // cards green and nearly opaque, the others white at 28%.
            const bool chosen = (row * 5 + col) % 7 == 3;
            drawCard(p, r, chosen ? MoneyGreen : QColor(Qt::white), chosen ? 0.95 : 0.28);
        }
}

void drawFunnel(QPainter &p)
{
    QPainterPath funnel;
    // A mouth 120 wide at y 70 narrows to a spout between x 376 and 404 that runs down to y 256;
    // three cards then fall in, each moved 22 right and 9 down and fading 0.9, 0.7, 0.5.
    funnel.addPolygon(QPolygonF({{330, 70}, {450, 70}, {404, 160}, {404, 238}, {376, 256}, {376, 160}}));
    funnel.closeSubpath();
    QLinearGradient g(330, 70, 450, 256);
    g.setColorAt(0, QColor(255, 255, 255, 200));
    g.setColorAt(1, QColor(255, 255, 255, 70));
    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    p.setBrush(g);
    p.drawPath(funnel);
    // The cards falling in.
    for (int i = 0; i < 3; ++i)
        drawCard(p, QRectF(350 + i * 22, 84 + i * 9, 30, 22), MoneyGreen, 0.9 - i * 0.2);
}

void drawFound(QPainter &p)
{
    const QRectF card(478, 150, 140, 104);
    p.setPen(QPen(QColor(255, 255, 255, 240), 2));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(card, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(MoneyGreen);
    p.drawRoundedRect(QRectF(card.left() + 10, card.top() + 10, 46, 46), 5, 5);
    p.setBrush(Navy);
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(card.left() + 66, card.top() + 14 + i * 11, 60 - i * 9, 4));
    p.setBrush(Sea);
    p.drawRect(QRectF(card.left() + 10, card.top() + 70, 120, 5));
    p.drawRect(QRectF(card.left() + 10, card.top() + 84, 84, 5));
    // A magnifier over the card.
    p.setPen(QPen(QColor(255, 255, 255), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawEllipse(QPointF(600, 118), 34, 34);
    p.drawLine(QPointF(625, 143), QPointF(652, 170));
    // The way from the funnel to the card.
    p.setPen(QPen(QColor(255, 255, 255, 180), 3, Qt::DashLine, Qt::RoundCap));
    // Runs from just below the funnel's spout up to just short of the found card's left edge at
    // 478.
    p.drawLine(QPointF(390, 268), QPointF(470, 220));
}
} // namespace

QPixmap splashPicture(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, Navy);
    sky.setColorAt(1, Sea);
    // The gradient covers every pixel, and this matters because a new pixmap's contents start out
    // undefined.
    p.fillRect(pm.rect(), sky);
    QRadialGradient glow(QPointF(size.width() * 0.78, size.height() * 0.35), size.width() * 0.45);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(pm.rect(), glow);
    // Keep the drawing in proportion whatever the size asked for.
    p.scale(size.width() / 694.0, size.height() / 330.0);
    // Drawn in the 694 by 330 space after the scale, while the background fills before it stay in
    // device pixels; at 347 by 165 every shape and the 13-pixel caption come out at half size.
    drawCatalogue(p);
    drawFunnel(p);
    drawFound(p);
    p.setPen(QColor(255, 255, 255, 200));
    QFont f = p.font();
    f.setPixelSize(13);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(f);
    p.drawText(QRectF(34, 296, 640, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("RICERCA PARAMETRICA DI PRODOTTI"));
    return pm;
}
