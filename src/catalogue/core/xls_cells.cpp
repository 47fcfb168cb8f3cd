#include "catalogue/core/xls_cells.h"

#include "catalogue/core/markedtexts.h"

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

// Where the cells of a worksheet go: a sheet read whole (WholeSheet), or batches of
// rows handed on as they are read (RowBatches). A target takes plain cells, cells of
// the shared string table by its index, and cells with a text of their own.
template <typename Target>
class CellReader
{
public:
    CellReader(const Globals &g, Target &target) : m_globals(g), m_target(target) {}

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
                    m_target.addShared(le16(p), le16(p + 2), isst);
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
        case rt::Dimensions:
            // The rows the sheet spans: first used and one past the last.
            if (d.size >= 8 && le32(p + 4) > le32(p))
                m_target.expectRows(le32(p + 4) - le32(p));
            return true;
        default:
            return true; // BLANK and MULBLANK are empty cells; STRING, SHRFMLA, ARRAY... are not cells
        }
    }

private:
    void put(const uint8_t *p, const Cell &cell) { m_target.add(le16(p), le16(p + 2), cell); }

    void mulRk(Bytes d)
    {
        if (d.size < 6)
            return;
        const uint16_t row = le16(d.data), first = le16(d.data + 2);
        const size_t count = (d.size - 6) / 6; // the trailing last-column field is redundant
        for (size_t i = 0; i < count; ++i)
            m_target.add(row, first + uint32_t(i), Cell{CellKind::Number, 0, rkValue(le32(d.data + 4 + 6 * i + 2))});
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
        m_target.addText(le16(rec.data().data), le16(rec.data().data + 2), std::move(text));
        return true;
    }

    const Globals &m_globals;
    Target &m_target;
};

// A sheet read whole: the shared strings it uses are copied into its own texts.
class WholeSheet
{
public:
    WholeSheet(const Globals &g, Sheet &out) : m_sheet(out), m_sink(out), m_sstText(g.sst.size(), NoText)
    {
        // Read again with their runs, as a sheet read whole keeps them; the workbook's
        // opening found them whole.
        if (!g.sstRecord.segments.empty())
            readSst(g.sstRecord, g.fonts, m_shared, g.sst.size());
    }

    void add(uint32_t row, uint32_t col, const Cell &cell) { m_sink.add(row, col, cell); }
    void addShared(uint32_t row, uint32_t col, uint32_t isst)
    {
        uint32_t &local = m_sstText[isst];
        if (local == NoText) {
            local = uint32_t(m_sheet.texts.size());
            m_sheet.texts.push_back(isst < m_shared.size() ? m_shared[isst] : RichText{});
        }
        m_sink.add(row, col, Cell{CellKind::Text, local, 0});
    }
    void addText(uint32_t row, uint32_t col, RichText &&text)
    {
        m_sink.add(row, col, Cell{CellKind::Text, uint32_t(m_sheet.texts.size()), 0});
        m_sheet.texts.push_back(std::move(text));
    }
    void expectRows(uint32_t) {}
    void finish() { m_sink.finish(); }

private:
    Sheet &m_sheet;
    CellSink m_sink;
    std::vector<RichText> m_shared;
    std::vector<uint32_t> m_sstText; // SST index -> index in the sheet's texts
};

// Rows handed on in batches as they are read, their cells reusing the same memory
// batch after batch. A text cell indexes the shared string table, or with LocalText
// set the texts of its batch. A cell out of order (writers put rows and the cells of a
// row in order) stops the stream: the sheet is then read whole and sorted.
// Two batches take turns, so that the sink may store one while the next is read.
class RowBatches
{
public:
    static constexpr uint32_t LocalText = 0x80000000u;

    explicit RowBatches(RowSink &sink) : m_sink(sink) { m_sink.rowsKeptUntilNext(); }
    RowBatches(const RowBatches &) = delete;
    RowBatches &operator=(const RowBatches &) = delete;
    // The sink is done with the batches before they go, whatever ended the reading:
    // an exception on its way out too (what the sink would throw then is dropped).
    ~RowBatches()
    {
        try {
            settle();
        } catch (...) {
        }
    }

    void add(uint32_t row, uint32_t col, const Cell &cell)
    {
        if (admit(row, col))
            m_batch->rows[m_used - 1].cells.push_back(SheetCell{col, cell});
    }
    void addShared(uint32_t row, uint32_t col, uint32_t isst) { add(row, col, Cell{CellKind::Text, isst, 0}); }
    void addText(uint32_t row, uint32_t col, RichText &&text)
    {
        if (!admit(row, col))
            return;
        m_batch->rows[m_used - 1].cells.push_back(
            SheetCell{col, Cell{CellKind::Text, LocalText | uint32_t(m_batch->local.size()), 0}});
        m_batch->local.append(text);
    }

    void expectRows(uint32_t rows) { m_sink.expectRows(rows); }

    bool disordered() const { return m_disordered; }
    bool stopped() const { return m_stopped; }
    // How much of the sheet the records read so far make.
    void setDone(double done) { m_done = done; }
    // Hands on what is left; false when the sink stopped the reading.
    bool finish()
    {
        if (!m_disordered && !m_stopped && m_used > 0)
            flush();
        settle();
        return !m_stopped;
    }

    // The sink ends its work on the batches handed on.
    void settle()
    {
        if (m_settled)
            return;
        m_settled = true;
        if (!m_sink.settle())
            m_stopped = true;
    }

private:
    static constexpr size_t Batch = 4096;

    struct Rows {
        std::vector<SheetRow> rows; // the first m_used are the batch's
        MarkedTexts local;
    };

    // Whether a cell at (row, col) follows the last one; opens its row if it is new,
    // handing the batch on first when it is full.
    bool admit(uint32_t row, uint32_t col)
    {
        if (col >= MaxColumns || m_disordered || m_stopped)
            return false;
        if (m_used > 0 || m_started) {
            if (row == m_lastRow) {
                if (col > m_lastCol) {
                    m_lastCol = col;
                    return true;
                }
                m_disordered = true;
                return false;
            }
            if (row < m_lastRow) {
                m_disordered = true;
                return false;
            }
        }
        if (m_used >= Batch && !flush())
            return false;
        if (m_used == m_batch->rows.size()) {
            // A new row holds about as many cells as the one before.
            m_batch->rows.emplace_back();
            m_batch->rows.back().cells.reserve(m_used > 0 ? m_batch->rows[m_used - 1].cells.size() : 8);
        }
        SheetRow &r = m_batch->rows[m_used++];
        r.row = row;
        r.cells.clear();
        m_started = true;
        m_lastRow = row;
        m_lastCol = col;
        return true;
    }

    bool flush()
    {
        if (!m_sink.rows(std::span<const SheetRow>(m_batch->rows.data(), m_used), m_batch->local, LocalText, m_done)) {
            m_stopped = true;
            return false;
        }
        // The sink may still be storing the batch just handed on: the other one, which
        // it is done with now, takes the next rows.
        m_batch = m_batch == &m_turns[0] ? &m_turns[1] : &m_turns[0];
        m_used = 0;
        m_batch->local.reuse();
        return true;
    }

    RowSink &m_sink;
    Rows m_turns[2];
    Rows *m_batch = &m_turns[0];
    size_t m_used = 0;
    bool m_started = false;
    bool m_settled = false;
    uint32_t m_lastRow = 0;
    uint32_t m_lastCol = 0;
    double m_done = 0;
    bool m_disordered = false;
    bool m_stopped = false;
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

namespace {

// Walks the worksheet substream whose BOF is at `offset`, handing its cell records to
// `target`. Now and then `tick(done, total)` hears how many bytes of the sheet are read
// and says whether to go on. False with `error` when the substream is damaged.
template <typename Target, typename Tick>
bool walkSheet(Bytes stream, size_t offset, const Globals &globals, Target &target, ReadError &error, Tick tick)
{
    RecordReader reader(stream, offset);
    Record rec;
    if (!reader.next(rec) || rec.type != rt::Bof) {
        error = {ReadErrorKind::Damaged, QStringLiteral("BOF")};
        return false;
    }
    CellReader<Target> cells(globals, target);
    // Charts embedded in a worksheet come as nested BOF..EOF substreams: skipped whole.
    int depth = 1;
    const size_t end = sheetEnd(stream, offset, globals);
    constexpr unsigned TickEvery = 8192; // records: a few hundred KB
    unsigned records = 0;
    while (depth > 0 && reader.next(rec)) {
        if (++records % TickEvery == 0 && !tick(std::min(rec.offset, end) - offset, end - offset))
            return true;
        if (rec.type == rt::Bof)
            ++depth;
        else if (rec.type == rt::Eof)
            --depth;
        else if (depth == 1 && !cells.record(rec)) {
            error = {ReadErrorKind::Damaged, rec.type == rt::Label ? QStringLiteral("LABEL") : QStringLiteral("RSTRING")};
            return false;
        }
    }
    if (reader.truncated()) {
        error = {ReadErrorKind::Truncated, QStringLiteral("Workbook")};
        return false;
    }
    return true;
}

} // namespace

bool readCells(Bytes stream, size_t offset, const Globals &globals, Sheet &out, ReadError &error,
               const std::function<void(uint64_t, uint64_t)> &progress)
{
    out = Sheet{};
    WholeSheet sheet(globals, out);
    const bool ok = walkSheet(stream, offset, globals, sheet, error, [&](uint64_t done, uint64_t total) {
        if (progress)
            progress(done, total);
        return true;
    });
    if (!ok) {
        out = Sheet{};
        return false;
    }
    sheet.finish();
    return true;
}

StreamResult streamCells(Bytes stream, size_t offset, const Globals &globals, RowSink &sink, ReadError &error,
                         const std::function<void(uint64_t, uint64_t)> &progress)
{
    RowBatches batches(sink);
    const bool ok = walkSheet(stream, offset, globals, batches, error, [&](uint64_t done, uint64_t total) {
        if (progress)
            progress(done, total);
        batches.setDone(total ? double(done) / double(total) : 0);
        return !batches.disordered() && !batches.stopped();
    });
    if (batches.disordered() || !ok) {
        batches.settle();
        return batches.disordered() ? StreamResult::Disordered : StreamResult::Failed;
    }
    batches.setDone(1);
    return batches.finish() ? StreamResult::Done : StreamResult::Failed;
}

} // namespace wb::xls
