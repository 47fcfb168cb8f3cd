#pragma once
// The program's own title, shown by the main window and the photo viewer.
#include <QString>

extern const QString ProgramCaption; // "Quindora 64 bit - Keltrosa - v" and the version
