#include "catalogue/core/xls_cells.h"

#include <algorithm>
#include <limits>

namespace wb::xls {

namespace {

constexpr uint32_t MaxColumns = 256;
constexpr uint32_t NoText = std::numeric_limits<uint32_t>::max();

double rkValue(uint32_t rk)
{
    double v;
    if (rk & 0x02) {
        v = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

// Collects cells into rows. Writers put cells in row order and, within a row, in column
// order; anything else is gathered aside and sorted once at the end.
class CellSink
{
public:
    explicit CellSink(Sheet &sheet) : m_sheet(sheet) {}

    void add(uint32_t row, uint32_t col, const Cell &cell)
    {
        if (col >= MaxColumns)
            return;
        auto &rows = m_sheet.rows;
        if (m_strays.empty()) {
            if (rows.empty() || row > rows.back().row) {
                const size_t hint = rows.empty() ? 8 : rows.back().cells.size();
                rows.push_back(SheetRow{row, {}});
                rows.back().cells.reserve(hint);
                rows.back().cells.push_back(SheetCell{col, cell});
                return;
            }
            if (row == rows.back().row && col > rows.back().cells.back().col) {
                rows.back().cells.push_back(SheetCell{col, cell});
                return;
            }
        }
        m_strays.push_back({row, SheetCell{col, cell}});
    }

    void finish()
    {
        if (!m_strays.empty())
            regroup();
        m_sheet.rowCount = m_sheet.rows.empty() ? 0 : int(m_sheet.rows.back().row) + 1;
        m_sheet.colCount = 0;
        for (const SheetRow &r : m_sheet.rows)
            m_sheet.colCount = std::max(m_sheet.colCount, int(r.cells.back().col) + 1);
    }

private:
    using Placed = std::pair<uint32_t, SheetCell>;

    // Everything in file order, sorted by position; of two cells at one place the later wins.
    void regroup()
    {
        std::vector<Placed> all;
        for (SheetRow &r : m_sheet.rows)
            for (const SheetCell &c : r.cells)
                all.push_back({r.row, c});
        all.insert(all.end(), m_strays.begin(), m_strays.end());
        m_strays.clear();
        std::stable_sort(all.begin(), all.end(), [](const Placed &a, const Placed &b) {
            return a.first != b.first ? a.first < b.first : a.second.col < b.second.col;
        });
        m_sheet.rows.clear();
        for (size_t i = 0; i < all.size(); ++i) {
            if (i + 1 < all.size() && all[i + 1].first == all[i].first
                && all[i + 1].second.col == all[i].second.col)
                continue;
            if (m_sheet.rows.empty() || m_sheet.rows.back().row != all[i].first)
                m_sheet.rows.push_back(SheetRow{all[i].first, {}});
            m_sheet.rows.back().cells.push_back(all[i].second);
        }
    }

    Sheet &m_sheet;
    std::vector<Placed> m_strays;
};

class CellReader
{
public:
    CellReader(const Globals &g, Sheet &out)
        : m_globals(g), m_sheet(out), m_sink(out), m_sstText(g.sst.size(), NoText)
    {
    }

    // False only when a cell's text runs past its record.
    bool record(const Record &rec)
    {
        const Bytes d = rec.data();
        const uint8_t *p = d.data;
        switch (rec.type) {
        case rt::LabelSst:
            if (d.size >= 10) {
                const uint32_t isst = le32(p + 6);
                if (isst < m_globals.sst.size())
                    put(p, Cell{CellKind::Text, sharedText(isst), 0});
            }
            return true;
        case rt::Number:
            if (d.size >= 14)
                put(p, Cell{CellKind::Number, 0, leDouble(p + 6)});
            return true;
        case rt::Rk:
            if (d.size >= 10)
                put(p, Cell{CellKind::Number, 0, rkValue(le32(p + 6))});
            return true;
        case rt::MulRk:
            mulRk(d);
            return true;
        case rt::BoolErr:
            if (d.size >= 8)
                put(p, Cell{p[7] ? CellKind::Error : CellKind::Bool, 0, double(p[6])});
            return true;
        case rt::Formula:
            // The cached result is kept as a hint only when it is a number (bytes 6..7 of
            // the result are 0xFFFF for the other kinds, whose value follows elsewhere).
            if (d.size >= 20) {
                const bool number = !(p[12] == 0xFF && p[13] == 0xFF);
                put(p, Cell{CellKind::Formula, 0, number ? leDouble(p + 6) : 0});
            }
            return true;
        case rt::Label:
        case rt::RString:
            return ownText(rec);
        default:
            return true; // BLANK and MULBLANK are empty cells; STRING, SHRFMLA, ARRAY... are not cells
        }
    }

    void finish() { m_sink.finish(); }

private:
    void put(const uint8_t *p, const Cell &cell) { m_sink.add(le16(p), le16(p + 2), cell); }

    uint32_t sharedText(uint32_t isst)
    {
        uint32_t &local = m_sstText[isst];
        if (local == NoText) {
            local = uint32_t(m_sheet.texts.size());
            m_sheet.texts.push_back(m_globals.sst[isst]);
        }
        return local;
    }

    void mulRk(Bytes d)
    {
        if (d.size < 6)
            return;
        const uint16_t row = le16(d.data), first = le16(d.data + 2);
        const size_t count = (d.size - 6) / 6; // the trailing last-column field is redundant
        for (size_t i = 0; i < count; ++i)
            m_sink.add(row, first + uint32_t(i),
                       Cell{CellKind::Number, 0, rkValue(le32(d.data + 4 + 6 * i + 2))});
    }

    bool ownText(const Record &rec)
    {
        if (rec.data().size < 6)
            return true;
        RichText text;
        Cursor c(rec, 6);
        const bool ok = rec.type == rt::Label ? readPlainString(c, 2, text.text)
                                              : readRString(c, m_globals.fonts, text);
        if (!ok)
            return false;
        put(rec.data().data, Cell{CellKind::Text, uint32_t(m_sheet.texts.size()), 0});
        m_sheet.texts.push_back(std::move(text));
        return true;
    }

    const Globals &m_globals;
    Sheet &m_sheet;
    CellSink m_sink;
    std::vector<uint32_t> m_sstText; // SST index -> index in the sheet's texts
};

} // namespace

// Where the sheet at `offset` ends, as far as the stream tells before reading it:
// at the next sheet, or at the end of the stream.
size_t sheetEnd(Bytes stream, size_t offset, const Globals &globals)
{
    size_t end = stream.size;
    for (const SheetEntry &s : globals.sheets)
        if (s.worksheet && s.offset > offset)
            end = std::min(end, s.offset);
    return end;
}

bool readCells(Bytes stream, size_t offset, const Globals &globals, Sheet &out, ReadError &error,
               const std::function<void(uint64_t, uint64_t)> &progress)
{
    out = Sheet{};
    RecordReader reader(stream, offset);
    Record rec;
    if (!reader.next(rec) || rec.type != rt::Bof) {
        error = {ReadErrorKind::Damaged, QStringLiteral("BOF")};
        return false;
    }
    CellReader cells(globals, out);
    // Charts embedded in a worksheet come as nested BOF..EOF substreams: skipped whole.
    int depth = 1;
    const size_t end = sheetEnd(stream, offset, globals);
    constexpr unsigned ProgressEvery = 8192; // records: a few hundred KB
    unsigned records = 0;
    while (depth > 0 && reader.next(rec)) {
        if (progress && ++records % ProgressEvery == 0)
            progress(std::min(rec.offset, end) - offset, end - offset);
        if (rec.type == rt::Bof)
            ++depth;
        else if (rec.type == rt::Eof)
            --depth;
        else if (depth == 1 && !cells.record(rec)) {
            error = {ReadErrorKind::Damaged, rec.type == rt::Label ? QStringLiteral("LABEL") : QStringLiteral("RSTRING")};
            out = Sheet{};
            return false;
        }
    }
    if (reader.truncated()) {
        error = {ReadErrorKind::Truncated, QStringLiteral("Workbook")};
        out = Sheet{};
        return false;
    }
    cells.finish();
    return true;
}

} // namespace wb::xls
