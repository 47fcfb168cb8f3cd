#pragma once
// Opens a window at its designed size where its screen has room for it, else as
// large as the screen's free area allows, the whole frame on the screen, centred.
#include <QRect>
#include <QSize>

class QWidget;

// Places `window` now, with its frame as far as it is known, and once more when it
// is first shown on the screen, if the frame the window system gave it then sticks out.
// `remembered`: the client area the user left the window with, when not empty; it is
// kept where the screens still hold it, else brought back onto one.
void placeOnScreen(QWidget *window, QSize designed, QSize designedMinimum, const QRect &remembered = {});
