// Opens any bytes as a text catalogue and walks every cell text, read whole and
// row by row into a column store: nothing may crash, hang or allocate without bound.
// Read again in small pieces, the bytes must give the records they give in one.
#include "catalogue/core/celltext.h"
#include "catalogue/core/storefill.h"
#include "catalogue/core/text_layout.h"
#include "catalogue/core/text_pieces.h"
#include "catalogue/core/workbook.h"
#include "util/core/threadpool.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    bool columns(const wb::ColumnBatch &batch, double) override
    {
        m_filler.addColumns(batch);
        return true;
    }
    void restart() override { m_filler.restart(); }
    void finish() { m_filler.finish(); }

private:
    StoreFiller m_filler;
    wb::MarkedTexts m_shared;
};

// The records of `body` read in the pieces starting at `cuts`, one after the other.
std::string records(std::string_view body, const std::vector<size_t> &cuts, const wb::text::PieceOptions &options)
{
    std::string out;
    size_t before = 0;
    std::vector<wb::SheetRow> rows;
    wb::MarkedTexts texts;
    wb::text::readPieces(wb::text::Source(body), cuts, options, &util::threadPool(), [&](wb::text::Piece &piece) {
        wb::toRows(piece.batch(piece.rowNumbers.size()), rows, texts, 0);
        for (const wb::SheetRow &row : rows) {
            out += std::to_string(before + row.row) + ':';
            for (const wb::SheetCell &c : row.cells)
                out += std::to_string(c.col) + '=' + texts.at(c.cell.text).toString().toStdString() + '|';
            out += '\n';
        }
        before += piece.records;
        return true;
    });
    return out;
}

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

    // A file this small is read in one piece: cut into small ones here, it must give
    // the same records however the cuts are guessed.
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    wb::text::PieceOptions options;
    options.separator = wb::text::detectSeparator(body);
    options.encoding = wb::text::validUtf8(body) ? wb::text::Encoding::Utf8 : wb::text::Encoding::Windows1252;
    options.maxFieldBytes = size_t(1) << 20;
    const std::string whole = records(body, {0, body.size()}, options);
    for (const size_t pieceBytes : {size_t(3), size_t(64)}) {
        const wb::text::Survey survey = wb::text::survey(wb::text::Source(body), pieceBytes, &util::threadPool());
        if (survey.utf8 != wb::text::validUtf8(body) || records(body, survey.cuts, options) != whole)
            std::abort();
    }
    return 0;
}
