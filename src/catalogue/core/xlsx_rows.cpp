/*
 * Turns fragments of sheet XML into rows of cells and stitches them into one sheet. parseRows
 * parses one fragment in place, and readRow and readCell decode each row and cell. Inline text is
 * kept in the fragment's own list, and its indices are tagged with InlineText. RowPlacer::add
 * takes fragments in document order: it numbers rows that have no number, joins a row continued
 * from the previous fragment, and rebases inline indices past the texts already seen.
 * SheetBuilder::finish then takes the shared string table once, moves inline text after it, drops
 * cells that point past it, sorts only when something came out of order, and sets the sheet's
 * size.
 */
#include "catalogue/core/xlsx_rows.h"

#include "catalogue/core/xlsx_split.h"
#include "catalogue/core/xlsx_xml.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace wb::xlsx {

namespace {

// "B12": column letters then row digits, either part may be missing; 1-based.
void parseRef(const char *s, uint32_t &col, uint32_t &row)
{
    // Letters count in base 26 with A = 1, so "B12" gives col 2 and row 12, and "AA" gives col 27.
    col = row = 0;
    int letters = 0;
    for (; *s >= 'A' && *s <= 'Z'; ++s, ++letters)
        col = col * 26 + uint32_t(*s - 'A' + 1);
    // Four or more letters mark the cell as past the last column; the wrapped value is never used.
    if (letters > 3)
        col = MaxCols + 1;
    int digits = 0;
    for (; *s >= '0' && *s <= '9'; ++s, ++digits)
        if (digits < 8)
            row = row * 10 + uint32_t(*s - '0');
    // Only the first eight digits are accumulated, so row never overflows. Eight or more digits
    // mean past the last row. Any trailing character, such as lowercase letters, resets row to 0,
    // which counts as missing.
    if (digits >= 8 || *s)
        row = (digits >= 8) ? MaxRows + 1 : 0;
}

bool parseIndex(const char *s, uint32_t &out)
{
    while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n')
        ++s;
    const char *e = s + std::strlen(s);
    while (e > s && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r' || e[-1] == '\n'))
        --e;
    // The whole trimmed text must be consumed, so "12a", "-1", an empty string or a value beyond
    // uint32_t all fail.
    const auto r = std::from_chars(s, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

bool parseNumber(const char *s, double &out)
{
    while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n')
        ++s;
    const char *e = s + std::strlen(s);
    while (e > s && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r' || e[-1] == '\n'))
        --e;
    // from_chars rejects a leading '+', so one is skipped here. isfinite then refuses infinities
    // and NaN.
    if (s < e && *s == '+')
        ++s;
    const auto r = std::from_chars(s, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

bool is(const char *a, const char *b)
{
    return std::strcmp(a, b) == 0;
}

// False for a cell that holds nothing (no value, no formula).
bool readCell(const pugi::xml_node &c, const char *type, Cell &cell, std::vector<RichText> &texts)
{
    pugi::xml_node v, inl;
    // A formula child ends the scan at once: the cell is reported as Formula, and any cached value
    // is ignored.
    for (pugi::xml_node k = c.first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element)
            continue;
        const char *name = localName(k.name());
        if (is(name, "f")) {
            cell.kind = CellKind::Formula;
            return true;
        }
        if (is(name, "v"))
            v = k;
        else if (is(name, "is"))
            inl = k;
    }
    // Inline text is taken for t="inlineStr" or no type. Its index carries the InlineText tag so
    // that finish can tell it from a shared-string index, and a fragment refuses more texts once
    // the tag bit would be reached.
    if (inl && (is(type, "inlineStr") || !*type)) {
        if (texts.size() >= InlineText)
            return false;
        cell.kind = CellKind::Text;
        cell.text = InlineText | uint32_t(texts.size());
        texts.push_back(richText(inl));
        return true;
    }
    if (!v)
        return false;
    const char *val = v.child_value();
    if (is(type, "s")) {
        // A shared-string index must stay below the tag bit, or the cell is treated as holding
        // nothing.
        if (!parseIndex(val, cell.text) || cell.text >= InlineText)
            return false;
        cell.kind = CellKind::Text;
    } else if (is(type, "b")) {
        cell.kind = CellKind::Bool;
        cell.number = is(val, "1") || is(val, "true");
    } else if (is(type, "e")) {
        cell.kind = CellKind::Error;
    } else if (is(type, "d") && isoToSerial(val, cell.number)) {
        cell.kind = CellKind::DateTime;
    } else if (is(type, "str") || is(type, "d") || is(type, "inlineStr")) {
        if (texts.size() >= InlineText)
            return false;
        cell.kind = CellKind::Text;
        cell.text = InlineText | uint32_t(texts.size());
        texts.push_back(RichText{decodedText(val), {}});
    } else {
        // Any other type, including none, is read as a number, and unparsable text becomes an
        // Error cell.
        cell.kind = parseNumber(val, cell.number) ? CellKind::Number : CellKind::Error;
    }
    return true;
}

// `continued`: the row began in the previous fragment, so a cell without a position
// at its start goes after cells this fragment does not know.
void readRow(const pugi::xml_node &row, RowFragment &out, bool continued)
{
    SheetRow sr;
    uint32_t n = 0, unused = 0;
    // r is 1-based. A missing or bad r gives 0, and the row becomes FollowingRow for
    // RowPlacer::add to number.
    parseRef(attr(row, "r"), unused, n);
    bool positioned = n >= 1;
    sr.row = positioned ? n - 1 : FollowingRow;
    // Sized once: a row grown cell by cell holds a third more than it needs.
    size_t cells = 0;
    // All children are counted, including whitespace and non-cell nodes, so the reserve can only
    // overshoot.
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling())
        ++cells;
    sr.cells.reserve(cells);
    // In a continued row, unpositioned cells count from RelativeColumn. placeAfter later turns
    // these into real columns once the previous fragment's next column is known.
    uint32_t next = continued ? RelativeColumn : 0;
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !isNamed(c, "c"))
            continue;
        const char *ref = "", *type = "";
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
            const char *name = localName(a.name());
            if (is(name, "r"))
                ref = a.value();
            else if (is(name, "t"))
                type = a.value();
        }
        // A cell without r follows the previous one: after a cell in B (col 1), next is 2, which
        // is C.
        uint32_t col = next;
        if (*ref) {
            uint32_t rc = 0, rr = 0;
            parseRef(ref, rc, rr);
            if (rc >= 1)
                col = rc - 1;
            // An unnumbered row takes its number from the first of its cells whose r names a row.
            if (!positioned && rr >= 1) {
                sr.row = rr - 1;
                positioned = true;
            }
        }
        // Relative columns count as in range while their offset from RelativeColumn stays below
        // MaxCols.
        if (col >= MaxCols && (col < RelativeColumn || col - RelativeColumn >= MaxCols)) {
            // Left out, but not without a word when it holds something.
            Cell dropped;
            std::vector<RichText> unused;
            out.pastLastColumn = out.pastLastColumn || readCell(c, type, dropped, unused);
            continue;
        }
        // next advances even when readCell then finds the cell empty, so an empty cell still takes
        // its column.
        next = col + 1;
        Cell cell;
        if (!readCell(c, type, cell, out.inlineTexts))
            continue;
        // Cells that are not strictly ascending set unordered, so that finish sorts them.
        if (!sr.cells.empty() && col <= sr.cells.back().col)
            out.unordered = true;
        sr.cells.push_back(SheetCell{col, cell});
    }
    // Kept even without cells: a row without a position still counts for the next one.
    out.rows.push_back(std::move(sr));
    // This stays at or past RelativeColumn when a continued row never named a column;
    // RowPlacer::add resolves it.
    out.nextColumn = next;
}

int digits(std::string_view s, size_t at, size_t n)
{
    if (at + n > s.size())
        return -1;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

bool parseTime(std::string_view s, double &fraction)
{
    const int h = digits(s, 0, 2), m = digits(s, 3, 2);
    // Accepts "HH:MM" with optional ":SS.fff"; hour 24 is allowed, and seconds must be below 61.
    // "12:30:00" gives 45000 / 86400, about 0.5208.
    if (h < 0 || m < 0 || s.size() < 5 || s[2] != ':' || h > 24 || m > 59)
        return false;
    double sec = 0;
    size_t end = 5;
    if (s.size() > 5 && s[5] == ':') {
        end = 6;
        while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || s[end] == '.'))
            ++end;
        // An empty seconds field fails from_chars, so "12:30:" is rejected.
        const auto r = std::from_chars(s.data() + 6, s.data() + end, sec);
        if (r.ec != std::errc() || r.ptr != s.data() + end || sec >= 61)
            return false;
    }
    // A zone suffix (Z, +01:00) is ignored: the sheet shows wall-clock time.
    if (end < s.size() && s[end] != 'Z' && s[end] != '+' && s[end] != '-')
        return false;
    fraction = (h * 3600.0 + m * 60.0 + sec) / 86400.0;
    return true;
}

} // namespace

bool isoToSerial(std::string_view s, double &serial)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
        s.remove_suffix(1);
    double fraction = 0;
    // A value with ':' as its third character is a time alone, and the serial is just the day
    // fraction.
    if (s.size() >= 5 && s[2] == ':')
        return parseTime(s, serial);
    const int y = digits(s, 0, 4), mo = digits(s, 5, 2), d = digits(s, 8, 2);
    // digits at offset 8 already proved the length is at least 10, so reading s[4] and s[7] stays
    // in range.
    if (y < 0 || mo < 0 || d < 0 || s[4] != '-' || s[7] != '-')
        return false;
    const QDate date(y, mo, d);
    if (!date.isValid())
        return false;
    if (s.size() > 10) {
        if ((s[10] != 'T' && s[10] != ' ') || !parseTime(s.substr(11), fraction))
            return false;
    }
    // Days are counted from 1899-12-30, so the next day gives 1 and noon on it gives 1.5.
    serial = double(QDate(1899, 12, 30).daysTo(date)) + fraction;
    return true;
}

RowFragment parseRows(Fragment &fragment)
{
    RowFragment out;
    out.continues = fragment.continues;
    out.through = fragment.through;
    pugi::xml_document doc;
    // Parsing in place lets the parser overwrite fragment.xml, so the fragment's text is not
    // usable afterwards.
    const pugi::xml_parse_result res = doc.load_buffer_inplace(fragment.xml.data(), fragment.xml.size(),
                                                               ParseFlags, pugi::encoding_utf8);
    if (!res) {
        // An unparsable fragment yields no rows, only the damaged flag.
        out.damaged = true;
        return out;
    }
    bool first = true;
    for (pugi::xml_node row = doc.first_child(); row; row = row.next_sibling())
        if (row.type() == pugi::node_element && isNamed(row, "row")) {
            // Only the first row of a continued fragment is the continuation.
            readRow(row, out, first && fragment.continues);
            first = false;
        }
    return out;
}

namespace {
// Ascending columns, the later of two cells in one place winning.
void orderCells(std::vector<SheetCell> &cells)
{
    // The stable sort keeps file order among equal columns, so the loop below keeps the one
    // written last.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const SheetCell &a, const SheetCell &b) { return a.col < b.col; });
    std::vector<SheetCell> out;
    out.reserve(cells.size());
    for (const SheetCell &c : cells) {
        if (!out.empty() && out.back().col == c.col)
            out.back() = c;
        else
            out.push_back(c);
    }
    cells = std::move(out);
}

// Columns counted on from `next` for the cells of a continued row that had no position;
// true when some of them fall past the grid's last column and are left out.
bool placeAfter(std::vector<SheetCell> &cells, uint32_t next)
{
    for (SheetCell &c : cells)
        if (c.col >= RelativeColumn) {
            // The offset is added to next: with next 5 and a relative offset of 2, the cell goes
            // to column 7. Columns at or past MaxCols are clamped and then erased.
            const uint64_t col = uint64_t(next) + (c.col - RelativeColumn);
            c.col = col < MaxCols ? uint32_t(col) : MaxCols;
        }
    return std::erase_if(cells, [](const SheetCell &c) { return c.col >= MaxCols; }) > 0;
}

void orderRows(std::vector<SheetRow> &rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SheetRow &a, const SheetRow &b) { return a.row < b.row; });
    std::vector<SheetRow> out;
    // Rows sharing a number are joined by appending cells in file order; orderCells then lets the
    // later cell win.
    for (SheetRow &r : rows) {
        if (!out.empty() && out.back().row == r.row)
            out.back().cells.insert(out.back().cells.end(), r.cells.begin(), r.cells.end());
        else
            out.push_back(std::move(r));
    }
    for (SheetRow &r : out)
        orderCells(r.cells);
    rows = std::move(out);
}
} // namespace

void RowPlacer::add(RowFragment &f, uint32_t inlineBase, const std::function<void(SheetRow &&)> &place)
{
    const uint32_t base = inlineBase;
    const uint32_t nextBefore = m_nextColumn;
    for (size_t i = 0; i < f.rows.size(); ++i) {
        SheetRow &r = f.rows[i];
        // The first row of a continued fragment takes the previous row's number. Its relative
        // columns are placed after nextBefore, the next column left by the previous fragment.
        if (i == 0 && f.continues && m_lastRow != FollowingRow) {
            r.row = m_lastRow; // the same row, whatever its copied start tag says
            m_pastLastColumn = placeAfter(r.cells, nextBefore) || m_pastLastColumn;
        } else if (r.row == FollowingRow) {
            // An unnumbered row follows the last one, or is row 0 first. It is clamped at MaxRows,
            // where it then counts as past the last row.
            r.row = m_lastRow == FollowingRow ? 0 : std::min(m_lastRow + 1, MaxRows);
        } else if (m_lastRow != FollowingRow && r.row < m_lastRow) {
            m_unordered = true;
        }
        // This is updated before the empty check, so a row without cells still counts for the next
        // unnumbered row.
        m_lastRow = r.row;
        if (r.cells.empty())
            continue;
        if (r.row >= MaxRows) {
            m_pastLastRow = true;
            continue;
        }
        for (SheetCell &c : r.cells)
            if (c.cell.kind == CellKind::Text && (c.cell.text & InlineText)) {
                // base is the number of inline texts from earlier fragments: with base 10, local
                // index 3 becomes 13. A value reaching the tag bit empties the cell, and finish
                // erases it.
                const uint64_t at = uint64_t(base) + (c.cell.text & ~InlineText);
                c.cell.text = at < InlineText ? InlineText | uint32_t(at) : 0;
                if (at >= InlineText)
                    c.cell.kind = CellKind::Empty;
            }
        place(std::move(r));
    }
    // A fragment that is all one continued row leaves its next column relative to the last.
    if (f.continues && f.rows.size() == 1 && f.nextColumn >= RelativeColumn)
        m_nextColumn = uint32_t(std::min<uint64_t>(uint64_t(nextBefore) + (f.nextColumn - RelativeColumn), MaxCols));
    else
        m_nextColumn = std::min(f.nextColumn, MaxCols);
    m_unordered = m_unordered || f.unordered;
    m_pastLastColumn = m_pastLastColumn || f.pastLastColumn;
}

void SheetBuilder::add(RowFragment &&f)
{
    // The base is taken before this fragment's texts are appended, so this order is required.
    m_placer.add(f, uint32_t(m_inline.size()), [this](SheetRow &&r) { place(std::move(r)); });
    std::move(f.inlineTexts.begin(), f.inlineTexts.end(), std::back_inserter(m_inline));
}

void SheetBuilder::place(SheetRow &&r)
{
    // Only a row equal to the last one placed is joined here; non-adjacent repeats are merged by
    // orderRows in finish.
    if (m_sheet.rows.empty() || m_sheet.rows.back().row != r.row) {
        m_sheet.rows.push_back(std::move(r));
        return;
    }
    // One row in several pieces (a long row cut, or the same row written twice): its
    // cells together, in file order. A row can hold MaxCols cells; one that keeps
    // naming the same places is folded as it grows, so it never holds many more.
    std::vector<SheetCell> &cells = m_sheet.rows.back().cells;
    if (!cells.empty() && !r.cells.empty() && r.cells.front().col <= cells.back().col)
        m_unordered = true;
    cells.insert(cells.end(), r.cells.begin(), r.cells.end());
    // Past twice MaxCols, the duplicates are folded so that a row naming the same places over and
    // over stays bounded.
    if (cells.size() > 2 * size_t(MaxCols))
        orderCells(cells);
}

void SheetBuilder::finish(std::vector<RichText> &&shared)
{
    // Inline texts go after the shared ones: with 100 shared strings, inline index 3 becomes 103.
    const uint32_t n = uint32_t(std::min<size_t>(shared.size(), InlineText));
    for (SheetRow &r : m_sheet.rows) {
        for (SheetCell &c : r.cells) {
            if (c.cell.kind != CellKind::Text)
                continue;
            if (c.cell.text & InlineText)
                c.cell.text = n + (c.cell.text & ~InlineText);
            else if (c.cell.text >= n)
                c.cell.kind = CellKind::Empty; // points past the string table
        }
        // This removes cells emptied here or in RowPlacer::add for pointing past their text list.
        std::erase_if(r.cells, [](const SheetCell &c) { return c.cell.kind == CellKind::Empty; });
    }
    // Sorting happens only when some row or cell came out of order.
    if (m_unordered || m_placer.unordered())
        orderRows(m_sheet.rows);
    // Rows without cells were kept only for numbering; dropping them here lets colCount read
    // back() safely.
    std::erase_if(m_sheet.rows, [](const SheetRow &r) { return r.cells.empty(); });

    m_sheet.texts = std::move(shared);
    // resize can only shrink the table, since n is at most its size.
    m_sheet.texts.resize(n);
    m_sheet.texts.reserve(n + m_inline.size());
    std::move(m_inline.begin(), m_inline.end(), std::back_inserter(m_sheet.texts));
    m_inline.clear();

    m_sheet.pastLastRow = m_placer.pastLastRow();
    m_sheet.pastLastColumn = m_placer.pastLastColumn();
    // Rows are ascending by this point, so the last row gives the count.
    m_sheet.rowCount = m_sheet.rows.empty() ? 0 : int(m_sheet.rows.back().row) + 1;
    m_sheet.colCount = 0;
    for (const SheetRow &r : m_sheet.rows)
        m_sheet.colCount = std::max(m_sheet.colCount, int(r.cells.back().col) + 1);
}

} // namespace wb::xlsx
