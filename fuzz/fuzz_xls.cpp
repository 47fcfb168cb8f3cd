// libFuzzer target for the .xls reader: the input is written to a file, opened as a
// workbook and every sheet read whole. Seed with tests/fixtures/xls.
#include "catalogue/core/formats.h"

#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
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

    QString error;
    auto book = wb::openXls(file->fileName(), &error);
    if (!book)
        return 0;
    const int sheets = int(book->sheetNames().size());
    for (int i = 0; i < sheets; ++i) {
        wb::Sheet sheet;
        if (!book->readSheet(i, sheet, &error))
            continue;
        for (const wb::SheetRow &row : sheet.rows)
            for (const wb::SheetCell &c : row.cells)
                if (c.cell.kind == wb::CellKind::Text && c.cell.text >= sheet.texts.size())
                    __builtin_trap();
    }
    (void)book->activeSheet();
    return 0;
}
