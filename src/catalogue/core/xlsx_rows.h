#pragma once
// The rows of a worksheet part, parsed one fragment at a time and put together
// in document order into a Sheet.
#include "catalogue/core/workbook.h"
#include "catalogue/core/xlsx_split.h"

#include <functional>
#include <string>

namespace wb::xlsx {

// Excel's grid; anything addressed beyond it is no cell of the sheet.
constexpr uint32_t MaxRows = 1048576;
constexpr uint32_t MaxCols = 16384;

// Row number of a row without a usable position: the one after the previous row.
constexpr uint32_t FollowingRow = UINT32_MAX;
// Cell::text of an inline string: its index in the fragment's own texts.
constexpr uint32_t InlineText = 0x80000000u;
// Column of a cell without a position at the start of a fragment that continues a
// row: counted from here, and placed after the row's earlier cells when merged.
constexpr uint32_t RelativeColumn = 0x40000000u;

struct RowFragment {
    std::vector<SheetRow> rows;
    std::vector<RichText> inlineTexts;
    bool continues = false; // rows[0] is the rest of the previous fragment's last row
    uint32_t nextColumn = 0; // where a cell without a position would go after the last row
    bool unordered = false; // a cell or row out of order, to be sorted at the end
    bool damaged = false;   // not well-formed XML
    bool pastLastColumn = false; // a cell with a value right of the grid's last column
    uint64_t through = 0;   // the fragment's Fragment::through
};

// Parses a fragment of <row> elements in place (the text is overwritten).
RowFragment parseRows(Fragment &fragment);

// Gives the rows of the fragments, taken in document order, their final numbers: a
// continued row is the previous fragment's last one, with its cells after the ones
// that fragment held; a row without a position follows the one before.
class RowPlacer
{
public:
    // Hands every row of `f` that holds cells and lies in the grid to `place`, in
    // order; its inline texts become InlineText | (inlineBase + their index in `f`).
    void add(RowFragment &f, uint32_t inlineBase, const std::function<void(SheetRow &&)> &place);
    // A row came before one already placed, or cells out of order within a fragment.
    bool unordered() const { return m_unordered; }
    // Cells with a value were left out below the grid's last row or right of its last
    // column: the sheet is read, but not all of it, and the reader says so.
    bool pastLastRow() const { return m_pastLastRow; }
    bool pastLastColumn() const { return m_pastLastColumn; }

private:
    uint32_t m_lastRow = FollowingRow; // none yet
    uint32_t m_nextColumn = 0;         // of the last row, for a fragment that continues it
    bool m_unordered = false;
    bool m_pastLastRow = false;
    bool m_pastLastColumn = false;
};

// Gathers fragments into one sheet whose texts start with the shared strings.
class SheetBuilder
{
public:
    explicit SheetBuilder(Sheet &sheet) : m_sheet(sheet) {}
    void add(RowFragment &&f);
    // Places the inline texts after the `shared` shared strings, drops what points
    // nowhere, orders rows and cells, and works out the used range.
    void finish(std::vector<RichText> &&shared);

private:
    // Puts a row after the others, into the last one when it has the same number.
    void place(SheetRow &&r);

    Sheet &m_sheet;
    RowPlacer m_placer;
    std::vector<RichText> m_inline;
    bool m_unordered = false;
};

// ISO 8601 date, date-time or time → serial date (days since 1899-12-30).
bool isoToSerial(std::string_view s, double &serial);

} // namespace wb::xlsx
