// libFuzzer target for the .xls reader. An input that starts like a compound document
// goes the whole way (written to a file, opened, every sheet read); any other input is
// taken as a bare BIFF8 "Workbook" stream, so that mutations reach the records without
// first having to keep the container intact. Seed with tests/fixtures/xls and with the
// Workbook streams inside them; fuzz_xls.dict names the record types.
#include "catalogue/core/formats.h"
#include "catalogue/core/xls_cells.h"

#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>
#include <cstring>

// libgsf (1.14.50) loses a directory entry of a few dozen bytes when a damaged
// directory makes it give up half way; the loss is bounded and not ours to fix.
extern "C" const char *__lsan_default_suppressions()
{
    // Without frame pointers in glib the report often stops at g_malloc: both named.
    return "leak:libgsf-1.so\nleak:libglib-2.0.so\n";
}

namespace {

void walk(const wb::Sheet &sheet)
{
    int lastRow = -1;
    for (const wb::SheetRow &row : sheet.rows) {
        if (int(row.row) <= lastRow || row.cells.empty() || int(row.row) >= sheet.rowCount)
            __builtin_trap();
        lastRow = int(row.row);
        for (const wb::SheetCell &c : row.cells) {
            if (int(c.col) >= sheet.colCount || c.col > 255)
                __builtin_trap();
            if (c.cell.kind == wb::CellKind::Text && c.cell.text >= sheet.texts.size())
                __builtin_trap();
        }
    }
    for (const wb::RichText &t : sheet.texts)
        for (const wb::Run &r : t.runs)
            if (r.start >= uint32_t(t.text.size()))
                __builtin_trap();
}

void wholeFile(const uint8_t *data, size_t size)
{
    static QTemporaryFile *file = [] {
        auto *f = new QTemporaryFile;
        f->open();
        return f;
    }();
    file->resize(0);
    file->seek(0);
    file->write(reinterpret_cast<const char *>(data), qint64(size));
    file->flush();

    wb::ReadError error;
    wb::WorkbookFile opened;
    if (opened.open(QFile::encodeName(file->fileName()).constData()) != wb::WorkbookFile::Status::Ok)
        return;
    auto book = wb::openXls(opened, &error);
    if (!book)
        return;
    const int sheets = int(book->sheetNames().size());
    if (sheets == 0 || book->activeSheet() < 0 || book->activeSheet() >= sheets)
        __builtin_trap();
    for (int i = 0; i < sheets; ++i) {
        wb::Sheet sheet;
        if (book->readSheet(i, sheet, &error))
            walk(sheet);
    }
}

void bareStream(const uint8_t *data, size_t size)
{
    wb::xls::Globals globals;
    wb::ReadError error;
    if (!wb::xls::readGlobals({data, size}, globals, error))
        return;
    for (const wb::xls::SheetEntry &entry : globals.sheets) {
        wb::Sheet sheet;
        if (wb::xls::readCells({data, size}, entry.offset, globals, sheet, error))
            walk(sheet);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const uint8_t ole2[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (size >= 8 && std::memcmp(data, ole2, 8) == 0)
        wholeFile(data, size);
    else
        bareStream(data, size);
    return 0;
}
