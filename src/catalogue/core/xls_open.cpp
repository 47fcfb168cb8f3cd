// .xls (BIFF8) workbooks: the OLE2 container (xls_container), the records and the
// globals (xls_records, xls_globals, xls_strings) and the cells (xls_cells).
#include "catalogue/core/formats.h"
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/xls_cells.h"
#include "catalogue/core/xls_container.h"


namespace wb {

namespace {

class XlsWorkbook final : public Workbook
{
public:
    XlsWorkbook(xls::StreamBytes stream, xls::Globals globals)
        : m_stream(std::move(stream)), m_globals(std::move(globals))
    {
        for (const xls::SheetEntry &s : m_globals.sheets)
            m_names << s.name;
    }

    QStringList sheetNames() const override { return m_names; }
    int activeSheet() const override { return m_globals.active; }

    bool readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress) override
    {
        ReadError why;
        if (index < 0 || size_t(index) >= m_globals.sheets.size()) {
            out = Sheet{};
            why = ReadErrorKind::NoSuchSheet;
        } else if (!m_globals.sheets[size_t(index)].worksheet) {
            out = Sheet{}; // a chart sheet reads as a sheet without cells
            return true;
        } else if (xls::readCells({m_stream.data(), m_stream.size()},
                                  m_globals.sheets[size_t(index)].offset, m_globals, out, why, progress)) {
            return true;
        }
        if (error)
            *error = why;
        return false;
    }

    bool readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress) override
    {
        if (index < 0 || size_t(index) >= m_globals.sheets.size() || !m_globals.sheets[size_t(index)].worksheet)
            return Workbook::readRows(index, sink, error, progress);
        sink.sharedTextsKept(m_globals.sst);
        ReadError why;
        switch (xls::streamCells({m_stream.data(), m_stream.size()}, m_globals.sheets[size_t(index)].offset,
                                 m_globals, sink, why, progress)) {
        case xls::StreamResult::Done:
            return true;
        case xls::StreamResult::Disordered:
            // Read again whole, and put in order, as a sheet read whole always is.
            sink.restart();
            return Workbook::readRows(index, sink, error, progress);
        case xls::StreamResult::Failed:
            break;
        }
        if (error && why.isError())
            *error = why;
        return false;
    }

private:
    xls::StreamBytes m_stream;
    xls::Globals m_globals;
    QStringList m_names;
};

ReadError containerError(xls::ContainerResult r)
{
    switch (r) {
    case xls::ContainerResult::Encrypted:
        return ReadErrorKind::Encrypted;
    case xls::ContainerResult::NoWorkbook:
        return ReadErrorKind::NotAWorkbook;
    case xls::ContainerResult::Unreadable:
        return ReadErrorKind::Unreadable;
    case xls::ContainerResult::NotOle2:
        return {ReadErrorKind::Damaged, QStringLiteral("OLE2")};
    case xls::ContainerResult::Damaged:
    case xls::ContainerResult::Ok:
        break;
    }
    return {ReadErrorKind::Damaged, QStringLiteral("Workbook")};
}

} // namespace

std::unique_ptr<Workbook> openXls(const WorkbookFile &file, ReadError *error, const ReadLimits &limits)
{
    ReadError why;
    xls::StreamBytes stream;
    // libgsf reads the file as it needs it (not mapped: a file that another program
    // shortened under a mapping would end the process with SIGBUS).
    const auto r = xls::readWorkbookStream(file.stdioStream(), "Workbook", stream);
    if (r != xls::ContainerResult::Ok) {
        if (error)
            *error = containerError(r);
        return nullptr;
    }
    xls::Globals globals;
    if (!xls::readGlobals({stream.data(), stream.size()}, globals, why, limits)) {
        if (error)
            *error = why;
        return nullptr;
    }
    return std::make_unique<XlsWorkbook>(std::move(stream), std::move(globals));
}

} // namespace wb
