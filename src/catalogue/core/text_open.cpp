// The text catalogue reader (.csv, .txt): one sheet, named after the file, whose
// cells are the fields as written. The file is looked over and then read on the
// thread pool a piece at a time, each piece from the file into memory of its own
// (a UTF-16 text is converted to UTF-8 on opening instead).
#include "catalogue/core/columnbatch.h"
#include "catalogue/core/formats.h"
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/text_layout.h"
#include "catalogue/core/text_pieces.h"
#include "catalogue/core/text_utf16.h"
#include "catalogue/core/xlsx_rows.h"
#include "catalogue/core/xlsx_zip.h"

#include "util/core/podbuffer.h"
#include "util/core/threadpool.h"

#include <QFileInfo>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace wb {

namespace {

using namespace text;

// A piece read by one thread: large enough that handing it on costs little beside
// reading it, small enough that a catalogue makes several for every thread and that a
// piece with its columns' tables stays near its core (512 KB measured quicker than 1 MB
// and than 256 KB).
constexpr size_t MinPieceBytes = size_t(64) << 10;
constexpr size_t MaxPieceBytes = size_t(512) << 10;

class TextWorkbook : public Workbook
{
public:
    // `body` without a byte order mark; `memory` holds it when it is not read from the file.
    TextWorkbook(Source &&body, util::PodBuffer<char> &&memory, const QString &name, const ReadLimits &limits,
                 util::ThreadPool *pool)
        : m_memory(std::move(memory)), m_body(std::move(body)), m_name(name), m_limits(limits), m_pool(pool)
    {
        const size_t threads = m_pool ? m_pool->concurrency() : 1;
        m_survey = survey(m_body, std::clamp(m_body.size() / (4 * threads), MinPieceBytes, MaxPieceBytes), m_pool);
        m_layout.encoding = encodingOf(m_survey.sequences, m_survey.strays);
        if (m_layout.encoding == Encoding::Utf8Strays)
            m_notes << QStringLiteral("Testo UTF-8 con %1 byte non validi, letti come Windows-1252.")
                           .arg(m_survey.strays);
        else if (m_layout.encoding == Encoding::Windows1252 && m_survey.sequences > 0)
            m_notes << QStringLiteral("Testo letto come Windows-1252: %1 byte non sono UTF-8.").arg(m_survey.strays);
        util::PodBuffer<char> head;
        std::string_view text;
        if (m_body.read(0, size_t(1) << 20, head, text))
            m_layout.separator = detectSeparator(text);
        else
            m_survey.readable = false;
    }
    // False when the file was cut while it was looked over.
    bool readable() const { return m_survey.readable; }
    void note(const QString &text) { m_notes << text; }
    QStringList notes() const override { return m_notes; }

    QStringList sheetNames() const override { return {m_name}; }
    int activeSheet() const override { return 0; }
    bool readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress) override;
    bool readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress) override;

private:
    // Hands the records on a piece at a time, each row numbered in the whole text:
    // `take(piece, rows, done)` with the piece's `rows` rows; false when it stops the
    // reading.
    template <typename Take>
    bool records(bool marked, ReadError *error, const ReadProgress &progress, Take take);

    util::PodBuffer<char> m_memory;
    Source m_body;
    QString m_name;
    ReadLimits m_limits;
    util::ThreadPool *m_pool;
    Layout m_layout;
    Survey m_survey;
    bool m_pastLastColumn = false; // a record had fields past the grid's last column
    QStringList m_notes;
};

template <typename Take>
bool TextWorkbook::records(bool marked, ReadError *error, const ReadProgress &progress, Take take)
{
    const size_t size = m_body.size();
    PieceOptions options;
    options.separator = m_layout.separator;
    options.encoding = m_layout.encoding;
    options.marked = marked;
    // The most a spreadsheet cell holds, with room for its UTF-8, as for .xlsx.
    options.maxFieldBytes = 2 * m_limits.maxItemBytes;
    options.recordsPerByte = size ? double(m_survey.lineBreaks + 1) / double(size) : 0;
    // A text has no sheet's limit on its records: every one is read, as far as the
    // grid's own limits (the cells it holds) go.
    uint32_t recordsBefore = 0;
    return readPieces(m_body, m_survey.cuts, options, m_pool, [&](Piece &piece) {
        if (piece.unreadable) {
            *error = ReadErrorKind::Unreadable;
            return false;
        }
        if (piece.fieldTooLarge) {
            *error = ReadErrorKind::CellTooLarge;
            return false;
        }
        for (uint32_t &row : piece.rowNumbers)
            row += recordsBefore;
        recordsBefore += piece.records;
        m_pastLastColumn = m_pastLastColumn || piece.pastLastColumn;
        if (progress)
            progress(piece.end, size);
        const double done = size == 0 ? 1.0 : double(piece.end) / double(size);
        return take(piece, piece.rowNumbers.size(), done);
    });
}

bool TextWorkbook::readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    out = Sheet();
    if (index != 0) {
        *error = ReadErrorKind::NoSuchSheet;
        return false;
    }
    std::vector<SheetRow> batchRows;
    MarkedTexts batchTexts;
    const bool ok = records(false, error, progress, [&](Piece &piece, size_t rows, double) {
        toRows(piece.batch(rows), batchRows, batchTexts, 0);
        const uint32_t base = uint32_t(out.texts.size());
        for (size_t i = 0; i < batchTexts.size(); ++i)
            out.texts.push_back(RichText{batchTexts.at(i).toString(), {}});
        for (SheetRow &r : batchRows) {
            for (SheetCell &c : r.cells)
                c.cell.text += base;
            out.colCount = std::max(out.colCount, int(r.cells.back().col) + 1);
            out.rowCount = int(r.row) + 1;
            out.rows.push_back(std::move(r));
        }
        return true;
    });
    if (!ok)
        out = Sheet();
    return ok;
}

bool TextWorkbook::readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    if (index != 0) {
        *error = ReadErrorKind::NoSuchSheet;
        return false;
    }
    sink.sharedTexts(MarkedTexts());
    sink.expectRows(m_survey.lineBreaks + 1);
    // The sink stores each piece on this thread as it comes, while the pool reads the
    // next ones: this thread would only wait otherwise, and the pool's threads are
    // better kept reading (measured 0.85 of the time of storing on the pool).
    try {
        m_pastLastColumn = false;
        const bool read = records(true, error, progress, [&](Piece &piece, size_t rows, double done) {
            return sink.columns(piece.batch(rows), done);
        });
        if (read && m_pastLastColumn)
            sink.pastTheGrid(false, true);
        return read;
    } catch (const std::length_error &) {
        *error = ReadErrorKind::OutOfMemory;
        return false;
    } catch (const std::bad_alloc &) {
        *error = ReadErrorKind::OutOfMemory;
        return false;
    }
}

} // namespace

std::unique_ptr<Workbook> openText(const WorkbookFile &file, const QString &path, ReadError *error,
                                   const ReadLimits &limits)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    // No text catalogue is near this; past it the file is no catalogue a grid can hold.
    if (file.size() > xlsx::MaxPartSize) {
        *error = ReadErrorKind::PartTooLarge;
        return nullptr;
    }
    const size_t size = size_t(file.size());
    const QString name = QFileInfo(path).completeBaseName();
    try {
        char mark[3] = {};
        const size_t marked = file.readAt(0, mark, std::min<size_t>(size, sizeof mark));
        const std::string_view head(mark, marked);
        Utf16 utf16 = head.starts_with("\xFF\xFE") ? Utf16::LittleEndian
                      : head.starts_with("\xFE\xFF") ? Utf16::BigEndian
                                                      : Utf16::No;
        size_t start = utf16 != Utf16::No ? 2 : head == "\xEF\xBB\xBF" ? 3 : 0;
        bool unmarked = false;
        if (utf16 == Utf16::No && start == 0) {
            char look[8192];
            const size_t got = file.readAt(0, look, std::min(size, sizeof look));
            utf16 = utf16From(std::string_view(look, got));
            unmarked = utf16 != Utf16::No;
        }
        std::unique_ptr<TextWorkbook> book;
        if (utf16 != Utf16::No) {
            util::PodBuffer<char> bytes;
            if (!utf16ToUtf8(file, start, size - start, utf16, bytes)) {
                *error = ReadErrorKind::Unreadable;
                return nullptr;
            }
            Source body(std::string_view(bytes.data(), bytes.size()));
            book = std::make_unique<TextWorkbook>(std::move(body), std::move(bytes), name, limits, &util::threadPool());
            if (unmarked)
                book->note(utf16 == Utf16::LittleEndian
                               ? QStringLiteral("Testo UTF-16 (little-endian) senza indicatore dell'ordine dei byte.")
                               : QStringLiteral("Testo UTF-16 (big-endian) senza indicatore dell'ordine dei byte."));
        } else {
            // Read from the file as it is read, past a UTF-8 byte order mark.
            WorkbookFile own = file.duplicate();
            if (!own.isOpen()) {
                *error = ReadErrorKind::Unreadable;
                return nullptr;
            }
            book = std::make_unique<TextWorkbook>(Source(std::move(own), start, size - start), util::PodBuffer<char>(),
                                                  name, limits, &util::threadPool());
        }
        if (!book->readable()) {
            *error = ReadErrorKind::Unreadable;
            return nullptr;
        }
        return book;
    } catch (const std::bad_alloc &) {
        *error = ReadErrorKind::OutOfMemory;
        return nullptr;
    }
}

} // namespace wb
