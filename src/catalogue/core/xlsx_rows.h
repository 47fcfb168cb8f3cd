#pragma once
// The rows of a worksheet part, parsed one fragment at a time and put together
// in document order into a Sheet.
#include "catalogue/core/workbook.h"

#include <string>

namespace wb::xlsx {

// Excel's grid; anything addressed beyond it is no cell of the sheet.
constexpr uint32_t MaxRows = 1048576;
constexpr uint32_t MaxCols = 16384;

// Row number of a row without a usable position: the one after the previous row.
constexpr uint32_t FollowingRow = UINT32_MAX;
// Cell::text of an inline string: its index in the fragment's own texts.
constexpr uint32_t InlineText = 0x80000000u;

struct RowFragment {
    std::vector<SheetRow> rows;
    std::vector<RichText> inlineTexts;
    bool unordered = false; // a cell or row out of order, to be sorted at the end
    bool damaged = false;   // not well-formed XML
};

// Parses a fragment of <row> elements in place (the text is overwritten).
RowFragment parseRows(std::string &xml);

// Gathers fragments into one sheet whose texts start with the shared strings.
class SheetBuilder
{
public:
    explicit SheetBuilder(Sheet &sheet) : m_sheet(sheet) {}
    void add(RowFragment &&f);
    // Places the inline texts after the `shared` shared strings, drops what points
    // nowhere, orders rows and cells, and works out the used range.
    void finish(const std::vector<RichText> &shared);

private:
    Sheet &m_sheet;
    std::vector<RichText> m_inline;
    uint32_t m_lastRow = FollowingRow; // none yet
    bool m_unordered = false;
};

// ISO 8601 date, date-time or time → serial date (days since 1899-12-30).
bool isoToSerial(std::string_view s, double &serial);

} // namespace wb::xlsx
