#pragma once
// Where the main window opens: its designed size where the screen has room for it,
// else as much as the screen's free area holds, the whole frame inside and centred.
#include <QMargins>
#include <QRect>
#include <QList>
#include <QSize>

namespace placement {

struct WindowFit
{
    QRect client;   // the window's client area, in screen coordinates
    QRect frame;    // the same with its frame
    QSize minimum;  // the client's minimum size on this screen
};

// `available`: the screen's free area (task bars left out); `frame`: the window
// frame's margins, empty while the window system has not told them. The designed
// minimum is lowered where the screen cannot hold it, never raised.
WindowFit fitWindow(const QRect &available, const QMargins &frame, QSize designed, QSize designedMinimum);

// The place the user left the window in (`client`), as the screens now are: kept where
// one screen's free area holds the whole frame; else on the screen it overlaps most (the
// first, when it overlaps none: its monitor is gone), as large as that screen holds
// and moved in as little as needed. Empty `available`: the client as it is.
WindowFit rememberedFit(const QList<QRect> &available, const QMargins &frame, const QRect &client,
                        QSize designedMinimum);

} // namespace placement
