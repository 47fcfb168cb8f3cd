#pragma once
// Fonts named for the original platform: Tahoma where installed, else the
// default sans-serif at the same pixel size.
#include <QFont>

namespace fonts {
QFont tahoma(int pixels, bool bold = false);
} // namespace fonts
