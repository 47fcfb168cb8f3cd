#include "catalogue/core/text_records.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace wb::text {

namespace {

// The first separator or line break in t[i, n), or n: sixteen bytes at a time where
// the processor has SSE2 (a field is mostly shorter than that).
size_t fieldEnd(const char *t, size_t i, size_t n, char sep)
{
#ifdef __SSE2__
    const __m128i s = _mm_set1_epi8(sep), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; n - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, s), _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(hit)))
            return i + size_t(std::countr_zero(mask));
    }
#endif
    while (i < n && t[i] != sep && t[i] != '\n' && t[i] != '\r')
        ++i;
    return i;
}

} // namespace

bool RecordReader::next(std::vector<std::string_view> &fields)
{
    fields.clear();
    m_unquotedUsed = 0;
    const size_t n = m_text.size();
    if (m_pos >= n)
        return false;
    const char *t = m_text.data();
    size_t i = m_pos;
    for (;;) {
        if (i < n && t[i] == '"') {
            // Quoted: up to the quote that is not doubled.
            size_t from = ++i;
            std::string *joined = nullptr;
            for (;;) {
                const void *q = std::memchr(t + i, '"', n - i);
                const size_t at = q ? size_t(static_cast<const char *>(q) - t) : n;
                if (at + 1 < n && t[at + 1] == '"') {
                    if (!joined) {
                        if (m_unquotedUsed == m_unquoted.size())
                            m_unquoted.emplace_back();
                        joined = &m_unquoted[m_unquotedUsed++];
                        joined->clear();
                    }
                    joined->append(t + from, at + 1 - from);
                    i = from = at + 2;
                    continue;
                }
                if (joined) {
                    joined->append(t + from, at - from);
                    fields.emplace_back(*joined);
                } else {
                    fields.emplace_back(t + from, at - from);
                }
                i = at < n ? at + 1 : n;
                break;
            }
            // Anything between the closing quote and the separator belongs to the field
            // in no reading that keeps its quotes: it is dropped.
            i = fieldEnd(t, i, n, m_sep);
        } else {
            const size_t from = i;
            i = fieldEnd(t, i, n, m_sep);
            fields.emplace_back(t + from, i - from);
        }
        if (i < n && t[i] == m_sep) {
            ++i;
            continue;
        }
        // The record's end: LF, CRLF or a lone CR.
        if (i < n && t[i] == '\r')
            ++i;
        else if (i < n && t[i] == '\n')
            ++i;
        if (i < n && t[i] == '\n' && t[i - 1] == '\r')
            ++i;
        break;
    }
    m_pos = i;
    return true;
}

} // namespace wb::text
