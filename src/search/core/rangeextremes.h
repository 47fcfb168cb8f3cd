#pragma once
// The smallest and largest numbers a parameter offers, as the range dialog
// proposes them (written as the cell texts write numbers, wb::numberText). Only
// entries that read completely as numbers count; a list with none leaves the
// starting extremes, so the dialog shows them as they are.
#include <QString>
#include <QStringList>
#include <optional>

namespace search {

struct RangeExtremes
{
    double nMin = 999999999;
    double nMax = -999999999;
};

// The whole text as a number: optional leading blanks, optional sign, digits with
// an optional fraction after ".", an optional exponent, and nothing after. A decimal
// comma is read as a point.
std::optional<double> readWholeNumber(const QString &text);

// Extremes of the entries that read completely as numbers; "-" is never one.
RangeExtremes rangeExtremes(const QStringList &entries);

} // namespace search
