#pragma once
// The one check of a UTF-8 sequence that the readers and the file names share.
#include <cstddef>
#include <string_view>

namespace util {

// The length of the well-formed UTF-8 sequence at `p` (its first byte not ASCII): 0
// when it is not well-formed (overlong forms and surrogates included), and npos when
// it is cut by `end`.
inline size_t utf8SequenceAt(const unsigned char *p, const unsigned char *end)
{
    const unsigned c = *p;
    size_t n;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 2;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 3;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    for (size_t i = 1; i <= n; ++i) {
        if (p + i >= end)
            return std::string_view::npos;
        const unsigned b = p[i];
        if (b < (i == 1 ? lo : 0x80u) || b > (i == 1 ? hi : 0xBFu))
            return 0;
    }
    return n + 1;
}

} // namespace util
