/*
 * Computes where the main window's frame and client area go on a screen's free area: centred at
 * its designed size for a first opening, or at a remembered place. When the remembered frame does
 * not fit, the window moves onto the screen it overlaps most. Both paths lower the minimum to the
 * room left inside the frame. They also derive the client from the frame by removing the margins.
 */
#include "app/core/windowfit.h"

namespace placement {

WindowFit fitWindow(const QRect &available, const QMargins &frame, QSize designed, QSize designedMinimum)
{
    // At least 1x1, so a frame wider than the screen still leaves a positive room.
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    WindowFit fit;
    fit.minimum = designedMinimum.boundedTo(room);
    // Since the minimum is already at most the room, the client never exceeds the room: designed
    // 1200x800, room 1000x700 and minimum 800x600 give 1000x700.
    const QSize client = designed.boundedTo(room).expandedTo(fit.minimum);
    const QSize outer = client.grownBy(frame);
    // Integer halving: an odd leftover pixel goes to the right or bottom side.
    const QPoint corner(available.x() + (available.width() - outer.width()) / 2,
                        available.y() + (available.height() - outer.height()) / 2);
    fit.frame = QRect(corner, outer);
    fit.client = fit.frame.marginsRemoved(frame);
    return fit;
}

WindowFit rememberedFit(const QList<QRect> &available, const QMargins &frame, const QRect &client,
                        QSize designedMinimum)
{
    const QRect wanted = client.marginsAdded(frame);
    WindowFit fit{client, wanted, designedMinimum};
    if (available.isEmpty())
        return fit;
    QRect screen = available.first();
    // Starts at -1 so a screen with zero overlap can still be picked; the strict `>` keeps the
    // earlier screen on ties.
    qint64 overlap = -1;
    for (const QRect &a : available) {
        const QRect common = a.intersected(wanted);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > overlap) {
            overlap = area;
            screen = a;
        }
    }
    const QSize room = screen.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    fit.minimum = designedMinimum.boundedTo(room);
    if (screen.contains(wanted))
        return fit;
    const QSize outer = client.size().boundedTo(room).expandedTo(fit.minimum).grownBy(frame);
    // Moved only as far as needed: a frame sticking 100 pixels past the right edge shifts left by
    // 100.
    const int x = qBound(screen.left(), wanted.left(), screen.left() + screen.width() - outer.width());
    const int y = qBound(screen.top(), wanted.top(), screen.top() + screen.height() - outer.height());
    fit.frame = QRect(QPoint(x, y), outer);
    fit.client = fit.frame.marginsRemoved(frame);
    return fit;
}

} // namespace placement
