/*
 * Serves byte ranges of a text catalogue's body, either as views into memory or as bytes read from
 * the file into the caller's buffer.
 */
#include "catalogue/core/text_source.h"

#include <algorithm>

namespace wb::text {

bool Source::read(size_t from, size_t n, util::PodBuffer<char> &buffer, std::string_view &out) const
{
    from = std::min(from, m_size);
    // After the clamp above, from is at most m_size, so the subtraction cannot wrap; a range
    // starting past the end yields zero bytes.
    n = std::min(n, m_size - from);
    if (!m_inFile) {
        out = m_memory.substr(from, n);
        return true;
    }
    buffer.resizeForOverwrite(n);
    const size_t got = m_file.readAt(m_start + from, buffer.data(), n);
    out = std::string_view(buffer.data(), got);
    return got == n;
}

} // namespace wb::text
