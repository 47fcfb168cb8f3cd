// The .xlsx reader (also .xlsm and Strict OOXML): the package's relationships lead
// from the workbook to its worksheets and its shared strings.
#include "catalogue/core/formats.h"
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/sheetlist.h"
#include "catalogue/core/xlsx_package.h"
#include "catalogue/core/xlsx_pipeline.h"
#include "catalogue/core/xlsx_rows.h"
#include "catalogue/core/xlsx_rowstream.h"
#include "catalogue/core/xlsx_xml.h"
#include "util/core/threadpool.h"

namespace wb {

namespace {

using namespace xlsx;

class XlsxWorkbook : public Workbook
{
public:
    explicit XlsxWorkbook(const ReadLimits &limits) : m_limits(limits) {}
    bool load(const WorkbookFile &file, ReadError *error);

    QStringList sheetNames() const override { return m_names; }
    int activeSheet() const override { return m_active; }
    bool readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress) override;
    bool readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress) override;

private:
    // The worksheet part of sheet `index`; empty, with `error` set, when there is none.
    // A chart sheet's is empty with no error: a sheet without cells.
    std::string sheetPart(int index, ReadError *error) const;
    // The shared strings into a list of rich texts or a table of marked texts.
    template <typename Table>
    bool readStrings(Table &out, ReadError *error);
    bool readSharedStrings(ReadError *error) { return readStrings(m_strings, error); }

    ReadLimits m_limits;
    ZipArchive m_zip;
    struct Tab {
        std::string part;
        bool worksheet = true; // chart, dialog and macro sheets read as sheets without cells
    };
    QStringList m_names;
    std::vector<Tab> m_tabs; // of each name
    int m_active = 0;
    std::string m_stringsPart;
    bool m_stringsRead = false;
    std::vector<RichText> m_strings;
};

std::string workbookPart(ZipArchive &zip, uint64_t limit, ReadError *error)
{
    const std::vector<Relationship> rels = relationshipsOf(zip, std::string(), limit, error);
    if (const Relationship *r = findByType(rels, "officeDocument"))
        return r->target;
    return "xl/workbook.xml";
}

bool XlsxWorkbook::load(const WorkbookFile &file, ReadError *error)
{
    if (!m_zip.open(file, m_limits, error))
        return false;
    ReadError damage;
    const std::string part = workbookPart(m_zip, m_limits.maxWholePartBytes, &damage);
    if (damage.isError()) {
        *error = damage;
        return false;
    }
    pugi::xml_document doc;
    if (!m_zip.has(part)) {
        *error = ReadErrorKind::NotAWorkbook;
        return false;
    }
    if (!loadPart(m_zip, part, doc, m_limits.maxWholePartBytes, error))
        return false;
    pugi::xml_node root;
    for (pugi::xml_node n = doc.first_child(); n && !root; n = n.next_sibling())
        if (isNamed(n, "workbook"))
            root = n;
    if (!root) {
        *error = ReadErrorKind::NotAWorkbook;
        return false;
    }
    const std::vector<Relationship> rels = relationshipsOf(m_zip, part, m_limits.maxWholePartBytes, &damage);
    if (damage.isError()) {
        *error = damage;
        return false;
    }
    if (const Relationship *r = findByType(rels, "sharedStrings"))
        m_stringsPart = r->target;

    for (pugi::xml_node s = child(root, "sheets").first_child(); s; s = s.next_sibling()) {
        if (!isNamed(s, "sheet"))
            continue;
        const Relationship *r = findById(rels, attr(s, "id"));
        m_names << QString::fromUtf8(attr(s, "name"));
        // A sheet without a relationship is a worksheet whose part is missing: reading
        // it says the file is damaged.
        m_tabs.push_back({r ? r->target : std::string(), !r || typeIs(*r, "worksheet")});
    }
    if (m_names.isEmpty()) {
        *error = ReadErrorKind::NoSheets;
        return false;
    }
    m_active = activeSheetOf(m_tabs, child(child(root, "bookViews"), "workbookView").attribute("activeTab").as_int(0));
    return true;
}

template <typename Table>
bool XlsxWorkbook::readStrings(Table &out, ReadError *error)
{
    out = Table();
    if (m_stringsPart.empty() || !m_zip.has(m_stringsPart))
        return true;
    const PartSource source{m_zip, m_zip.find(m_stringsPart), "sst", "si", std::string(), m_limits.maxItemBytes};
    // Rich texts are kept by fragment and put together once at the end, at their exact
    // size: a table grown string by string would hold half as much again while it
    // moves. Marked texts are small enough to be put together as they come.
    using Piece = std::conditional_t<std::is_same_v<Table, MarkedTexts>, MarkedTexts, std::vector<RichText>>;
    struct Strings {
        Piece items;
        size_t count = 0;
        bool ok = true;
    };
    std::vector<Piece> pieces;
    uint64_t total = 0;
    const bool ok = parseFragments<Strings>(
        source,
        [](Fragment &fragment) {
            Strings s;
            pugi::xml_document doc;
            // A damaged stretch would shift every later index: the whole table is refused.
            s.ok = bool(doc.load_buffer_inplace(fragment.xml.data(), fragment.xml.size(), ParseFlags,
                                                pugi::encoding_utf8));
            for (pugi::xml_node si = doc.first_child(); s.ok && si; si = si.next_sibling())
                if (si.type() == pugi::node_element && isNamed(si, "si")) {
                    if constexpr (std::is_same_v<Piece, MarkedTexts>)
                        s.items.append(richText(si));
                    else
                        s.items.push_back(richText(si));
                    ++s.count;
                }
            return s;
        },
        [&](Strings &&s, ReadError *e) {
            if (!s.ok) {
                *e = ReadErrorKind::DamagedStrings;
                return false;
            }
            total += s.count;
            if (total > m_limits.maxStrings) {
                *e = {ReadErrorKind::TooManyStrings, QString::number(m_limits.maxStrings)};
                return false;
            }
            if constexpr (std::is_same_v<Piece, MarkedTexts>)
                out.append(s.items);
            else
                pieces.push_back(std::move(s.items));
            return true;
        },
        error);
    if (!ok) {
        out = Table();
        return false;
    }
    if constexpr (!std::is_same_v<Piece, MarkedTexts>) {
        out.reserve(size_t(total));
        for (std::vector<RichText> &piece : pieces) {
            std::move(piece.begin(), piece.end(), std::back_inserter(out));
            std::vector<RichText>().swap(piece);
        }
    }
    return true;
}

std::string XlsxWorkbook::sheetPart(int index, ReadError *error) const
{
    if (index < 0 || size_t(index) >= m_tabs.size()) {
        *error = ReadErrorKind::NoSuchSheet;
        return std::string();
    }
    const Tab &tab = m_tabs[size_t(index)];
    if (!tab.worksheet)
        return std::string();
    const std::string part = m_zip.find(tab.part);
    if (part.empty())
        *error = {ReadErrorKind::Damaged, QString::fromStdString(tab.part)};
    return part;
}

bool XlsxWorkbook::readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    out = Sheet();
    const std::string part = sheetPart(index, error);
    if (part.empty())
        return !error->isError();
    // The string table is read beside the first sheet: the cells only keep indexes.
    util::Task<bool> strings;
    ReadError stringsError;
    if (!m_stringsRead)
        strings = util::threadPool().run([&] { return readSharedStrings(&stringsError); });

    SheetBuilder builder(out);
    const bool ok = parseFragments<RowFragment>(
        PartSource{m_zip, part, "sheetData", "row", "c", m_limits.maxItemBytes, progress}, parseRows,
        [&](RowFragment &&f, ReadError *e) {
            if (f.damaged) {
                *e = {ReadErrorKind::Damaged, QString::fromStdString(part)};
                return false;
            }
            builder.add(std::move(f));
            return true;
        },
        error);
    if (strings.valid()) {
        m_stringsRead = strings.get();
        if (!m_stringsRead && ok) {
            *error = stringsError;
            out = Sheet();
            return false;
        }
    }
    if (!ok) {
        out = Sheet();
        return false;
    }
    // The sheet takes the string table over: it is read again for another sheet.
    builder.finish(std::move(m_strings));
    m_strings = std::vector<RichText>();
    m_stringsRead = false;
    return true;
}

bool XlsxWorkbook::readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    const std::string part = sheetPart(index, error);
    if (part.empty()) {
        if (error->isError())
            return false;
        sink.sharedTexts(MarkedTexts());
        return true;
    }
    // The string table is read beside the sheet; the rows wait for it only until it is
    // there, which is early: it is a small part of the workbook.
    MarkedTexts strings;
    ReadError stringsError;
    util::Task<bool> stringsRead = util::threadPool().run([&] { return readStrings(strings, &stringsError); });
    bool stringsFailed = false;
    RowStreamer streamer(sink);
    // Hands the strings on once they are read (waiting for them when `wait`); rows
    // without them are dropped, the sheet is still read to tell whether it is damaged.
    const auto giveStrings = [&](bool wait) {
        if (!stringsRead.valid() || (!wait && !stringsRead.ready()))
            return;
        if (!stringsRead.get()) {
            stringsFailed = true;
            streamer.discardRows();
            return;
        }
        streamer.sharedReady(uint32_t(strings.size()));
        sink.sharedTexts(std::move(strings));
    };
    const uint64_t partSize = m_zip.size(part);
    const auto doneBy = [partSize](uint64_t through) {
        return partSize ? std::min(1.0, double(through) / double(partSize)) : 0.0;
    };
    bool disordered = false, stopped = false;
    const bool ok = parseFragments<RowFragment>(
        PartSource{m_zip, part, "sheetData", "row", "c", m_limits.maxItemBytes, progress}, parseRows,
        [&](RowFragment &&f, ReadError *e) {
            if (f.damaged) {
                *e = {ReadErrorKind::Damaged, QString::fromStdString(part)};
                return false;
            }
            const double done = doneBy(f.through);
            if (!streamer.add(std::move(f))) {
                disordered = true;
                return false;
            }
            giveStrings(streamer.waitingLong());
            stopped = !streamer.flush(false, done);
            return !stopped;
        },
        error);
    giveStrings(true);
    if (disordered) {
        // Read again whole, and put in order, as a sheet read whole always is.
        sink.restart();
        return Workbook::readRows(index, sink, error, progress);
    }
    if (!ok)
        return false;
    if (stringsFailed) {
        *error = stringsError;
        return false;
    }
    if (streamer.pastLastRow() || streamer.pastLastColumn())
        sink.pastTheGrid(streamer.pastLastRow(), streamer.pastLastColumn());
    return streamer.flush(true, 1.0);
}

} // namespace

std::unique_ptr<Workbook> openXlsx(const WorkbookFile &file, ReadError *error, const ReadLimits &limits)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    auto book = std::make_unique<XlsxWorkbook>(limits);
    if (!book->load(file, error))
        return nullptr;
    return book;
}

} // namespace wb
