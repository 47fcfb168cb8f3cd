#pragma once
// The rows of an OpenDocument spreadsheet's content, parsed a fragment at a time
// (fragments are cut between rows, or between the cells of a long row) and put
// together in document order: the tables, their rows and cells, each with how many
// times it repeats. Texts carry their bold, italic and underlined spans as marks.
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/workbook.h"
#include "catalogue/core/xlsx_split.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace wb::ods {

// Font of a text style: Bold | Italic | Underline.
enum : uint8_t { Bold = 1, Italic = 2, Underline = 4 };
using TextStyles = std::unordered_map<std::string, uint8_t>;

// The text styles among the automatic styles of `xml` (the start of the content).
TextStyles parseTextStyles(std::string_view xml);

struct RepeatedCell {
    uint32_t col = 0;    // from the start of its row (of its piece, for a continued row)
    uint32_t repeat = 1; // to the right
    Cell cell;           // a text's Cell::text indexes the fragment's texts
};

struct PieceRow {
    uint32_t repeat = 1;                // downwards
    uint32_t width = 0;                 // columns it spans, empty cells included
    std::vector<RepeatedCell> cells;    // non-empty only
    bool pastLastColumn = false;        // a cell with a value was left out there
};

struct Event {
    enum Kind : uint8_t { TableStart, TableEnd, Row } kind = Row;
    uint32_t index = 0; // into names or rows
};

struct OdsFragment {
    std::vector<Event> events;
    std::vector<std::string> names; // of the tables started
    std::vector<PieceRow> rows;
    MarkedTexts texts;
    bool continues = false; // the first row goes on with the previous fragment's last
    bool damaged = false;
    uint64_t through = 0;
};

OdsFragment parseFragment(xlsx::Fragment &fragment, const TextStyles &styles);

// "PT12H30M00S" (with days "P1DT...") as a fraction of a day.
bool durationToDays(std::string_view s, double &days);

} // namespace wb::ods
