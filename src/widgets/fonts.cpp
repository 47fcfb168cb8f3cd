/*
 * Uses Tahoma when the font database lists it, otherwise the system's general font, then applies
 * the pixel size and weight.
 */
#include "widgets/fonts.h"

#include <QFontDatabase>

namespace fonts {
QFont tahoma(int pixels, bool bold)
{
    QFont f = QFontDatabase::hasFamily(QStringLiteral("Tahoma")) ? QFont(QStringLiteral("Tahoma"))
                                                                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
} // namespace fonts
