#include "catalogue/core/text_records.h"

namespace wb::text {

std::string_view RecordReader::quoted(size_t &i)
{
    // Up to the quote that is not doubled.
    const size_t n = m_text.size();
    const char *t = m_text.data();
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
        i = at < n ? at + 1 : n;
        if (!joined)
            return std::string_view(t + from, at - from);
        joined->append(t + from, at - from);
        return *joined;
    }
}

} // namespace wb::text
