/*
 * Folds each entry that reads wholly as a finite number into the extremes, skipping "-"; texts
 * such as "12 mm" are ignored.
 */
#include "search/core/rangeextremes.h"

#include <algorithm>

namespace search {

RangeExtremes rangeExtremes(const QStringList &entries)
{
    RangeExtremes r;
    const bool commaDecimal = decimalCommaLocale();
    for (const QString &v : entries) {
        if (v == QStringLiteral("-"))
            continue;
        if (const std::optional<double> n = readWholeNumber(v, commaDecimal)) {
            r.nMin = std::min(r.nMin, *n);
            r.nMax = std::max(r.nMax, *n);
        }
    }
    return r;
}

} // namespace search
