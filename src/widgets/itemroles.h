#pragma once
// Item data roles the shared views read beside Qt's own.
#include <Qt>

namespace widgets {
// A note drawn after an entry's text, dimmed, e.g. " (74)"; never part of the text.
inline constexpr int NoteRole = Qt::UserRole + 100;
// The text as stored, with its markers, for MarkedItemDelegate to format; DisplayRole
// holds it plain, for screen readers, copying and whatever cannot format.
inline constexpr int MarkedTextRole = Qt::UserRole + 101;
} // namespace widgets
