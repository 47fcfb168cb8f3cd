#include "catalogue/core/text_layout.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "catalogue/core/celltext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace wb::text {

namespace {

constexpr char Candidates[] = {'\t', ';', ','};
constexpr size_t Kinds = sizeof Candidates;
// Lines looked at for the separator: enough to tell a title row from a stray
// comma in a text, few enough that a huge file is not scanned for it.
constexpr size_t HeadLines = 20;

// The characters Windows-1252 puts at 0x80-0x9F; the rest of its range is Latin-1.
// The five codes it leaves undefined keep their own value, as Windows does.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char detectSeparator(std::string_view head)
{
    std::vector<std::array<size_t, Kinds>> lines;
    std::array<size_t, Kinds> count{};
    bool quoted = false, any = false;
    for (size_t i = 0; i < head.size() && lines.size() < HeadLines; ++i) {
        const char c = head[i];
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            if (any)
                lines.push_back(count);
            count = {};
            any = false;
        } else if (!quoted) {
            any = any || (c != ' ');
            for (size_t k = 0; k < Kinds; ++k)
                count[k] += c == Candidates[k];
        }
    }
    if (any && lines.size() < HeadLines)
        lines.push_back(count);
    if (lines.empty())
        return '\t';
    // Consistent candidates first, by how many fields they make; then any by total.
    int best = -1;
    size_t bestCount = 0;
    for (size_t k = 0; k < Kinds; ++k) {
        const size_t first = lines.front()[k];
        bool same = first > 0;
        for (const auto &l : lines)
            same = same && l[k] == first;
        if (same && first > bestCount) {
            best = int(k);
            bestCount = first;
        }
    }
    if (best >= 0)
        return Candidates[best];
    for (size_t k = 0; k < Kinds; ++k) {
        size_t total = 0;
        for (const auto &l : lines)
            total += l[k];
        if (total > bestCount) {
            best = int(k);
            bestCount = total;
        }
    }
    return best >= 0 ? Candidates[best] : '\t';
}

namespace {

// The length of the well-formed UTF-8 sequence at `p` (its first byte not ASCII):
// 0 when it is not well-formed, and npos when it is cut by `end`.
size_t sequenceAt(const unsigned char *p, const unsigned char *end)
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

constexpr uint64_t HighBits = 0x8080808080808080ull;

} // namespace

bool validUtf8(std::string_view s, bool mayContinue)
{
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    const auto *end = p + s.size();
    while (p < end) {
        // Eight ASCII bytes at a time: most of a catalogue.
        if (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (!(w & HighBits)) {
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const size_t n = sequenceAt(p, end);
        if (n == std::string_view::npos)
            return mayContinue;
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

namespace {

// Counts quotes and line breaks in a run of ASCII bytes, sixteen at a time where the
// processor has SSE2, eight at a time otherwise.
void countAscii(const unsigned char *p, size_t n, Tally &t)
{
    size_t i = 0;
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    while (n - i >= 16) {
        // Each byte of an accumulator counts up to 255 blocks before it is summed.
        __m128i q = zero, l = zero, r = zero;
        const size_t blocks = std::min<size_t>((n - i) / 16, 255);
        for (size_t b = 0; b < blocks; ++b, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            q = _mm_sub_epi8(q, _mm_cmpeq_epi8(v, quote));
            l = _mm_sub_epi8(l, _mm_cmpeq_epi8(v, lf));
            r = _mm_sub_epi8(r, _mm_cmpeq_epi8(v, cr));
        }
        const auto sum = [&](__m128i a) {
            const __m128i s = _mm_sad_epu8(a, zero);
            return size_t(_mm_cvtsi128_si64(s)) + size_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(s, s)));
        };
        t.quotes += sum(q);
        t.lineFeeds += sum(l);
        t.returns += sum(r);
    }
#endif
    for (; i < n; ++i) {
        t.quotes += p[i] == '"';
        t.lineFeeds += p[i] == '\n';
        t.returns += p[i] == '\r';
    }
}

} // namespace

Tally tally(std::string_view s)
{
    Tally t;
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    const auto *end = p + s.size();
    while (p < end) {
        // The ASCII run from here, found as validUtf8 finds it, then counted at once.
        const unsigned char *run = p;
        while (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (w & HighBits)
                break;
            p += 8;
        }
        while (p < end && *p < 0x80)
            ++p;
        countAscii(run, size_t(p - run), t);
        if (p == end)
            break;
        // No byte of a longer sequence is a quote or a line break.
        const size_t n = t.utf8 ? sequenceAt(p, end) : 1;
        if (n == 0 || n == std::string_view::npos) {
            t.utf8 = false;
            ++p;
        } else {
            p += n;
        }
    }
    return t;
}

void appendDecoded(std::u16string &out, std::string_view bytes, Encoding encoding, bool marked)
{
    // No byte gives more than one UTF-16 unit (a four-byte character gives two), so
    // the units are written in place and the text cut to what was written.
    const size_t start = out.size();
    out.resize(start + bytes.size());
    out.resize(start + decodeInto(out.data() + start, bytes, encoding, marked));
}

size_t decodeInto(char16_t *out, std::string_view bytes, Encoding encoding, bool marked)
{
    char16_t *o = out;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned c = *p++;
        if (c < 0x80) {
            if (!marked || c > u'\r') {
                *o++ = char16_t(c);
            } else if (c == u'\n') {
                *o++ = ReturnChar;
            } else if (c == u'\t') {
                *o++ = TabChar;
            } else if (c != u'\r') {
                *o++ = char16_t(c);
            }
        } else if (encoding == Encoding::Windows1252) {
            *o++ = c < 0xA0 ? Cp1252High[c - 0x80] : char16_t(c);
        } else {
            // Well-formed by now: checked before decoding.
            const size_t n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            if (size_t(end - p) < n)
                break;
            uint32_t cp = c & (0x3Fu >> n);
            for (size_t i = 0; i < n; ++i)
                cp = (cp << 6) | (p[i] & 0x3Fu);
            p += n;
            if (cp >= 0x10000) {
                cp -= 0x10000;
                *o++ = char16_t(0xD800 + (cp >> 10));
                *o++ = char16_t(0xDC00 + (cp & 0x3FF));
            } else {
                *o++ = char16_t(cp);
            }
        }
    }
    return size_t(o - out);
}

} // namespace wb::text
