/*
 * Maps a layout index to its field and picks the working layout set from the display mode.
 */
#include "settings/core/settings.h"

int &LayoutSet::at(int i)
{
    switch (i) {
    case 0: return xStart;
    case 1: return yStart;
    case 2: return xGap;
    case 3: return yGap;
    case 4: return yStep;
    // Any other index lands on ItemWidth.
    default: return ItemWidth;
    }
}

int LayoutSet::at(int i) const
{
    return const_cast<LayoutSet *>(this)->at(i);
}

void Settings::chooseWorkingSet()
{
    Working = DisplayMode == ::Affiancato ? TwinAffiancato : TwinSovrapposto;
}
