#pragma once
// A string table as cells show it (markedText), the texts one after the other in one
// block: a table of a million strings costs its characters and four bytes each,
// where a QString and a run list per string cost several times that.
#include "catalogue/core/workbook.h"
#include "util/core/podbuffer.h"

#include <QStringView>

#include <cstdint>

namespace wb {

class MarkedTexts
{
public:
    MarkedTexts() { m_offsets.push_back(0); }
    MarkedTexts(const MarkedTexts &) = default;
    MarkedTexts &operator=(const MarkedTexts &) = default;
    // The table moved from is left empty, not without its first offset.
    MarkedTexts(MarkedTexts &&o) noexcept : m_chars(std::move(o.m_chars)), m_offsets(std::move(o.m_offsets))
    {
        o.m_offsets.push_back(0);
    }
    MarkedTexts &operator=(MarkedTexts &&o) noexcept
    {
        if (this != &o) {
            m_chars = std::move(o.m_chars);
            m_offsets = std::move(o.m_offsets);
            o.m_offsets.push_back(0);
        }
        return *this;
    }

    size_t size() const { return m_offsets.size() - 1; }
    // UTF-16 units of all the texts.
    size_t unitCount() const { return m_chars.size(); }
    QStringView at(size_t i) const
    {
        return QStringView(m_chars.data() + m_offsets[i], qsizetype(m_offsets[i + 1] - m_offsets[i]));
    }
    // True when the text, trimmed, is empty.
    bool blank(size_t i) const;

    // Throws std::length_error when the texts would outgrow the block's 32-bit offsets.
    void append(QStringView s);
    void append(const RichText &t);
    void append(const MarkedTexts &other);
    // A text stored as it is, from 8-bit characters (each the low byte of its UTF-16
    // unit) or from UTF-16 in little-endian order.
    void appendLatin1(const uint8_t *chars, size_t n);
    // A text of at most `most` units written in place by `write(char16_t *)`, which
    // returns how many it wrote.
    template <typename Write>
    void appendWritten(size_t most, Write &&write)
    {
        char16_t *at = extend(most);
        const size_t from = size_t(at - m_chars.data());
        m_chars.resizeForOverwrite(from + write(at));
        m_offsets.back() = uint32_t(m_chars.size());
    }
    void appendUtf16Le(const uint8_t *chars, size_t n);
    // Room for about `texts` texts of `chars` characters in all.
    void reserve(size_t texts, size_t chars)
    {
        m_offsets.reserve(texts + 1);
        m_chars.reserve(chars);
    }
    void clear();
    // Empties the table but keeps its memory, for a table filled again and again.
    void reuse()
    {
        m_chars.clear();
        m_offsets.clear();
        m_offsets.push_back(0);
    }

private:
    // Room for one more text of `n` characters, at the end: where its characters go.
    char16_t *extend(size_t n);

    util::PodBuffer<char16_t> m_chars;
    util::PodBuffer<uint32_t> m_offsets;
};

// The texts of `texts`, marked, on the process's thread pool.
MarkedTexts markAll(const std::vector<RichText> &texts);

} // namespace wb
