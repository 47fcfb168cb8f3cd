#include "catalogue/core/xls_strings.h"

#include <QtEndian>
#include <algorithm>

namespace wb::xls {

FontStyle FontTable::style(uint16_t ifnt) const
{
    if (ifnt == 4)
        return {};
    const size_t i = ifnt > 4 ? ifnt - 1u : ifnt;
    return i < m_fonts.size() ? m_fonts[i] : FontStyle{};
}

FontStyle parseFont(Bytes d)
{
    FontStyle f;
    if (d.size < 11)
        return f;
    const uint16_t grbit = le16(d.data + 2);
    const uint16_t weight = le16(d.data + 6);
    // Bit 0 is the bold flag of older writers; current ones give the weight.
    f.bold = weight >= 700 || (grbit & 0x0001);
    f.italic = grbit & 0x0002;
    f.underline = d.data[10] != 0;
    return f;
}

namespace {

void copyChars(const uint8_t *src, size_t n, bool wide, char16_t *dst)
{
    if (wide)
        qFromLittleEndian<char16_t>(src, qsizetype(n), dst);
    else
        std::copy(src, src + n, dst); // compressed: the high byte of each character is 0
}

// `cch` characters that start in the current segment with the given option flags. Each
// time the characters cross into the next segment that segment's first byte repeats the
// option byte, and only its 16-bit flag matters.
bool readChars(Cursor &c, uint32_t cch, bool wide, QString &out)
{
    const size_t width = wide ? 2 : 1;
    if (c.segmentLeft() >= cch * width) { // the usual case: the whole string in one piece
        out = wide ? QString(qsizetype(cch), Qt::Uninitialized)
                   : QString::fromLatin1(reinterpret_cast<const char *>(c.here()), qsizetype(cch));
        if (wide)
            copyChars(c.here(), cch, true, reinterpret_cast<char16_t *>(out.data()));
        c.advance(cch * width);
        return true;
    }
    out = QString(qsizetype(cch), Qt::Uninitialized);
    auto *dst = reinterpret_cast<char16_t *>(out.data());
    uint32_t got = 0;
    while (got < cch) {
        const size_t left = c.segmentLeft();
        if (left == 0) {
            if (!c.nextSegment())
                return false;
            if (c.segmentLeft() == 0)
                continue;
            wide = c.u8() & 0x01;
            continue;
        }
        const size_t w = wide ? 2 : 1;
        const size_t n = std::min<size_t>(left / w, cch - got);
        if (n == 0) { // a lone byte cannot hold a 16-bit character
            c.advance(left);
            continue;
        }
        copyChars(c.here(), n, wide, dst + got);
        c.advance(n * w);
        got += uint32_t(n);
    }
    return c.ok();
}

// Runs as pairs (character position, font number). A run that starts at or past the end
// formats nothing and is dropped (it would only add an empty marked part); runs going
// backwards are dropped too, so that whoever turns them into markers never goes back.
bool readRuns(Cursor &c, uint32_t count, const FontTable &fonts, RichText &out)
{
    out.runs.reserve(std::min<uint32_t>(count, 4096));
    const auto length = uint32_t(out.text.size());
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t ich = c.u16();
        const uint16_t ifnt = c.u16();
        if (!c.ok())
            return false;
        if (ich >= length || (!out.runs.empty() && ich < out.runs.back().start))
            continue;
        const FontStyle f = fonts.style(ifnt);
        out.runs.push_back(Run{ich, f.bold, f.italic, f.underline});
    }
    return true;
}

} // namespace

namespace {

// The header of an XLUnicodeRichExtendedString.
struct RichHeader {
    uint16_t cch = 0;
    uint8_t flags = 0;
    uint32_t runs = 0;
    int32_t ext = 0;
    bool wide() const { return flags & 0x01; }
};

bool readRichHeader(Cursor &c, RichHeader &h)
{
    h.cch = c.u16();
    h.flags = c.u8();
    h.runs = (h.flags & 0x08) ? c.u16() : 0;
    h.ext = (h.flags & 0x04) ? int32_t(c.u32()) : 0;
    return c.ok() && h.ext >= 0;
}

// The rest of the string after its header.
bool readRichBody(Cursor &c, const RichHeader &h, const FontTable &fonts, RichText &out)
{
    if (!readChars(c, h.cch, h.wide(), out.text))
        return false;
    out.runs.clear();
    if (h.runs && !readRuns(c, h.runs, fonts, out))
        return false;
    c.skip(uint32_t(h.ext));
    return c.ok();
}

// Whether `n` characters hold a line break or a tab, which marking replaces.
bool holdsControls(const uint8_t *p, size_t n, bool wide)
{
    if (!wide)
        return std::any_of(p, p + n, [](uint8_t b) { return b == '\n' || b == '\r' || b == '\t'; });
    for (size_t i = 0; i < n; ++i)
        if (p[2 * i + 1] == 0 && (p[2 * i] == '\n' || p[2 * i] == '\r' || p[2 * i] == '\t'))
            return true;
    return false;
}

} // namespace

bool readRichString(Cursor &c, const FontTable &fonts, RichText &out)
{
    RichHeader h;
    return readRichHeader(c, h) && readRichBody(c, h, fonts, out);
}

bool readPlainString(Cursor &c, int lengthBytes, QString &out)
{
    const uint16_t cch = lengthBytes == 1 ? c.u8() : c.u16();
    const uint8_t flags = c.u8();
    return c.ok() && readChars(c, cch, flags & 0x01, out);
}

bool readRString(Cursor &c, const FontTable &fonts, RichText &out)
{
    if (!readPlainString(c, 2, out.text))
        return false;
    out.runs.clear();
    const uint16_t runs = c.u16();
    return c.ok() && readRuns(c, runs, fonts, out);
}

SstResult readSst(const Record &rec, const FontTable &fonts, std::vector<RichText> &out, uint64_t maxStrings)
{
    out.clear();
    Cursor c(rec);
    c.u32();
    const uint32_t unique = c.u32(); // a hint only: the strings present are what counts
    if (!c.ok())
        return SstResult::Damaged;
    size_t bytes = 0;
    for (const Bytes &s : rec.segments)
        bytes += s.size;
    // Every string takes at least three bytes, whatever the record claims.
    out.reserve(size_t(std::min<uint64_t>({unique, bytes / 3, maxStrings})));
    while (!c.atEnd()) {
        if (out.size() >= maxStrings)
            return SstResult::TooMany;
        out.emplace_back();
        if (!readRichString(c, fonts, out.back())) {
            out.pop_back();
            return SstResult::Damaged;
        }
    }
    return SstResult::Ok;
}

SstResult readSstMarked(const Record &rec, const FontTable &fonts, MarkedTexts &out, uint64_t maxStrings)
{
    out.clear();
    Cursor c(rec);
    c.u32();
    const uint32_t unique = c.u32(); // a hint only, as above
    if (!c.ok())
        return SstResult::Damaged;
    size_t bytes = 0;
    for (const Bytes &s : rec.segments)
        bytes += s.size;
    out.reserve(size_t(std::min<uint64_t>({unique, bytes / 3, maxStrings})), bytes);
    RichText rich;
    for (uint64_t strings = 0; !c.atEnd(); ++strings) {
        if (strings >= maxStrings)
            return SstResult::TooMany;
        RichHeader h;
        if (!readRichHeader(c, h))
            return SstResult::Damaged;
        const size_t width = h.wide() ? 2 : 1;
        // Most strings: plain, in one piece, nothing to mark; copied straight in.
        if (h.runs == 0 && c.segmentLeft() >= h.cch * width && !holdsControls(c.here(), h.cch, h.wide())) {
            if (h.wide())
                out.appendUtf16Le(c.here(), h.cch);
            else
                out.appendLatin1(c.here(), h.cch);
            c.advance(h.cch * width);
            c.skip(uint32_t(h.ext));
            if (!c.ok())
                return SstResult::Damaged;
            continue;
        }
        if (!readRichBody(c, h, fonts, rich))
            return SstResult::Damaged;
        out.append(rich);
    }
    return SstResult::Ok;
}

} // namespace wb::xls
