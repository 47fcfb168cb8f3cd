// .xls (BIFF8) workbooks: the OLE2 container (xls_container), the records and the
// globals (xls_records, xls_globals, xls_strings) and the cells (xls_cells).
#include "catalogue/core/formats.h"
#include "catalogue/core/xls_cells.h"
#include "catalogue/core/xls_container.h"

#include <QFile>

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

    bool readSheet(int index, Sheet &out, QString *error) override
    {
        QString why;
        if (index < 0 || size_t(index) >= m_globals.sheets.size()) {
            out = Sheet{};
            why = QStringLiteral("Il foglio richiesto non esiste.");
        } else if (xls::readCells({m_stream.data(), m_stream.size()},
                                  m_globals.sheets[size_t(index)].offset, m_globals, out, why)) {
            return true;
        }
        if (error)
            *error = why;
        return false;
    }

private:
    xls::StreamBytes m_stream;
    xls::Globals m_globals;
    QStringList m_names;
};

QString containerError(xls::ContainerResult r)
{
    switch (r) {
    case xls::ContainerResult::Encrypted:
        return QStringLiteral("Il file è cifrato (protetto da password).");
    case xls::ContainerResult::Biff5:
        return xls::oldFormatMessage();
    case xls::ContainerResult::NoWorkbook:
        return QStringLiteral("Il file non contiene una cartella di lavoro di Excel.");
    case xls::ContainerResult::NotOle2:
    case xls::ContainerResult::Unreadable:
    case xls::ContainerResult::Damaged:
    case xls::ContainerResult::Ok:
        break;
    }
    return QStringLiteral("Il file .xls è danneggiato.");
}

} // namespace

std::unique_ptr<Workbook> openXls(const WorkbookFile &file, const QString &path, QString *error)
{
    QString why;
    xls::StreamBytes stream;
    // libgsf reads the file as it needs it (not mapped: a file that another program
    // shortened under a mapping would end the process with SIGBUS).
    const auto r = xls::readWorkbookStream(file.stdioStream(), QFile::encodeName(path).constData(), stream);
    if (r != xls::ContainerResult::Ok) {
        if (error)
            *error = r == xls::ContainerResult::Unreadable
                         ? QStringLiteral("Impossibile leggere il file.")
                         : containerError(r);
        return nullptr;
    }
    xls::Globals globals;
    if (!xls::readGlobals({stream.data(), stream.size()}, globals, why)) {
        if (error)
            *error = why;
        return nullptr;
    }
    return std::make_unique<XlsWorkbook>(std::move(stream), std::move(globals));
}

} // namespace wb
