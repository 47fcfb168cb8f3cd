#pragma once
// The smallest and largest numbers a parameter offers, as the range dialog
// proposes them (written as the cell texts write numbers, wb::numberText). Only
// entries that read completely as numbers count; a list with none leaves the
// starting extremes, so the dialog shows them as they are.
#include "search/core/numberreading.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace search {

struct RangeExtremes
{
    double nMin = 999999999;
    double nMax = -999999999;
};

// Extremes of the entries that read completely as numbers; "-" is never one.
RangeExtremes rangeExtremes(const QStringList &entries);

} // namespace search
