/*
 * Reads a number from the front of a cell text by copying its digits into a plain ASCII buffer
 * that std::from_chars parses. readNumber takes blanks, a sign, and the leading digits. It then
 * reads either dot-grouped thousands (found by groupedEnd) with a comma fraction, or one decimal
 * separator and an exponent. The sign is applied after parsing, and the returned end lets
 * readWholeNumber refuse any non-blank tail.
 */
#include "search/core/numberreading.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace search {

namespace {

bool isDigit(QStringView s, qsizetype i)
{
    // Indexes out of range read as no digit, so callers may look past either end of the text.
    return i >= 0 && i < s.size() && s[i] >= u'0' && s[i] <= u'9';
}

bool isBlank(QChar c)
{
    // Every code unit up to the space counts, control characters included.
    return c.unicode() <= 32;
}

// Thousands grouped by dots from `from`, where 1 to 3 digits (not a lone leading 0)
// end at `at`: where the grouped digits end, or -1 when the dots are not read as
// thousands.
qsizetype groupedEnd(QStringView s, qsizetype from, qsizetype at, bool commaDecimal)
{
    // Example "1.234,5" with from 0: lead is 1, one group ends at 5, and a comma with a digit
    // follows, so 5 is returned. "1.234" alone returns 5 only when commaDecimal.
    const qsizetype lead = at - from;
    if (lead < 1 || lead > 3 || s[from] == u'0')
        return -1;
    int groups = 0;
    qsizetype j = at;
    // A group is a dot and exactly three digits; a fourth digit ends the run, so "1.2345" has no
    // group.
    while (j < s.size() && s[j] == u'.' && isDigit(s, j + 1) && isDigit(s, j + 2) && isDigit(s, j + 3)
           && !isDigit(s, j + 4)) {
        j += 4;
        ++groups;
    }
    if (groups == 0)
        return -1;
    const bool thenComma = j + 1 < s.size() && s[j] == u',' && isDigit(s, j + 1);
    // One dot alone is a decimal point where decimals are written with one.
    const bool unambiguous = groups >= 2 || thenComma || (commaDecimal && (j >= s.size() || s[j] != u'.'));
    return unambiguous ? j : -1;
}

} // namespace

bool decimalCommaLocale()
{
    return QLocale().decimalPoint() == QStringLiteral(",");
}

std::optional<ReadNumber> readNumber(QStringView s, bool commaDecimal)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && isBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    std::string buf;
    const auto digits = [&] {
        qsizetype count = 0;
        for (; isDigit(s, i); ++i, ++count)
            buf.push_back(char(s[i].unicode()));
        return count;
    };
    const qsizetype from = i;
    qsizetype mantissa = digits();
    // On the grouped path no exponent is read: the dots are dropped and a following comma becomes
    // the decimal point.
    const qsizetype grouped = groupedEnd(s, from, i, commaDecimal);
    if (grouped >= 0) {
        for (; i < grouped; ++i)
            if (s[i] != u'.')
                buf.push_back(char(s[i].unicode()));
        if (i < n && s[i] == u',') {
            buf.push_back('.');
            ++i;
            digits();
        }
    } else {
        if (i < n && (s[i] == u'.' || s[i] == u',')) {
            const qsizetype point = i;
            buf.push_back('.');
            ++i;
            const qsizetype fraction = digits();
            // A separator with no digit on either side is no part of a number.
            if (fraction == 0 && mantissa == 0)
                i = point;
            mantissa += fraction;
        }
        // A lone "." or "," leaves no digit, so nothing is read. "12." keeps the dot within end,
        // but the trailing dot is removed before parsing.
        if (mantissa == 0)
            return std::nullopt;
        if (i < n && (s[i] == u'e' || s[i] == u'E')) {
            const size_t keep = buf.size();
            const qsizetype at = i;
            buf.push_back('e');
            ++i;
            if (i < n && (s[i] == u'+' || s[i] == u'-')) {
                buf.push_back(char(s[i].unicode()));
                ++i;
            }
            // An "e" without digits, as in "5em" or "3e+", is no exponent: buf and end go back to
            // before it, so "5em" reads 5 ending at 1.
            if (digits() == 0) {
                buf.resize(keep);
                i = at;
            }
        }
    }
    if (!buf.empty() && buf.back() == '.')
        buf.pop_back();
    double v = 0;
    const auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    // On overflow from_chars leaves v untouched. A negative exponent is taken as underflow to 0,
    // anything else as infinity, so "1e999" reads +infinity.
    if (res.ec == std::errc::result_out_of_range)
        v = buf.find("e-") != std::string::npos ? 0.0 : std::numeric_limits<double>::infinity();
    return ReadNumber{negative ? -v : v, i};
}

std::optional<double> leadingNumber(QStringView text, bool commaDecimal)
{
    const std::optional<ReadNumber> r = readNumber(text, commaDecimal);
    return r ? std::optional(r->value) : std::nullopt;
}

std::optional<double> leadingNumber(QStringView text)
{
    return leadingNumber(text, decimalCommaLocale());
}

std::optional<double> readWholeNumber(QStringView text, bool commaDecimal)
{
    const std::optional<ReadNumber> r = readNumber(text, commaDecimal);
    // Infinity from an overlong text is refused here, unlike in leadingNumber.
    if (!r || !std::isfinite(r->value))
        return std::nullopt;
    for (qsizetype i = r->end; i < text.size(); ++i)
        if (!isBlank(text[i]))
            return std::nullopt;
    return r->value;
}

std::optional<double> readWholeNumber(QStringView text)
{
    return readWholeNumber(text, decimalCommaLocale());
}

} // namespace search
