// Opens any bytes as a text catalogue and walks every cell text, read whole and
// row by row into a column store: nothing may crash, hang or allocate without bound.
#include "catalogue/core/celltext.h"
#include "catalogue/core/storefill.h"
#include "catalogue/core/workbook.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

class FillSink : public wb::RowSink
{
public:
    explicit FillSink(ColumnStore &store) : m_filler(store, 0, QLocale(QLocale::Italian, QLocale::Italy), nullptr) {}
    void sharedTexts(wb::MarkedTexts &&texts) override { m_shared = std::move(texts); }
    bool rows(std::span<const wb::SheetRow> rows, const wb::MarkedTexts &local, uint32_t flag, double) override
    {
        m_filler.addRows(rows, {&m_shared, &local, flag});
        return true;
    }
    void restart() override { m_filler.restart(); }
    void finish() { m_filler.finish(); }

private:
    StoreFiller m_filler;
    wb::MarkedTexts m_shared;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader opens files by path, as the program does; the name makes it a text.
    static const std::string path = "/tmp/fuzz_csv_" + std::to_string(getpid()) + ".csv";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    wb::ReadError error;
    const auto book = wb::openWorkbook(QString::fromStdString(path), &error);
    if (!book)
        return 0;
    const QLocale locale(QLocale::Italian, QLocale::Italy);
    wb::Sheet sheet;
    if (book->readSheet(book->activeSheet(), sheet, &error)) {
        wb::SheetTexts texts(sheet, locale);
        for (const wb::SheetRow &r : sheet.rows)
            for (const wb::SheetCell &c : r.cells)
                if (!texts.blank(c.cell))
                    (void)texts.text(c.cell);
    }
    ColumnStore store;
    FillSink sink(store);
    if (book->readRows(book->activeSheet(), sink, &error))
        sink.finish();
    return 0;
}
