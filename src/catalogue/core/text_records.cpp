#include "catalogue/core/text_records.h"

namespace wb::text {

namespace {

// The first quote in t[i, n), or n: sixteen bytes at a time where the processor has
// SSE2, without a call (a quoted field is mostly shorter than that).
size_t quoteAt(const char *t, size_t i, size_t n)
{
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"');
    for (; n - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote))))
            return i + size_t(std::countr_zero(mask));
    }
#endif
    while (i < n && t[i] != '"')
        ++i;
    return i;
}

} // namespace

std::string_view RecordReader::quoted(size_t &i)
{
    // Up to the quote that is not doubled.
    const size_t n = m_text.size();
    const char *t = m_text.data();
    size_t from = ++i;
    std::string *joined = nullptr;
    for (;;) {
        const size_t at = quoteAt(t, i, n);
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
        i = at < n ? at + 1 : n;
        if (!joined)
            return std::string_view(t + from, at - from);
        joined->append(t + from, at - from);
        return *joined;
    }
}

} // namespace wb::text
