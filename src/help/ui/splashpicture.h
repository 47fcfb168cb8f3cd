#pragma once
// The about window's picture, drawn by the program: a catalogue of article cards
// narrowed by a funnel down to the one that is looked for.
#include <QPixmap>

QPixmap splashPicture(const QSize &size);
