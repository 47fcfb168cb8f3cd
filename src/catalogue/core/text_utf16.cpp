#include "catalogue/core/text_utf16.h"

#include <algorithm>

namespace wb::text {

namespace {

// Bytes of the file converted at a time: even, so that no unit is cut.
constexpr size_t PartBytes = size_t(1) << 20;

void appendUtf8(util::PodBuffer<char> &out, char32_t cp)
{
    char b[4];
    size_t n;
    if (cp < 0x80) {
        b[0] = char(cp);
        n = 1;
    } else if (cp < 0x800) {
        b[0] = char(0xC0 | (cp >> 6));
        b[1] = char(0x80 | (cp & 0x3F));
        n = 2;
    } else if (cp < 0x10000) {
        b[0] = char(0xE0 | (cp >> 12));
        b[1] = char(0x80 | ((cp >> 6) & 0x3F));
        b[2] = char(0x80 | (cp & 0x3F));
        n = 3;
    } else {
        b[0] = char(0xF0 | (cp >> 18));
        b[1] = char(0x80 | ((cp >> 12) & 0x3F));
        b[2] = char(0x80 | ((cp >> 6) & 0x3F));
        b[3] = char(0x80 | (cp & 0x3F));
        n = 4;
    }
    out.append(b, n);
}

bool high(char16_t u)
{
    return u >= 0xD800 && u < 0xDC00;
}

bool low(char16_t u)
{
    return u >= 0xDC00 && u < 0xE000;
}

} // namespace

Utf16 utf16From(std::string_view head)
{
    // A look at the first few thousand characters is enough: catalogues are mostly
    // ASCII (codes, numbers, separators).
    const size_t pairs = std::min<size_t>(head.size(), 8192) / 2;
    size_t evenNuls = 0, oddNuls = 0;
    for (size_t i = 0; i < pairs; ++i) {
        evenNuls += head[2 * i] == '\0';
        oddNuls += head[2 * i + 1] == '\0';
    }
    // One side NUL in at least a quarter of the pairs, the other next to never.
    const auto oneSided = [pairs](size_t many, size_t few) { return many > 0 && many * 4 >= pairs && few * 16 <= many; };
    if (oneSided(oddNuls, evenNuls))
        return Utf16::LittleEndian;
    if (oneSided(evenNuls, oddNuls))
        return Utf16::BigEndian;
    return Utf16::No;
}

bool utf16ToUtf8(const WorkbookFile &file, uint64_t start, size_t size, Utf16 order, util::PodBuffer<char> &out)
{
    out.clear();
    // Mostly ASCII: about one byte for every two.
    out.reserve(size / 2 + 16);
    const bool le = order != Utf16::BigEndian;
    util::PodBuffer<unsigned char> part;
    part.resizeForOverwrite(std::min(size, PartBytes));
    char16_t pending = 0; // a high surrogate read last, waiting for its pair
    size_t done = 0;
    const size_t whole = size & ~size_t(1);
    while (done < whole) {
        const size_t n = std::min(whole - done, PartBytes);
        if (file.readAt(start + done, part.data(), n) != n)
            return false;
        done += n;
        for (size_t i = 0; i < n; i += 2) {
            const char16_t u = le ? char16_t(part[i] | part[i + 1] << 8) : char16_t(part[i] << 8 | part[i + 1]);
            if (pending) {
                if (low(u)) {
                    appendUtf8(out, 0x10000 + ((char32_t(pending) - 0xD800) << 10) + (char32_t(u) - 0xDC00));
                    pending = 0;
                    continue;
                }
                appendUtf8(out, 0xFFFD);
                pending = 0;
            }
            if (high(u))
                pending = u;
            else
                appendUtf8(out, low(u) ? char32_t(0xFFFD) : char32_t(u));
        }
    }
    if (pending)
        appendUtf8(out, 0xFFFD);
    return true;
}

} // namespace wb::text
