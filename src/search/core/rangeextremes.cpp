#include "search/core/rangeextremes.h"

#include "util/core/strfun.h"

#include <cmath>

namespace search {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Skips a run of digits from i; returns how many there were.
int digits(const QString &s, qsizetype &i)
{
    const qsizetype start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return int(i - start);
}

} // namespace

std::optional<double> readWholeNumber(const QString &text)
{
    const QString s = util::SubstStr(util::Trim(text), QStringLiteral(","), QStringLiteral("."));
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    int mantissa = digits(s, i);
    if (i < s.size() && s[i] == u'.') {
        ++i;
        mantissa += digits(s, i);
    }
    if (mantissa == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        if (digits(s, i) == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    // Too large for a double: not a number the range can use.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

RangeExtremes rangeExtremes(const QStringList &entries)
{
    RangeExtremes r;
    for (const QString &v : entries) {
        if (v == QStringLiteral("-"))
            continue;
        if (const std::optional<double> n = readWholeNumber(v)) {
            r.nMin = std::min(r.nMin, *n);
            r.nMax = std::max(r.nMax, *n);
        }
    }
    return r;
}

} // namespace search
