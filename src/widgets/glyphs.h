#pragma once
// The pictures of the tool bar and of the small buttons, drawn by the program so
// that they look the same everywhere and need no image files.
#include <QIcon>
#include <QPixmap>

namespace glyphs {
QIcon load();      // "Lettura": an open folder
QIcon reload();    // "Ripristina": a circular arrow
QIcon compare();   // "Confronto": two columns side by side
QIcon photo();     // "Foto": a camera
QIcon left();      // "Prec."
QIcon right();     // "Succ."
QIcon back();      // "Ritorno"
QIcon undo();      // "Indietro": an arrow that turns back to the left
QIcon search();    // the quick-search buttons: a magnifying glass
QIcon list();      // tablet button, list face: a triangle over lines
QIcon clear();     // tablet button, clear face: a cross
QPixmap logo(int w, int h);
} // namespace glyphs
