#pragma once
// How the search reads a number written in a catalogue cell or typed as a bound: the
// one reading behind the range test, the range dialog's extremes and the order of the
// offered values. A decimal comma or point, an optional exponent; and the thousands
// as an Italian catalogue writes them where that cannot mean anything else: "1.234,5"
// (a dot, then a comma), "1.234.567" (several dots, each before three digits), and,
// where the user's locale writes decimals with a comma, "1.000" too.
#include <QStringView>

#include <optional>

namespace search {

// Whether the user's locale writes decimals with a comma (QLocale's default).
bool decimalCommaLocale();

struct ReadNumber
{
    double value = 0;  // +-infinity when too large for a double
    qsizetype end = 0; // just after what was read
};

// The number at the start of `text`, after blanks and an optional sign; none when no
// digit leads. "12 mm" reads 12, "2,5" 2.5, ",5" 0.5, "1.234,5" 1234.5.
std::optional<ReadNumber> readNumber(QStringView text, bool commaDecimal);

// The leading number, or none: how a range reads its cells.
std::optional<double> leadingNumber(QStringView text, bool commaDecimal);
std::optional<double> leadingNumber(QStringView text);
// The whole text, blanks around it aside, as a finite number, or none.
std::optional<double> readWholeNumber(QStringView text, bool commaDecimal);
std::optional<double> readWholeNumber(QStringView text);

} // namespace search
