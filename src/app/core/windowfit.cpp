#include "app/core/windowfit.h"

namespace placement {

WindowFit fitWindow(const QRect &available, const QMargins &frame, QSize designed, QSize designedMinimum)
{
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    WindowFit fit;
    fit.minimum = designedMinimum.boundedTo(room);
    const QSize client = designed.boundedTo(room).expandedTo(fit.minimum);
    const QSize outer = client.grownBy(frame);
    const QPoint corner(available.x() + (available.width() - outer.width()) / 2,
                        available.y() + (available.height() - outer.height()) / 2);
    fit.frame = QRect(corner, outer);
    fit.client = fit.frame.marginsRemoved(frame);
    return fit;
}

} // namespace placement
