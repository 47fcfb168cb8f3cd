/*
 * Parses one fragment of an OpenDocument content.xml into an OdsFragment. The result holds
 * table-start, row and table-end events, the table names, rows whose cells are runs of equal
 * repeated cells, and the cells' texts in a MarkedTexts table. FragmentParser walks the Scanner's
 * tokens. A cell's attributes choose its kind: formula, number, date or time as a day count,
 * boolean, or text. cellText gathers the cell's paragraphs and spans into a TextBuilder.
 * parseTextStyles is run beforehand on the automatic styles, so that a span's style name maps to
 * bold, italic and underline flags. A damaged scan or a length_error marks the fragment damaged
 * instead of throwing.
 */
#include "catalogue/core/ods_rows.h"

#include "catalogue/core/celltext.h"
#include "catalogue/core/ods_xml.h"
#include "catalogue/core/text_layout.h"
#include "catalogue/core/xlsx_rows.h"

#include <charconv>
#include <cmath>

namespace wb::ods {

namespace {

// Repeat counts are capped at the grid: no more is ever placed.
uint32_t repeatOf(std::string_view attrs, std::string_view name)
{
    std::string_view v;
    if (!attribute(attrs, name, v))
        return 1;
    uint64_t n = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // A count too large for 64 bits is taken as the cap, not as the default of 1.
    if (r.ec == std::errc::result_out_of_range)
        return xlsx::MaxRows;
    // Text that is not a number, and a count of zero, both mean a single row or cell. Characters
    // after the digits are ignored, because from_chars stops there.
    if (r.ec != std::errc() || n == 0)
        return 1;
    return uint32_t(std::min<uint64_t>(n, xlsx::MaxRows));
}

bool parseNumber(std::string_view s, double &out)
{
    // from_chars accepts neither leading blanks nor a plus sign. Anything else left after the
    // number fails the parse, and so does an infinity or NaN.
    while (!s.empty() && (s.front() == ' ' || s.front() == '+'))
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// One cell's text as it is gathered: UTF-16 and its runs.
struct TextBuilder {
    std::u16string text;
    std::vector<Run> runs;
    // Paragraphs started so far. Each one after the first begins with a line break.
    int paragraphs = 0;

    void font(uint8_t f)
    {
        const Run r{uint32_t(text.size()), bool(f & Bold), bool(f & Italic), bool(f & Underline)};
        // A second font change at the same position replaces the first. The first run is added
        // only when some flag is set, so plain text keeps an empty run list.
        if (!runs.empty() && runs.back().start == r.start)
            runs.back() = r;
        else if (runs.empty() ? f != 0 : (runs.back().bold != r.bold || runs.back().italic != r.italic
                                            || runs.back().underline != r.underline))
            runs.push_back(r);
    }
    // Character data: white space other than the blank is layout of the XML, not text
    // (tabs and line breaks are elements of their own).
    void add(std::string_view raw, bool cdata)
    {
        const std::string decoded = cdata ? std::string(raw) : decodedValue(raw);
        const size_t from = text.size();
        text::appendDecoded(text, decoded, text::Encoding::Utf8, false);
        for (size_t i = from; i < text.size(); ++i)
            if (text[i] == u'\n' || text[i] == u'\r' || text[i] == u'\t')
                text[i] = u' ';
    }
};

class FragmentParser
{
public:
    FragmentParser(std::string_view xml, const TextStyles &styles, OdsFragment &out)
        : m_scan(xml), m_styles(styles), m_out(out)
    {
    }
    void run();

private:
    void cell(const Token &start);
    void cellText(TextBuilder &b);

    Scanner m_scan;
    const TextStyles &m_styles;
    OdsFragment &m_out;
    // The row being filled. It is null outside a table-row and for a self-closed row, so cells
    // found there are ignored.
    PieceRow *m_row = nullptr;
    // Next free column of the current row, counting each cell's repeats.
    uint64_t m_col = 0;
};

void FragmentParser::run()
{
    for (;;) {
        const Token t = m_scan.next();
        if (t.kind == Token::End)
            break;
        if (t.kind == Token::Start) {
            if (t.name == "table") {
                std::string_view name;
                attribute(t.attrs, "name", name);
                // The event records the index the name will have once pushed on the next line.
                m_out.events.push_back({Event::TableStart, uint32_t(m_out.names.size())});
                m_out.names.push_back(decodedValue(name));
                m_row = nullptr;
                // A self-closed table gets its end event at once, since no close token follows it.
                if (t.empty)
                    m_out.events.push_back({Event::TableEnd, 0});
            } else if (t.name == "table-row") {
                m_out.events.push_back({Event::Row, uint32_t(m_out.rows.size())});
                m_out.rows.push_back({repeatOf(t.attrs, "number-rows-repeated"), 0, {}});
                // A self-closed row keeps its repeat count but takes no cells.
                m_row = t.empty ? nullptr : &m_out.rows.back();
                m_col = 0;
            } else if ((t.name == "table-cell" || t.name == "covered-table-cell") && m_row) {
                cell(t);
            }
        } else if (t.kind == Token::Close) {
            if (t.name == "table") {
                m_out.events.push_back({Event::TableEnd, 0});
                m_row = nullptr;
            } else if (t.name == "table-row") {
                m_row = nullptr;
            }
        }
        // Stops at the first damage; the fragment is then marked damaged.
        if (m_scan.damaged())
            break;
    }
    m_out.damaged = m_scan.damaged();
}

void FragmentParser::cellText(TextBuilder &b)
{
    // Inside the cell: paragraphs gather text; spans set the font; notes and drawings
    // are no part of the cell's text.
    std::vector<uint8_t> fonts{0};
    // paragraph counts the open p and h elements. skipped counts the open elements whose content
    // is dropped, text and nested tags alike, until they close.
    int paragraph = 0, skipped = 0;
    for (;;) {
        const Token t = m_scan.next();
        if (t.kind == Token::End)
            return;
        if (t.kind == Token::Text) {
            if (paragraph > 0 && skipped == 0)
                b.add(t.text, t.cdata);
            continue;
        }
        if (t.kind == Token::Close) {
            // While skipping, each close token ends one skipped element, whatever its name.
            if (skipped > 0) {
                --skipped;
            } else if (t.name == "table-cell" || t.name == "covered-table-cell") {
                return;
            } else if (t.name == "p" || t.name == "h") {
                paragraph = std::max(0, paragraph - 1);
            } else if (t.name == "span" && fonts.size() > 1) {
                fonts.pop_back();
                b.font(fonts.back());
            }
            continue;
        }
        if (skipped > 0) {
            // Nested starts inside skipped content deepen the skip; self-closed ones need no
            // close.
            skipped += t.empty ? 0 : 1;
            continue;
        }
        if (t.name == "p" || t.name == "h") {
            // Example: <p>a</p><p>b</p> gives a, a line break, then b. A p opened inside an open p
            // adds no break.
            if (b.paragraphs++ > 0 && paragraph == 0)
                b.text += u'\n';
            paragraph += t.empty ? 0 : 1;
        } else if (paragraph == 0 || t.name == "annotation" || t.name == "note" || t.name == "frame") {
            skipped += t.empty ? 0 : 1;
        } else if (t.name == "span") {
            if (!t.empty) {
                std::string_view style;
                // A span's flags add to those of the span around it, so a bold span inside an
                // italic one is both.
                uint8_t f = fonts.back();
                if (attribute(t.attrs, "style-name", style)) {
                    const auto it = m_styles.find(decodedValue(style));
                    if (it != m_styles.end())
                        f |= it->second;
                }
                fonts.push_back(f);
                b.font(f);
            }
        } else if (t.name == "s") {
            std::string_view c;
            uint32_t n = 1;
            // When c is not a number, from_chars leaves n at 1.
            if (attribute(t.attrs, "c", c))
                std::from_chars(c.data(), c.data() + c.size(), n);
            // Example: c="0" gives one space, and c="5000" gives 1024.
            b.text.append(std::min<uint32_t>(std::max<uint32_t>(n, 1), 1024), u' ');
            skipped += t.empty ? 0 : 1;
        } else if (t.name == "tab") {
            // Tabs and breaks made from elements survive, because add() turns only character
            // data's tabs and breaks into blanks.
            b.text += u'\t';
            skipped += t.empty ? 0 : 1;
        } else if (t.name == "line-break") {
            b.text += u'\n';
            skipped += t.empty ? 0 : 1;
        }
        // Anything else inside a paragraph (links, fields) shows its text.
    }
}

// The same rule as repeatOf, for a value that forEachAttribute has already found.
uint32_t repeatValue(std::string_view v)
{
    uint64_t n = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (r.ec == std::errc::result_out_of_range)
        return xlsx::MaxRows;
    if (r.ec != std::errc() || n == 0)
        return 1;
    return uint32_t(std::min<uint64_t>(n, xlsx::MaxRows));
}

void FragmentParser::cell(const Token &start)
{
    // The attributes of a cell, looked at once: a sheet has millions of cells.
    uint32_t repeat = 1;
    std::string_view type, value, dateValue, timeValue, booleanValue, stringValue;
    bool formula = false, hasValue = false, hasString = false;
    forEachAttribute(start.attrs, [&](std::string_view name, std::string_view v) {
        // Switching on the name's length first lets most attributes be passed over after a single
        // comparison.
        switch (name.size()) {
        case 5:
            if (name == "value") {
                value = v;
                hasValue = true;
            }
            break;
        case 7:
            if (name == "formula")
                formula = true;
            break;
        case 10:
            // type.empty() keeps the first value-type seen and ignores later ones.
            if (name == "value-type" && type.empty())
                type = v; // office's, before any extension's copy of it
            else if (name == "date-value")
                dateValue = v;
            else if (name == "time-value")
                timeValue = v;
            break;
        case 12:
            if (name == "string-value") {
                stringValue = v;
                hasString = true;
            }
            break;
        case 13:
            if (name == "boolean-value")
                booleanValue = v;
            break;
        case 23:
            if (name == "number-columns-repeated")
                repeat = repeatValue(v);
            break;
        default:
            break;
        }
    });
    const uint64_t col = m_col;
    // The column advances by the repeat even when the cell turns out empty, so the cells after it
    // keep their places.
    m_col += repeat;
    m_row->width = uint32_t(std::min<uint64_t>(m_col, xlsx::MaxCols));
    TextBuilder b;
    if (!start.empty)
        cellText(b);
    Cell cell;
    if (formula) {
        cell.kind = CellKind::Formula;
    } else if (type == "float" || type == "percentage" || type == "currency") {
        // A numeric cell with no value, or with a value that does not parse, becomes an error
        // cell.
        cell.kind = hasValue && parseNumber(value, cell.number) ? CellKind::Number : CellKind::Error;
    } else if (type == "date") {
        // As a serial number, the way the .xlsx reader reads a date cell's value.
        cell.kind = xlsx::isoToSerial(decodedValue(dateValue), cell.number) ? CellKind::Number : CellKind::Error;
    } else if (type == "time") {
        cell.kind = durationToDays(timeValue, cell.number) ? CellKind::Number : CellKind::Error;
    } else if (type == "boolean") {
        cell.kind = CellKind::Bool;
        // Any boolean-value other than exactly "true" reads as false.
        cell.number = booleanValue == "true";
    } else if (!b.text.empty() || (type == "string" && hasString)) {
        if (b.text.empty()) {
            b.add(stringValue, false);
            b.runs.clear();
        }
        // A cell still without text stays out of the row, though its columns were counted.
        if (b.text.empty())
            return;
        cell.kind = CellKind::Text;
        cell.text = uint32_t(m_out.texts.size());
        // Plain text is stored with its breaks and tabs swapped for the marker characters. Text
        // with runs goes through the RichText append, which stores markedText of it.
        if (b.runs.empty()) {
            for (char16_t &c : b.text)
                if (c == u'\n')
                    c = ReturnChar;
                else if (c == u'\t')
                    c = TabChar;
            m_out.texts.append(QStringView(b.text.data(), qsizetype(b.text.size())));
        } else {
            m_out.texts.append(RichText{QString::fromUtf16(b.text.data(), qsizetype(b.text.size())), std::move(b.runs)});
        }
    }
    if (cell.kind == CellKind::Empty)
        return;
    // Example: a cell at column MaxCols-1 repeated 3 times flags the row as past the last column
    // but is still kept, while a cell starting at MaxCols is dropped.
    if (col + repeat > xlsx::MaxCols)
        m_row->pastLastColumn = true;
    if (col >= xlsx::MaxCols)
        return;
    m_row->cells.push_back({uint32_t(col), repeat, cell});
}

} // namespace

TextStyles parseTextStyles(std::string_view xml)
{
    TextStyles out;
    Scanner scan(xml);
    // The name of the style being read. text-properties with no named style before them are
    // ignored.
    std::string name;
    for (Token t = scan.next(); t.kind != Token::End; t = scan.next()) {
        if (t.kind != Token::Start)
            continue;
        if (t.name == "style") {
            std::string_view v;
            name = attribute(t.attrs, "name", v) ? decodedValue(v) : std::string();
        } else if (t.name == "text-properties" && !name.empty()) {
            uint8_t f = 0;
            std::string_view v;
            // Three-character weights compared as strings: 600, 700 and 900 count as bold, while
            // 500 and normal do not.
            if (attribute(t.attrs, "font-weight", v) && (v == "bold" || (v.size() == 3 && v >= "600")))
                f |= Bold;
            if (attribute(t.attrs, "font-style", v) && (v == "italic" || v == "oblique"))
                f |= Italic;
            if (attribute(t.attrs, "text-underline-style", v) && v != "none")
                f |= Underline;
            // The flags of several text-properties under one name are or-ed together.
            out[name] |= f;
        }
    }
    return out;
}

bool durationToDays(std::string_view s, double &days)
{
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    // An ISO 8601 duration: P, then days, then after T hours, minutes and seconds.
    if (s.empty() || s.front() != 'P')
        return false;
    s.remove_prefix(1);
    double total = 0;
    bool time = false, any = false;
    while (!s.empty()) {
        if (s.front() == 'T') {
            time = true;
            s.remove_prefix(1);
            continue;
        }
        double v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
        // Fixed format leaves an exponent's E to be read as the unit, which fails. A number with
        // no unit letter after it fails too.
        if (r.ec != std::errc() || r.ptr == s.data() + s.size() || !std::isfinite(v))
            return false;
        const char unit = *r.ptr;
        s.remove_prefix(size_t(r.ptr - s.data()) + 1);
        // Example: PT12H30M gives 12/24 + 30/1440 = 0.520833 days. P1M, months, fails, while PT1M,
        // one minute, is accepted.
        if (!time && unit == 'D')
            total += v;
        else if (time && unit == 'H')
            total += v / 24;
        else if (time && unit == 'M')
            total += v / 1440;
        else if (time && unit == 'S')
            total += v / 86400;
        else
            return false;
        any = true;
    }
    days = negative ? -total : total;
    // P or PT alone, with no number at all, fails.
    return any && std::isfinite(days);
}

OdsFragment parseFragment(xlsx::Fragment &fragment, const TextStyles &styles)
{
    OdsFragment out;
    out.continues = fragment.continues;
    out.through = fragment.through;
    // A length_error, which MarkedTexts throws when the texts would outgrow its offsets, marks the
    // fragment damaged instead of escaping.
    try {
        FragmentParser(fragment.xml, styles, out).run();
    } catch (const std::length_error &) {
        out.damaged = true;
    }
    return out;
}

} // namespace wb::ods
