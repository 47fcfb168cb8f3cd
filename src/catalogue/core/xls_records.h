#pragma once
// BIFF8 records: a reader over the "Workbook" stream that hands out one logical record
// at a time, with the CONTINUE records that follow it attached as further segments.
// Every length is checked against the stream before anything is read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace wb::xls {

namespace rt {
constexpr uint16_t Formula = 0x0006, Eof = 0x000A, FilePass = 0x002F, Font = 0x0031,
                   Continue = 0x003C, Window1 = 0x003D, BoundSheet = 0x0085, MulRk = 0x00BD,
                   MulBlank = 0x00BE, RString = 0x00D6, Sst = 0x00FC, LabelSst = 0x00FD,
                   Dimensions = 0x0200, Blank = 0x0201, Number = 0x0203, Label = 0x0204, BoolErr = 0x0205,
                   String = 0x0207, Rk = 0x027E, Bof = 0x0809;
}

struct Bytes {
    const uint8_t *data = nullptr;
    size_t size = 0;
};

inline uint16_t le16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t le32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline double leDouble(const uint8_t *p)
{
    const uint64_t bits = uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

struct Record {
    uint16_t type = 0;
    size_t offset = 0;            // of the record header in the stream
    std::vector<Bytes> segments;  // [0] = the record's own data, then each CONTINUE's
    Bytes data() const { return segments.empty() ? Bytes{} : segments.front(); }
};

class RecordReader
{
public:
    RecordReader(Bytes stream, size_t offset) : m_stream(stream), m_pos(offset) {}
    // The next record, or false at the end of the stream or on damage (see truncated()).
    // Inline: it runs once per cell record.
    bool next(Record &rec)
    {
        rec.segments.clear();
        uint16_t type, len;
        if (!header(m_pos, type, len) || m_stream.size - m_pos - 4 < len) {
            m_truncated = m_pos < m_stream.size;
            return false;
        }
        rec.type = type;
        rec.offset = m_pos;
        rec.segments.push_back({m_stream.data + m_pos + 4, len});
        m_pos += 4 + size_t(len);
        if (header(m_pos, type, len) && type == rt::Continue)
            attachContinues(rec);
        return true;
    }
    // True when the stream ended inside a record header or a record ran past the stream.
    bool truncated() const { return m_truncated; }

private:
    bool header(size_t pos, uint16_t &type, uint16_t &len) const
    {
        if (pos > m_stream.size || m_stream.size - pos < 4)
            return false;
        type = le16(m_stream.data + pos);
        len = le16(m_stream.data + pos + 2);
        return true;
    }
    void attachContinues(Record &rec);

    Bytes m_stream;
    size_t m_pos;
    bool m_truncated = false;
};

// Reads across the segments of one record. A read that runs past the last segment
// fails and leaves the cursor failed; callers check ok() once after a group of reads.
class Cursor
{
public:
    explicit Cursor(const Record &rec, size_t skip = 0);
    bool ok() const { return m_ok; }
    bool atEnd() const;
    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    void skip(uint64_t n);
    // Bytes left in the current segment (possibly 0 at its end), and a step to the start
    // of the next one (false when there is none).
    size_t segmentLeft() const { return m_seg < m_segs.size() ? m_segs[m_seg].size - m_pos : 0; }
    const uint8_t *here() const { return m_segs[m_seg].data + m_pos; }
    void advance(size_t n) { m_pos += n; }
    bool nextSegment();
    void fail() { m_ok = false; }

private:
    void nextSegmentOrFail();

    const std::vector<Bytes> &m_segs;
    size_t m_seg = 0;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace wb::xls
