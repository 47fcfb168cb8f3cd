/*
 * Fills a MarkedTexts table. Each append writes a text's UTF-16 units at the end of the one
 * character block, then pushes the block's new length as the next offset, so text i spans offsets
 * i to i+1. extend() makes room for texts copied from 8-bit or little-endian bytes, or written in
 * place. Appending a whole table shifts its offsets onto this one. markAll marks texts in parallel
 * pieces and then joins the pieces in their order.
 */
#include "catalogue/core/markedtexts.h"

#include "catalogue/core/celltext.h"
#include "util/core/strfun.h"
#include "util/core/threadpool.h"

#include <QtEndian>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace wb {

bool MarkedTexts::blank(size_t i) const
{
    return util::Blank(at(i));
}

void MarkedTexts::append(QStringView s)
{
    // The test is written as a subtraction so that it cannot overflow itself: the block's size
    // plus the new text must fit in a 32-bit offset.
    if (size_t(s.size()) > std::numeric_limits<uint32_t>::max() - m_chars.size())
        throw std::length_error("a string table outgrows its block");
    m_chars.append(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
    m_offsets.push_back(uint32_t(m_chars.size()));
}

char16_t *MarkedTexts::extend(size_t n)
{
    if (n > std::numeric_limits<uint32_t>::max() - m_chars.size())
        throw std::length_error("a string table outgrows its block");
    const size_t at = m_chars.size();
    // Reserving at least double the capacity keeps a long series of extends from growing the block
    // a little at a time.
    if (at + n > m_chars.capacity()) // doubling, as append() grows
        m_chars.reserve(std::max(at + n, m_chars.capacity() * 2));
    m_chars.resizeForOverwrite(at + n);
    m_offsets.push_back(uint32_t(m_chars.size()));
    return m_chars.data() + at;
}

void MarkedTexts::appendLatin1(const uint8_t *chars, size_t n)
{
    std::copy(chars, chars + n, extend(n));
}

void MarkedTexts::appendUtf16Le(const uint8_t *chars, size_t n)
{
    qFromLittleEndian<char16_t>(chars, qsizetype(n), extend(n));
}

void MarkedTexts::append(const RichText &t)
{
    append(QStringView(markedText(t)));
}

void MarkedTexts::append(const MarkedTexts &other)
{
    if (other.m_chars.size() > std::numeric_limits<uint32_t>::max() - m_chars.size())
        throw std::length_error("a string table outgrows its block");
    const uint32_t base = uint32_t(m_chars.size());
    m_chars.append(other.m_chars.data(), other.m_chars.size());
    // Starts at 1 because the other table's first offset is its leading 0, which is already this
    // table's last offset once shifted by base.
    for (size_t i = 1; i < other.m_offsets.size(); ++i)
        m_offsets.push_back(base + other.m_offsets[i]);
}

void MarkedTexts::clear()
{
    m_chars.release();
    m_offsets.release();
    m_offsets.push_back(0);
}

MarkedTexts markAll(const std::vector<RichText> &texts)
{
    // Marked in pieces on the pool, then put together in order.
    constexpr size_t Piece = 16384;
    std::vector<MarkedTexts> pieces((texts.size() + Piece - 1) / Piece);
    util::threadPool().parallelFor(pieces.size(), [&](size_t p) {
        // Piece p covers texts p*16384 up to the end of the vector. Only the last piece can be
        // short, so each thread writes only its own table.
        for (size_t i = p * Piece; i < std::min(texts.size(), (p + 1) * Piece); ++i)
            pieces[p].append(texts[i]);
    }, 1);
    MarkedTexts out;
    for (MarkedTexts &piece : pieces) {
        out.append(piece);
        // Each piece gives its memory back as soon as it is joined, so the joined table and the
        // remaining pieces are all that is held.
        piece.clear();
    }
    return out;
}

} // namespace wb
