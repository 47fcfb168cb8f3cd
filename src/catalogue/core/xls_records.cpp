#include "catalogue/core/xls_records.h"

#include <algorithm>

namespace wb::xls {

// The CONTINUE records that follow belong to the record before them. A CONTINUE that
// runs past the stream is left for the next call, which reports the truncation.
void RecordReader::attachContinues(Record &rec)
{
    uint16_t type, len;
    while (header(m_pos, type, len) && type == rt::Continue && m_stream.size - m_pos - 4 >= len) {
        rec.segments.push_back({m_stream.data + m_pos + 4, len});
        m_pos += 4 + size_t(len);
    }
}

Cursor::Cursor(const Record &rec, size_t skipBytes) : m_segs(rec.segments)
{
    skip(skipBytes);
}

bool Cursor::atEnd() const
{
    for (size_t s = m_seg; s < m_segs.size(); ++s)
        if ((s == m_seg ? m_segs[s].size - m_pos : m_segs[s].size) > 0)
            return false;
    return true;
}

// Raw reads run on into the next segment; only string characters care where a
// segment starts (see xls_strings.cpp).
uint8_t Cursor::u8()
{
    while (m_ok && m_seg < m_segs.size() && m_pos >= m_segs[m_seg].size)
        nextSegmentOrFail();
    if (!m_ok)
        return 0;
    return m_segs[m_seg].data[m_pos++];
}

void Cursor::nextSegmentOrFail()
{
    if (!nextSegment())
        m_ok = false;
}

uint16_t Cursor::u16()
{
    if (m_ok && segmentLeft() >= 2) {
        const uint16_t v = le16(here());
        m_pos += 2;
        return v;
    }
    const uint8_t lo = u8();
    return uint16_t(lo | u8() << 8);
}

uint32_t Cursor::u32()
{
    const uint32_t lo = u16();
    return lo | uint32_t(u16()) << 16;
}

void Cursor::skip(uint64_t n)
{
    while (n > 0 && m_ok) {
        if (segmentLeft() == 0) {
            nextSegmentOrFail();
            continue;
        }
        const size_t step = size_t(std::min<uint64_t>(n, segmentLeft()));
        m_pos += step;
        n -= step;
    }
}

bool Cursor::nextSegment()
{
    if (m_seg + 1 >= m_segs.size())
        return false;
    ++m_seg;
    m_pos = 0;
    return true;
}

} // namespace wb::xls
