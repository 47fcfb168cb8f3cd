// The text catalogue reader (.csv, .txt): one sheet, named after the file, whose
// cells are the fields as written. The file is read whole: it is no larger than
// the texts it gives.
#include "catalogue/core/formats.h"
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/text_layout.h"
#include "catalogue/core/text_records.h"
#include "catalogue/core/xlsx_rows.h"
#include "catalogue/core/xlsx_zip.h"

#include <QFileInfo>

#include <cstring>
#include <new>
#include <stdexcept>

namespace wb {

namespace {

using namespace text;

// Cell::text of a field: its index among the texts of its batch.
constexpr uint32_t LocalText = 0x80000000u;
constexpr size_t BatchRows = 8192;

class TextWorkbook : public Workbook
{
public:
    TextWorkbook(std::unique_ptr<char[]> bytes, size_t size, const QString &name, const ReadLimits &limits)
        : m_bytes(std::move(bytes)), m_size(size), m_name(name), m_limits(limits)
    {
        const std::string_view all(m_bytes.get(), m_size);
        if (all.starts_with("\xEF\xBB\xBF"))
            m_layout.bodyStart = 3;
        const std::string_view body = all.substr(m_layout.bodyStart);
        m_layout.encoding = validUtf8(body) ? Encoding::Utf8 : Encoding::Windows1252;
        m_layout.separator = detectSeparator(body.substr(0, size_t(1) << 20));
    }

    QStringList sheetNames() const override { return {m_name}; }
    int activeSheet() const override { return 0; }
    bool readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress) override;
    bool readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress) override;

private:
    // Hands the records on in batches: `batch(rows, texts, done)`, with the texts
    // decoded (marked or as they are); false when it stops the reading.
    template <typename Texts, typename Batch>
    bool records(ReadError *error, const ReadProgress &progress, Texts &texts, Batch batch);

    std::unique_ptr<char[]> m_bytes; // not zeroed first: read over at once
    size_t m_size;
    QString m_name;
    ReadLimits m_limits;
    Layout m_layout;
};

template <typename Texts, typename Batch>
bool TextWorkbook::records(ReadError *error, const ReadProgress &progress, Texts &texts, Batch batch)
{
    const std::string_view body = std::string_view(m_bytes.get(), m_size).substr(m_layout.bodyStart);
    RecordReader reader(body, m_layout.separator);
    std::vector<std::string_view> fields;
    std::vector<SheetRow> rows;
    std::u16string decoded;
    uint32_t row = 0;
    const auto handOn = [&] {
        const double done = body.empty() ? 1.0 : double(reader.position()) / double(body.size());
        if (progress)
            progress(reader.position(), body.size());
        const bool go = batch(rows, done);
        rows.clear();
        return go;
    };
    while (row < xlsx::MaxRows && reader.next(fields)) {
        SheetRow r;
        r.row = row++;
        const size_t cols = std::min(fields.size(), size_t(xlsx::MaxCols));
        r.cells.reserve(cols);
        for (size_t c = 0; c < cols; ++c) {
            const std::string_view f = fields[c];
            if (f.empty())
                continue;
            // The most a spreadsheet cell holds, with room for its UTF-8, as for .xlsx.
            if (f.size() > 2 * m_limits.maxItemBytes) {
                *error = ReadErrorKind::CellTooLarge;
                return false;
            }
            decoded.clear();
            if constexpr (std::is_same_v<Texts, MarkedTexts>) {
                appendDecoded(decoded, f, m_layout.encoding, true);
                texts.append(QStringView(decoded.data(), qsizetype(decoded.size())));
            } else {
                appendDecoded(decoded, f, m_layout.encoding, false);
                texts.push_back(RichText{QString::fromUtf16(decoded.data(), qsizetype(decoded.size())), {}});
            }
            Cell cell;
            cell.kind = CellKind::Text;
            cell.text = uint32_t(texts.size() - 1);
            r.cells.push_back(SheetCell{uint32_t(c), cell});
        }
        if (!r.cells.empty())
            rows.push_back(std::move(r));
        if (rows.size() >= BatchRows && !handOn())
            return false;
    }
    return handOn();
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
    std::vector<RichText> texts;
    const bool ok = records(error, progress, texts, [&](std::vector<SheetRow> &rows, double) {
        for (SheetRow &r : rows) {
            out.colCount = std::max(out.colCount, int(r.cells.back().col) + 1);
            out.rowCount = int(r.row) + 1;
            out.rows.push_back(std::move(r));
        }
        return true;
    });
    if (!ok) {
        out = Sheet();
        return false;
    }
    out.texts = std::move(texts);
    return true;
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
    MarkedTexts local;
    try {
        return records(error, progress, local, [&](std::vector<SheetRow> &rows, double done) {
            for (SheetRow &r : rows)
                for (SheetCell &c : r.cells)
                    c.cell.text |= LocalText;
            const bool go = sink.rows(rows, local, LocalText, done);
            local.reuse();
            return go;
        });
    } catch (const std::length_error &) {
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
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[std::max<size_t>(size, 1)]);
    if (!bytes) {
        *error = ReadErrorKind::OutOfMemory;
        return nullptr;
    }
    if (file.readAt(0, bytes.get(), size) != size) {
        *error = ReadErrorKind::Unreadable;
        return nullptr;
    }
    // Excel's "Unicode text" is UTF-16 with its byte order mark: read as the same
    // text in UTF-8 (with its mark, so that the encoding is not guessed again).
    const std::string_view head(bytes.get(), size);
    const bool le = head.starts_with("\xFF\xFE"), be = head.starts_with("\xFE\xFF");
    if (le || be) {
        std::u16string units((size - 2) / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i) {
            const auto lo = uint8_t(head[2 + 2 * i + (le ? 0 : 1)]), hi = uint8_t(head[2 + 2 * i + (le ? 1 : 0)]);
            units[i] = char16_t(lo | (hi << 8));
        }
        const QByteArray utf8 = QByteArray("\xEF\xBB\xBF")
            + QString::fromUtf16(units.data(), qsizetype(units.size())).toUtf8();
        bytes.reset(new (std::nothrow) char[std::max<qsizetype>(utf8.size(), 1)]);
        if (!bytes) {
            *error = ReadErrorKind::OutOfMemory;
            return nullptr;
        }
        std::memcpy(bytes.get(), utf8.constData(), size_t(utf8.size()));
        return std::make_unique<TextWorkbook>(std::move(bytes), size_t(utf8.size()), QFileInfo(path).completeBaseName(),
                                              limits);
    }
    return std::make_unique<TextWorkbook>(std::move(bytes), size, QFileInfo(path).completeBaseName(), limits);
}

} // namespace wb
