// The .xlsx reader (also .xlsm and Strict OOXML): the package's relationships lead
// from the workbook to its worksheets and its shared strings.
#include "catalogue/core/formats.h"
#include "catalogue/core/sheetlist.h"
#include "catalogue/core/xlsx_package.h"
#include "catalogue/core/xlsx_pipeline.h"
#include "catalogue/core/xlsx_rows.h"
#include "catalogue/core/xlsx_xml.h"

#include <future>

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

private:
    bool readSharedStrings(ReadError *error);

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

std::string workbookPart(ZipArchive &zip, uint64_t limit)
{
    const std::vector<Relationship> rels = relationshipsOf(zip, std::string(), limit);
    if (const Relationship *r = findByType(rels, "officeDocument"))
        return r->target;
    return "xl/workbook.xml";
}

bool XlsxWorkbook::load(const WorkbookFile &file, ReadError *error)
{
    if (!m_zip.open(file, m_limits, error))
        return false;
    const std::string part = workbookPart(m_zip, m_limits.maxWholePartBytes);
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
    const std::vector<Relationship> rels = relationshipsOf(m_zip, part, m_limits.maxWholePartBytes);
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

bool XlsxWorkbook::readSharedStrings(ReadError *error)
{
    m_strings.clear();
    if (m_stringsPart.empty() || !m_zip.has(m_stringsPart))
        return true;
    const PartSource source{m_zip, m_zip.find(m_stringsPart), "sst", "si", std::string(), m_limits.maxItemBytes};
    struct Strings {
        std::vector<RichText> items;
        bool ok = true;
    };
    // Kept by fragment and put together once at the end, at its exact size: a table
    // grown string by string would hold half as much again while it moves.
    std::vector<std::vector<RichText>> pieces;
    uint64_t total = 0;
    const bool ok = parseFragments<Strings>(
        source,
        [](Fragment &fragment) {
            Strings out;
            pugi::xml_document doc;
            // A damaged stretch would shift every later index: the whole table is refused.
            out.ok = bool(doc.load_buffer_inplace(fragment.xml.data(), fragment.xml.size(), ParseFlags,
                                                  pugi::encoding_utf8));
            for (pugi::xml_node si = doc.first_child(); out.ok && si; si = si.next_sibling())
                if (si.type() == pugi::node_element && isNamed(si, "si"))
                    out.items.push_back(richText(si));
            return out;
        },
        [&](Strings &&s, ReadError *e) {
            if (!s.ok) {
                *e = ReadErrorKind::DamagedStrings;
                return false;
            }
            total += s.items.size();
            if (total > m_limits.maxStrings) {
                *e = {ReadErrorKind::TooManyStrings, QString::number(m_limits.maxStrings)};
                return false;
            }
            pieces.push_back(std::move(s.items));
            return true;
        },
        error);
    if (!ok)
        return false;
    m_strings.reserve(size_t(total));
    for (std::vector<RichText> &piece : pieces) {
        std::move(piece.begin(), piece.end(), std::back_inserter(m_strings));
        std::vector<RichText>().swap(piece);
    }
    return true;
}

bool XlsxWorkbook::readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    out = Sheet();
    if (index < 0 || size_t(index) >= m_tabs.size()) {
        *error = ReadErrorKind::NoSuchSheet;
        return false;
    }
    const Tab &tab = m_tabs[size_t(index)];
    if (!tab.worksheet)
        return true;
    const std::string part = m_zip.find(tab.part);
    if (part.empty()) {
        *error = {ReadErrorKind::Damaged, QString::fromStdString(tab.part)};
        return false;
    }
    // The string table is read beside the first sheet: the cells only keep indexes.
    std::future<bool> strings;
    ReadError stringsError;
    if (!m_stringsRead)
        strings = std::async(std::launch::async, [&] { return readSharedStrings(&stringsError); });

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
