#pragma once
// Roles the program's item models give beyond Qt's own.
#include <Qt>

namespace widgets {
inline constexpr int NoteRole = Qt::UserRole + 100;
}
