// Opens any bytes as an .xlsx and walks every sheet and every cell text: nothing
// may crash, hang or allocate without bound.
#include "catalogue/core/celltext.h"
#include "catalogue/core/formats.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader opens files by path, as the program does.
    static const std::string path = "/tmp/fuzz_xlsx_" + std::to_string(getpid()) + ".xlsx";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    QString error;
    const auto book = wb::openXlsx(QString::fromStdString(path), &error);
    if (!book)
        return 0;
    const QLocale locale(QLocale::Italian, QLocale::Italy);
    const int sheets = int(book->sheetNames().size());
    for (int i = 0; i < sheets; ++i) {
        wb::Sheet sheet;
        if (!book->readSheet(i, sheet, &error))
            continue;
        wb::SheetTexts texts(sheet, locale);
        for (const wb::SheetRow &r : sheet.rows)
            for (const wb::SheetCell &c : r.cells)
                if (!texts.blank(c.cell))
                    (void)texts.text(c.cell);
    }
    return 0;
}
