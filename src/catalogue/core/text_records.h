#pragma once
// Cuts the records of a text catalogue into fields, as RFC 4180 quotes them: a
// field in double quotes may hold the separator, line breaks and doubled quotes;
// a quote inside an unquoted field is an ordinary character. Records end at LF,
// CRLF or a lone CR outside quotes. A quote left open runs to the end of the text.
#include <bit>
#include <deque>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace wb::text {

// The first separator or line break in t[i, n), or n: sixteen bytes at a time where
// the processor has SSE2 (a field is mostly shorter than that).
inline size_t fieldEnd(const char *t, size_t i, size_t n, char sep)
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

class RecordReader
{
public:
    RecordReader(std::string_view text, char separator) : m_text(text), m_sep(separator) {}

    // Hands each field of the next record to `field(column, bytes)`, in order; false
    // at the end of the text. A field that held doubled quotes is given without them,
    // in storage of the reader's own that lasts until the next call.
    template <typename Field>
    bool next(Field &&field);
    // Bytes of the text read so far.
    size_t position() const { return m_pos; }

private:
    // The quoted field whose opening quote is at `i`: its bytes, and where reading goes on.
    std::string_view quoted(size_t &i);

    std::string_view m_text;
    char m_sep;
    size_t m_pos = 0;
    std::deque<std::string> m_unquoted; // a deque: growing it moves no string a field points into
    size_t m_unquotedUsed = 0;
};

template <typename Field>
bool RecordReader::next(Field &&field)
{
    m_unquotedUsed = 0;
    const size_t n = m_text.size();
    if (m_pos >= n)
        return false;
    const char *t = m_text.data();
    size_t i = m_pos;
    for (size_t column = 0;; ++column) {
        if (i < n && t[i] == '"') {
            field(column, quoted(i));
            // Anything between the closing quote and the separator belongs to the field
            // in no reading that keeps its quotes: it is dropped.
            i = fieldEnd(t, i, n, m_sep);
        } else {
            const size_t from = i;
            i = fieldEnd(t, i, n, m_sep);
            field(column, std::string_view(t + from, i - from));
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
