/*
 * Draws a 320 x 240 product picture for each article, and the placeholder, with QPainter onto an
 * in-memory image. drawArticle() first paints a vertical gradient background tinted by brand. It
 * then calls one shape function chosen by family, which paints its light beam first and the body
 * over it, and finally writes the text labels on top. The body colour follows the article's colour
 * and the light colour its colour temperature.
 */
#include "samplepictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int W = 320;
constexpr int H = 240;

QColor bodyColour(const Article &a)
{
    static const QColor c[] = {QColor(128, 134, 142), QColor(48, 48, 52), QColor(236, 236, 232)};
    // a.colour must be 0, 1 or 2, as article() ensures.
    return c[a.colour];
}

// Warm, neutral or cool light, as the colour temperature says.
QColor lightColour(const Article &a)
{
    // 3000 K gives warm light, 4000 K neutral, and 5700 or 6500 K cool.
    if (a.cct <= 3000)
        return QColor(255, 196, 110);
    if (a.cct <= 4000)
        return QColor(255, 236, 190);
    return QColor(200, 225, 255);
}

QColor brandTint(const Article &a)
{
    // Spaces brand hues 67 degrees apart starting at 200, so brands 0 to 4 get hues 200, 267, 334,
    // 41 and 108. Low saturation keeps the background pale.
    return QColor::fromHsv((a.brand * 67 + 200) % 360, 40, 250);
}

void beam(QPainter &p, const Article &a, QPointF apex, QPointF left, QPointF right)
{
    QColor c = lightColour(a);
    // The gradient runs straight down from the apex to the lower base corner and fades from alpha
    // 170 to fully transparent, so the cone vanishes towards the bottom.
    QLinearGradient g(apex, QPointF(apex.x(), std::max(left.y(), right.y())));
    c.setAlpha(170);
    g.setColorAt(0, c);
    c.setAlpha(0);
    g.setColorAt(1, c);
    QPainterPath path(apex);
    path.lineTo(left);
    path.lineTo(right);
    path.closeSubpath();
    p.fillPath(path, g);
}

void floodlight(QPainter &p, const Article &a, const QColor &body)
{
    // Drawn before the body, so the housing covers the apex of the cone.
    beam(p, a, {160, 110}, {40, 235}, {280, 235});
    p.setPen(QPen(body.darker(150), 6));
    p.drawArc(QRectF(95, 50, 130, 110), 200 * 16, 140 * 16); // bracket
    p.setPen(QPen(body.darker(160), 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(100, 45, 120, 80), 8, 8);
    // Nine fins, at x = 110 to 206 in steps of 12.
    for (int x = 110; x < 215; x += 12)
        p.drawLine(QPointF(x, 48), QPointF(x, 62)); // fins
    p.setBrush(lightColour(a));
    p.drawRoundedRect(QRectF(110, 70, 100, 46), 4, 4);
}

void highBay(QPainter &p, const Article &a, const QColor &body)
{
    beam(p, a, {160, 120}, {30, 235}, {290, 235});
    p.setPen(QPen(body.darker(160), 3));
    p.drawLine(QPointF(160, 20), QPointF(160, 55)); // hook
    p.setBrush(body);
    p.drawEllipse(QRectF(85, 55, 150, 60));
    p.setBrush(body.lighter(115));
    p.drawEllipse(QRectF(115, 65, 90, 34));
    p.setBrush(lightColour(a));
    p.drawEllipse(QRectF(100, 95, 120, 26));
}

void batten(QPainter &p, const Article &a, const QColor &body, int length, int thick)
{
    // Centres the batten horizontally: a 240 px body starts at x = 40, a 280 px one at x = 20.
    const qreal x = (W - length) / 2.0;
    beam(p, a, {160, 95}, {x, 235}, {x + length, 235});
    p.setPen(QPen(body.darker(160), 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(x, 70, length, thick), thick / 2.0, thick / 2.0);
    QColor cover = lightColour(a);
    cover.setAlpha(200);
    p.setBrush(cover);
    // The translucent cover fills the lower half of the body, inset 14 px at each end.
    p.drawRoundedRect(QRectF(x + 14, 70 + thick / 2.0, length - 28, thick / 2.0), 6, 6);
}

void panel(QPainter &p, const Article &a, const QColor &body)
{
    // The panel has no beam; its face is filled with the light colour instead.
    p.setPen(QPen(body.darker(170), 4));
    p.setBrush(lightColour(a));
    p.drawRect(QRectF(90, 40, 140, 140));
    p.setPen(QPen(lightColour(a).darker(115), 1));
    // Three lines each way, 35 px apart, split the 140 px face into a 4 x 4 grid.
    for (int k = 1; k < 4; ++k) {
        p.drawLine(QPointF(90 + 35 * k, 42), QPointF(90 + 35 * k, 178));
        p.drawLine(QPointF(92, 40 + 35 * k), QPointF(228, 40 + 35 * k));
    }
}

void streetLight(QPainter &p, const Article &a, const QColor &body)
{
    beam(p, a, {215, 85}, {120, 235}, {300, 235});
    p.setPen(QPen(QColor(90, 95, 100), 8));
    p.drawLine(QPointF(60, 235), QPointF(60, 70));
    p.drawLine(QPointF(60, 70), QPointF(170, 70));
    p.setPen(QPen(body.darker(160), 2));
    p.setBrush(body);
    QPainterPath head;
    head.moveTo(165, 62);
    head.cubicTo(200, 45, 270, 50, 275, 72);
    head.lineTo(165, 84);
    head.closeSubpath();
    p.drawPath(head);
    p.setBrush(lightColour(a));
    p.drawRect(QRectF(185, 76, 80, 8));
}

void trackSpot(QPainter &p, const Article &a, const QColor &body)
{
    beam(p, a, {198, 124}, {140, 235}, {300, 235});
    p.setPen(QPen(QColor(70, 70, 70), 2));
    p.setBrush(QColor(110, 110, 110));
    p.drawRect(QRectF(30, 30, 260, 16)); // rail
    p.setBrush(body);
    p.drawRect(QRectF(120, 46, 24, 30)); // adapter
    // Moves the origin to the pivot and tilts the spot by 35 degrees, so the shapes below are
    // drawn relative to it.
    p.translate(150, 90);
    p.rotate(35);
    p.drawRoundedRect(QRectF(-20, -28, 80, 56), 10, 10);
    p.setBrush(lightColour(a));
    p.drawEllipse(QRectF(52, -22, 14, 44));
    // Needed because labels() draws next with the same painter, in page coordinates.
    p.resetTransform();
}

void emergency(QPainter &p, const Article &a, const QColor &body)
{
    // The exit sign looks the same for every article.
    Q_UNUSED(a);
    p.setPen(QPen(body.darker(160), 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(70, 60, 180, 90), 10, 10);
    p.setBrush(QColor(20, 150, 70));
    p.drawRect(QRectF(90, 75, 140, 60));
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(120, 105), QPointF(195, 105)); // the way out
    p.drawLine(QPointF(180, 92), QPointF(195, 105));
    p.drawLine(QPointF(180, 118), QPointF(195, 105));
}

void labels(QPainter &p, const Article &a)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 40, 60));
    // Brand on the left and code on the right share the same top strip.
    p.drawText(QRectF(8, 6, W - 16, 18), Qt::AlignLeft | Qt::AlignVCenter, brandNames()[size_t(a.brand)]);
    p.drawText(QRectF(8, 6, W - 16, 18), Qt::AlignRight | Qt::AlignVCenter, a.code);
    f.setBold(false);
    f.setPixelSize(12);
    p.setFont(f);
    // A translucent white band keeps the bottom caption readable over the beam and body.
    p.fillRect(QRectF(0, H - 22, W, 22), QColor(255, 255, 255, 190));
    p.drawText(QRectF(8, H - 22, W - 16, 22), Qt::AlignLeft | Qt::AlignVCenter,
               familyNames()[size_t(a.family)] + QString("  %1 W  %2 K").arg(a.power).arg(a.cct));
}

QImage canvas(const QColor &tint)
{
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, Qt::white);
    // White at the top, fading to the tint at the bottom.
    g.setColorAt(1, tint);
    p.fillRect(img.rect(), g);
    return img;
}

} // namespace

QImage drawArticle(const Article &a)
{
    QImage img = canvas(brandTint(a));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = bodyColour(a);
    switch (a.family) {
    case 0: floodlight(p, a, body); break;
    case 1: highBay(p, a, body); break;
    case 2: batten(p, a, body, 240, 34); break;
    case 3: panel(p, a, body); break;
    case 4: streetLight(p, a, body); break;
    case 5: batten(p, a, body, 280, 14); break;
    case 6: trackSpot(p, a, body); break;
    // Family 7, and any other value, draws the emergency lamp.
    default: emergency(p, a, body); break;
    }
    labels(p, a);
    return img;
}

QImage drawNoImage()
{
    QImage img = canvas(QColor(220, 220, 220));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(105, 65, 110, 80), 10, 10); // a camera
    p.drawEllipse(QPointF(160, 105), 24, 24);
    p.drawRect(QRectF(130, 52, 30, 13));
    p.setPen(QPen(QColor(190, 60, 60), 7, Qt::SolidLine, Qt::RoundCap));
    // The red stroke crosses out the camera outline.
    p.drawLine(QPointF(95, 160), QPointF(225, 50));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(0, 175, W, 30), Qt::AlignCenter, QStringLiteral("Immagine non disponibile"));
    return img;
}
