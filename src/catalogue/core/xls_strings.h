#pragma once
// BIFF8 strings: the shared-string table (SST) and the strings of LABEL and RSTRING cells.
// A string's characters may be split by a CONTINUE boundary, and each continuation starts
// with its own option byte, so a string can switch between 8-bit and 16-bit characters
// half way; its formatting runs and phonetic data may continue across records too.
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/workbook.h"
#include "catalogue/core/xls_records.h"

#include <vector>

namespace wb::xls {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The FONT records in file order. BIFF font numbers skip 4, so number n >= 5 is entry n - 1.
class FontTable
{
public:
    void add(FontStyle f) { m_fonts.push_back(f); }
    FontStyle style(uint16_t ifnt) const;
    size_t size() const { return m_fonts.size(); }

private:
    std::vector<FontStyle> m_fonts;
};

FontStyle parseFont(Bytes data);

// An XLUnicodeRichExtendedString (SST entries): 16-bit length, option byte, optional
// runs and phonetic data. False when the string runs past the record.
bool readRichString(Cursor &c, const FontTable &fonts, RichText &out);
// An XLUnicodeString (LABEL); `lengthBytes` 1 or 2.
bool readPlainString(Cursor &c, int lengthBytes, QString &out);
// RSTRING after its cell header: the string, then a 16-bit run count and its runs.
bool readRString(Cursor &c, const FontTable &fonts, RichText &out);

// The whole SST record with its CONTINUE records. The strings are read until the data
// ends, whatever count the record claims; Damaged when a string runs past the data,
// TooMany past `maxStrings` strings.
enum class SstResult { Ok, Damaged, TooMany };
SstResult readSst(const Record &rec, const FontTable &fonts, std::vector<RichText> &out, uint64_t maxStrings);
// The same strings as cells show them (markedText), in one block.
SstResult readSstMarked(const Record &rec, const FontTable &fonts, MarkedTexts &out, uint64_t maxStrings);

} // namespace wb::xls
