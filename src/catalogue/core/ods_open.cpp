// The OpenDocument spreadsheet reader (.ods): the sheets are the tables of
// content.xml, read in fragments on the thread pool as an .xlsx sheet is; the names
// and the active sheet come from settings.xml when it has them.
#include "catalogue/core/formats.h"
#include "catalogue/core/ods_rows.h"
#include "catalogue/core/sheetlist.h"
#include "catalogue/core/xlsx_package.h"
#include "catalogue/core/xlsx_pipeline.h"
#include "catalogue/core/xlsx_rows.h"
#include "catalogue/core/xlsx_xml.h"

#include <new>
#include <stdexcept>

namespace wb {

namespace {

using namespace xlsx;
using namespace ods;

constexpr uint32_t LocalText = 0x80000000u;
constexpr size_t BatchRows = 8192;

// Cells a sheet's repeats may add beyond those written: real repeats are runs of
// equal rows or cells, far below this; a crafted file could otherwise ask for a
// grid of billions from a few bytes.
constexpr uint64_t MaxRepeatedCells = uint64_t(1) << 24;

// Puts the rows of the fragments, in document order, into batches for a RowSink:
// the rows of the wanted table only, repeats expanded, continued rows joined.
class TableRows
{
public:
    // The table named `wanted`, or with no name given, the table at `index`.
    TableRows(RowSink &sink, std::string wanted, int index)
        : m_sink(sink), m_wanted(std::move(wanted)), m_wantedIndex(index)
    {
    }

    // False when the sink stopped the reading, or the repeats ran past their limit.
    bool add(OdsFragment &&f, double done);
    bool finish();
    bool tooManyCells() const { return m_tooMany; }
    bool found() const { return m_found; }
    // Cells with a value left out below the grid's last row, right of its last column.
    bool pastLastRow() const { return m_pastRow; }
    bool pastLastColumn() const { return m_pastColumn; }

private:
    bool place();       // the pending row, repeated, into the batch
    bool flush(double done);

    RowSink &m_sink;
    std::string m_wanted;
    int m_wantedIndex;
    int m_tables = 0;
    bool m_inWanted = false, m_found = false, m_tooMany = false;
    bool m_pastRow = false, m_pastColumn = false;
    uint64_t m_row = 0;
    bool m_pending = false;
    PieceRow m_pendingRow;
    uint64_t m_added = 0; // cells the repeats added
    MarkedTexts m_texts;  // of the rows in the batch and of the pending row
    MarkedTexts m_keep;   // the pending row's, while a batch is handed on
    std::vector<SheetRow> m_rows;
    double m_done = 0;
};

bool TableRows::place()
{
    if (!m_pending)
        return true;
    m_pending = false;
    PieceRow &r = m_pendingRow;
    const uint64_t first = m_row;
    if ((!r.cells.empty() || r.pastLastColumn) && first + r.repeat > MaxRows)
        m_pastRow = true;
    if (r.pastLastColumn && first < MaxRows)
        m_pastColumn = true;
    m_row = std::min<uint64_t>(m_row + r.repeat, MaxRows);
    if (r.cells.empty() || first >= MaxRows)
        return true;
    std::vector<SheetCell> cells;
    for (const RepeatedCell &c : r.cells) {
        const uint64_t end = std::min<uint64_t>(uint64_t(c.col) + c.repeat, MaxCols);
        for (uint64_t col = c.col; col < end; ++col)
            cells.push_back(SheetCell{uint32_t(col), c.cell});
        m_added += end > c.col ? end - c.col - 1 : 0;
    }
    const uint64_t rows = m_row - first;
    m_added += (rows - 1) * cells.size();
    if (m_added > MaxRepeatedCells) {
        m_tooMany = true;
        return false;
    }
    for (uint64_t i = 0; i < rows; ++i)
        m_rows.push_back(SheetRow{uint32_t(first + i), i + 1 < rows ? cells : std::move(cells)});
    return true;
}

bool TableRows::flush(double done)
{
    if (m_rows.empty())
        return true;
    // The pending row keeps its texts: they go first into the next batch's table.
    m_keep.reuse();
    MarkedTexts &keep = m_keep;
    if (m_pending)
        for (RepeatedCell &c : m_pendingRow.cells)
            if (c.cell.kind == CellKind::Text) {
                const uint32_t i = c.cell.text & ~LocalText;
                c.cell.text = LocalText | uint32_t(keep.size());
                keep.append(m_texts.at(i));
            }
    const bool go = m_sink.rows(m_rows, m_texts, LocalText, done);
    m_rows.clear();
    std::swap(m_texts, m_keep);
    return go;
}

bool TableRows::add(OdsFragment &&f, double done)
{
    m_done = done;
    const uint32_t base = uint32_t(m_texts.size());
    m_texts.append(f.texts);
    bool first = true;
    for (const Event &e : f.events) {
        const bool continued = first && f.continues;
        first = false;
        switch (e.kind) {
        case Event::TableStart:
            if (!place())
                return false;
            // A second table of the same name is none the user can pick.
            m_inWanted = !m_found && (m_wanted.empty() ? m_tables == m_wantedIndex : f.names[e.index] == m_wanted);
            ++m_tables;
            m_found = m_found || m_inWanted;
            m_row = 0;
            break;
        case Event::TableEnd:
            if (!place())
                return false;
            m_inWanted = false;
            break;
        case Event::Row: {
            if (!m_inWanted)
                break;
            PieceRow &r = f.rows[e.index];
            for (RepeatedCell &c : r.cells)
                if (c.cell.kind == CellKind::Text)
                    c.cell.text = LocalText | (base + c.cell.text);
            if (continued && m_pending) {
                const uint32_t offset = m_pendingRow.width;
                for (RepeatedCell &c : r.cells) {
                    const uint64_t col = uint64_t(c.col) + offset;
                    if (col + c.repeat > MaxCols)
                        m_pendingRow.pastLastColumn = true;
                    if (col < MaxCols)
                        m_pendingRow.cells.push_back({uint32_t(col), c.repeat, c.cell});
                }
                m_pendingRow.pastLastColumn = m_pendingRow.pastLastColumn || r.pastLastColumn;
                m_pendingRow.width = uint32_t(std::min<uint64_t>(uint64_t(offset) + r.width, MaxCols));
                break;
            }
            if (!place())
                return false;
            m_pendingRow = std::move(r);
            m_pending = true;
            break;
        }
        }
    }
    return m_rows.size() < BatchRows || flush(done);
}

bool TableRows::finish()
{
    return place() && flush(1.0);
}

// Gathers the rows handed on into a whole Sheet.
class SheetSink : public RowSink
{
public:
    explicit SheetSink(Sheet &sheet) : m_sheet(sheet) {}
    void sharedTexts(MarkedTexts &&) override {}
    bool rows(std::span<const SheetRow> rows, const MarkedTexts &local, uint32_t localFlag, double) override
    {
        for (const SheetRow &r : rows) {
            SheetRow copy{r.row, {}};
            copy.cells.reserve(r.cells.size());
            for (SheetCell c : r.cells) {
                if (c.cell.kind == CellKind::Text) {
                    const uint32_t i = c.cell.text & ~localFlag;
                    c.cell.text = uint32_t(m_sheet.texts.size());
                    // Already marked: a text without runs reads back the same.
                    m_sheet.texts.push_back(RichText{local.at(i).toString(), {}});
                }
                copy.cells.push_back(c);
            }
            m_sheet.colCount = std::max(m_sheet.colCount, int(copy.cells.back().col) + 1);
            m_sheet.rowCount = int(copy.row) + 1;
            m_sheet.rows.push_back(std::move(copy));
        }
        return true;
    }
    void restart() override { m_sheet = Sheet(); }

private:
    Sheet &m_sheet;
};

class OdsWorkbook : public Workbook
{
public:
    explicit OdsWorkbook(const ReadLimits &limits) : m_limits(limits) {}
    bool load(const WorkbookFile &file, ReadError *error);

    // Without a list in the settings, the tables are looked for in the content, once,
    // and only when a name is asked for: the sheet read by default is the first.
    QStringList sheetNames() const override;
    int activeSheet() const override { return m_active; }
    bool readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress) override;
    bool readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress) override;

private:
    // Every fragment of the content, parsed, in document order.
    bool readContent(const std::function<bool(OdsFragment &&, ReadError *)> &merge, ReadError *error,
                     const ReadProgress &progress = {});
    // False, with `error` set, when the part's bytes are damaged (or, for the styles at
    // the head of the content, when the content is no spreadsheet's XML).
    bool readSettings(QString &active, ReadError *error);
    bool readStyles(ReadError *error);
    // Whether a password protects the package's parts; false when the manifest is damaged.
    bool encrypted(ReadError *error, bool &out);

    ReadLimits m_limits;
    ZipArchive m_zip;
    std::string m_content;
    TextStyles m_styles;
    mutable QStringList m_names;
    mutable bool m_namesKnown = false;
    bool m_namesFromSettings = false;
    int m_active = 0;
};

QStringList OdsWorkbook::sheetNames() const
{
    if (!m_namesKnown) {
        m_namesKnown = true;
        ReadError ignored;
        const_cast<OdsWorkbook *>(this)->readContent([this](OdsFragment &&f, ReadError *) {
            for (const std::string &n : f.names)
                m_names << QString::fromStdString(n);
            return true;
        }, &ignored);
    }
    return m_names;
}

bool OdsWorkbook::readContent(const std::function<bool(OdsFragment &&, ReadError *)> &merge, ReadError *error,
                              const ReadProgress &progress)
{
    const std::string part = m_content;
    return parseFragments<OdsFragment>(
        PartSource{m_zip, m_content, "spreadsheet", "table-row", "table-cell", m_limits.maxItemBytes, progress},
        [this](Fragment &f) { return parseFragment(f, m_styles); },
        [&](OdsFragment &&f, ReadError *e) {
            if (f.damaged) {
                *e = {ReadErrorKind::Damaged, QString::fromStdString(part)};
                return false;
            }
            return merge(std::move(f), e);
        },
        error);
}

// Where the start tag of the body begins in `xml`, searched from `from`; npos when not yet.
size_t bodyTag(const std::string &xml, size_t from)
{
    for (size_t at = xml.find("body", from); at != std::string::npos; at = xml.find("body", at + 1)) {
        const char before = at > 0 ? xml[at - 1] : 0, after = at + 4 < xml.size() ? xml[at + 4] : 0;
        if ((before == ':' || before == '<') && (after == '>' || after == ' ' || after == '\n' || after == '\r'))
            return at;
    }
    return std::string::npos;
}

bool OdsWorkbook::readStyles(ReadError *error)
{
    // The automatic styles come before the body: only that much is inflated.
    std::string head;
    size_t body = std::string::npos;
    ReadError damage;
    const bool read = m_zip.stream(m_content, [&](Block &&block) {
        const size_t from = head.size() > 8 ? head.size() - 8 : 0;
        head += block.view();
        body = bodyTag(head, from);
        return body == std::string::npos && head.size() < m_limits.maxWholePartBytes;
    }, &damage);
    if (!read) {
        *error = damage;
        return false;
    }
    // Content without a body is no spreadsheet's: not XML at all (encrypted, say), or
    // some other document under the name.
    if (body == std::string::npos && head.size() < m_limits.maxWholePartBytes) {
        *error = {ReadErrorKind::Damaged, QString::fromStdString(m_content)};
        return false;
    }
    m_styles = parseTextStyles(std::string_view(head).substr(0, std::min(body, head.size())));
    return true;
}

// The manifest lists the parts a password protects: such a part is ciphertext, which no
// reading can turn into cells.
bool OdsWorkbook::encrypted(ReadError *error, bool &out)
{
    pugi::xml_document doc;
    if (!loadOptionalPart(m_zip, m_zip.find("META-INF/manifest.xml"), doc, m_limits.maxWholePartBytes, error))
        return false;
    out = false;
    for (const pugi::xpath_node &x : doc.select_nodes("//*"))
        out = out || isNamed(x.node(), "encryption-data");
    return true;
}

bool OdsWorkbook::readSettings(QString &active, ReadError *error)
{
    pugi::xml_document doc;
    if (!loadOptionalPart(m_zip, m_zip.find("settings.xml"), doc, m_limits.maxWholePartBytes, error))
        return false;
    // The view's "ActiveTable", and the "Tables" map: one entry per sheet, in tab order.
    for (const pugi::xpath_node &x : doc.select_nodes("//*")) {
        const pugi::xml_node n = x.node();
        const std::string name = attr(n, "name");
        if (active.isEmpty() && isNamed(n, "config-item") && name == "ActiveTable")
            active = QString::fromUtf8(n.child_value());
        if (m_names.isEmpty() && isNamed(n, "config-item-map-named") && name == "Tables")
            for (pugi::xml_node e = n.first_child(); e; e = e.next_sibling())
                if (isNamed(e, "config-item-map-entry"))
                    m_names << QString::fromUtf8(attr(e, "name"));
    }
    return true;
}

bool OdsWorkbook::load(const WorkbookFile &file, ReadError *error)
{
    if (!m_zip.open(file, m_limits, error))
        return false;
    m_content = m_zip.find("content.xml");
    // A text document or a presentation has content too; its media type tells.
    std::string type;
    ReadError ignored;
    if (m_zip.has("mimetype") && m_zip.read(m_zip.find("mimetype"), type, &ignored, 256)
        && !type.starts_with("application/vnd.oasis.opendocument.spreadsheet"))
        m_content.clear();
    if (m_content.empty()) {
        *error = ReadErrorKind::NotAWorkbook;
        return false;
    }
    bool locked = false;
    if (!encrypted(error, locked))
        return false;
    if (locked) {
        *error = ReadErrorKind::Encrypted;
        return false;
    }
    if (!readStyles(error))
        return false;
    QString active;
    if (!readSettings(active, error))
        return false;
    m_namesKnown = m_namesFromSettings = !m_names.isEmpty();
    if (m_namesKnown || !active.isEmpty()) {
        if (sheetNames().isEmpty()) {
            *error = ReadErrorKind::NoSheets;
            return false;
        }
        struct Tab {
            bool worksheet = true;
        };
        m_active = activeSheetOf(std::vector<Tab>(size_t(m_names.size())), int(m_names.indexOf(active)));
    }
    return true;
}

bool OdsWorkbook::readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    if (index < 0 || (index > 0 && index >= sheetNames().size())) {
        *error = ReadErrorKind::NoSuchSheet;
        return false;
    }
    sink.sharedTexts(MarkedTexts());
    const uint64_t size = m_zip.size(m_content);
    TableRows rows(sink, m_namesFromSettings ? m_names[index].toStdString() : std::string(), index);
    bool stopped = false;
    try {
        const bool ok = readContent([&](OdsFragment &&f, ReadError *) {
            const double done = size ? std::min(1.0, double(f.through) / double(size)) : 0.0;
            stopped = !rows.add(std::move(f), done);
            return !stopped;
        }, error, progress);
        if (rows.tooManyCells()) {
            *error = ReadErrorKind::TooManyCells;
            return false;
        }
        if (!ok)
            return false;
        if (!rows.finish()) {
            if (rows.tooManyCells())
                *error = ReadErrorKind::TooManyCells;
            return false;
        }
        if (rows.pastLastRow() || rows.pastLastColumn())
            sink.pastTheGrid(rows.pastLastRow(), rows.pastLastColumn());
        return true;
    } catch (const std::length_error &) {
        *error = ReadErrorKind::OutOfMemory;
        return false;
    } catch (const std::bad_alloc &) {
        *error = ReadErrorKind::OutOfMemory;
        return false;
    }
}

bool OdsWorkbook::readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress)
{
    out = Sheet();
    SheetSink sink(out);
    if (!readRows(index, sink, error, progress)) {
        out = Sheet();
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Workbook> openOds(const WorkbookFile &file, ReadError *error, const ReadLimits &limits)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    auto book = std::make_unique<OdsWorkbook>(limits);
    if (!book->load(file, error))
        return nullptr;
    return book;
}

} // namespace wb
