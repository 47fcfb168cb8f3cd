#include "catalogue/core/text_layout.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "catalogue/core/celltext.h"
#include "util/core/utf8sequence.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace wb::text {

namespace {

constexpr char Candidates[] = {'\t', ';', ',', '|'};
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
    // Each candidate by how many lines it splits into its most usual number of fields
    // (a stray character in one text splits one line, a separator nearly all); then
    // by that number of fields.
    int best = -1;
    size_t bestLines = 0, bestFields = 0;
    for (size_t k = 0; k < Kinds; ++k) {
        std::vector<size_t> counts;
        for (const auto &l : lines)
            if (l[k] > 0)
                counts.push_back(l[k]);
        std::sort(counts.begin(), counts.end());
        size_t usual = 0, most = 0;
        for (size_t i = 0; i < counts.size();) {
            size_t j = i;
            while (j < counts.size() && counts[j] == counts[i])
                ++j;
            if (j - i >= most) {
                most = j - i;
                usual = counts[i];
            }
            i = j;
        }
        if (most > bestLines || (most == bestLines && most > 0 && usual > bestFields)) {
            best = int(k);
            bestLines = most;
            bestFields = usual;
        }
    }
    // Fewer than half the lines split alike: one column.
    return best >= 0 && 2 * bestLines >= lines.size() ? Candidates[best] : '\t';
}

namespace {

using util::utf8SequenceAt;

constexpr uint64_t HighBits = 0x8080808080808080ull;

// Whether a well-formed sequence of more than one byte starts at `p`, within `end`.
bool wellFormedAt(const unsigned char *p, const unsigned char *end)
{
    const size_t n = utf8SequenceAt(p, end);
    return n != 0 && n != std::string_view::npos;
}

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
        const size_t n = utf8SequenceAt(p, end);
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
        const size_t n = utf8SequenceAt(p, end);
        if (n == 0 || n == std::string_view::npos) {
            t.utf8 = false;
            ++t.strays;
            ++p;
        } else {
            ++t.sequences;
            p += n;
        }
    }
    return t;
}

Encoding encodingOf(size_t sequences, size_t strays)
{
    if (strays == 0)
        return Encoding::Utf8;
    // A Windows-1252 text has a byte pair UTF-8 would take only by chance (an
    // accented capital before a curly quote); a UTF-8 text holding more stray bytes
    // than characters is no UTF-8 text. Either way a stray byte reads as Windows-1252.
    return sequences * 8 > strays ? Encoding::Utf8Strays : Encoding::Windows1252;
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
            } else if (p == end || *p != u'\n') {
                // A CR of its own is a line break (the old Macintosh's line ends); only
                // the CR of a CRLF goes.
                *o++ = ReturnChar;
            }
        } else if (encoding == Encoding::Windows1252
                   || (encoding == Encoding::Utf8Strays && !wellFormedAt(p - 1, end))) {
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
