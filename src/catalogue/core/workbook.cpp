/*
 * Holds the format-independent parts of reading workbooks: a default readRows that reads a whole
 * sheet and hands it to a RowSink in batches, detection of the format from the file's first bytes
 * and its name, and openWorkbook, which sends the file to the matching reader. A zip that fails to
 * open as .xlsx for not being a workbook is tried again as an OpenDocument spreadsheet. Opening by
 * path maps the file's open status to a ReadError.
 */
#include "catalogue/core/workbook.h"

#include "catalogue/core/formats.h"
#include "catalogue/core/markedtexts.h"
#include "util/core/filenames.h"

namespace wb {

void RowSink::sharedTextsKept(const MarkedTexts &texts)
{
    // Passes a copy, so a sink that takes ownership leaves the caller's texts as they were.
    sharedTexts(MarkedTexts(texts));
}

bool Workbook::readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress)
{
    Sheet sheet;
    if (!readSheet(index, sheet, error, progress))
        return false;
    sink.sharedTexts(markAll(sheet.texts));
    // Swapping with an empty vector frees the texts' memory; clear would keep the capacity.
    std::vector<RichText>().swap(sheet.texts);
    if (sheet.pastLastRow || sheet.pastLastColumn)
        sink.pastTheGrid(sheet.pastLastRow, sheet.pastLastColumn);
    // In batches, each freed once handed on: the cells and what the sink makes of them
    // are never both held whole.
    constexpr size_t Batch = 8192;
    const MarkedTexts none;
    const size_t n = sheet.rows.size();
    // For example, 20000 rows go out as 8192, 8192 and 3616 rows, with done at about 0.41, 0.82
    // and 1.0.
    for (size_t at = 0; at < n; at += Batch) {
        const size_t to = std::min(n, at + Batch);
        if (!sink.rows(std::span<const SheetRow>(sheet.rows).subspan(at, to - at), none, 0, double(to) / double(n)))
            return false;
        for (size_t i = at; i < to; ++i)
            std::vector<SheetCell>().swap(sheet.rows[i].cells);
    }
    return true;
}

namespace {

bool textByName(const QString &path)
{
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

} // namespace

Format detectFormat(const WorkbookFile &file, const QString &path)
{
    // An OpenDocument package starts with its media type, stored: "mimetype" at 30.
    static const QByteArray odsType("mimetypeapplication/vnd.oasis.opendocument.spreadsheet");
    // Holds the zip's 30-byte header and the media type after it; a shorter file yields fewer
    // bytes, and the checks below simply fail to match.
    char head[30 + 55];
    const size_t got = file.readAt(0, head, sizeof head);
    const QByteArray bytes(head, qsizetype(got));
    if (bytes.startsWith("PK\x03\x04"))
        return bytes.mid(30).startsWith(odsType) ? Format::Ods : Format::Xlsx;
    if (bytes.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return Format::Xls;
    return textByName(path) ? Format::Text : Format::Unknown;
}

std::unique_ptr<Workbook> openWorkbook(const WorkbookFile &file, ReadError *error, const ReadLimits &limits,
                                       const QString &path)
{
    ReadError ignored;
    // The branches below read error->kind, so they need a target even when the caller gave none.
    if (!error)
        error = &ignored;
    switch (detectFormat(file, path)) {
    case Format::Xlsx: {
        // A zip that is no .xlsx may still be an OpenDocument spreadsheet whose writer
        // did not put its media type first.
        auto book = openXlsx(file, error, limits);
        // Only NotAWorkbook goes on to the OpenDocument try; any other failure of .xlsx is
        // reported as it is.
        if (book || error->kind != ReadErrorKind::NotAWorkbook)
            return book;
        ReadError odsError;
        if (auto ods = openOds(file, &odsError, limits)) {
            *error = ReadError();
            return ods;
        }
        // When the OpenDocument reader also finds no workbook, the .xlsx error stands.
        if (odsError.kind != ReadErrorKind::NotAWorkbook)
            *error = odsError;
        return nullptr;
    }
    case Format::Ods:
        return openOds(file, error, limits);
    case Format::Xls:
        return openXls(file, error, limits);
    case Format::Text:
        return openText(file, path, error, limits);
    case Format::Unknown:
        break;
    }
    *error = ReadErrorKind::NotAWorkbook;
    return nullptr;
}

std::unique_ptr<Workbook> openWorkbook(const QString &path, ReadError *error, const ReadLimits &limits)
{
    WorkbookFile file;
    switch (file.open(util::fileNameBytes(path).constData())) {
    case WorkbookFile::Status::Ok:
        return openWorkbook(file, error, limits, path);
    case WorkbookFile::Status::Missing:
    // A path that exists but is no regular file is reported as missing.
    case WorkbookFile::Status::NotRegular:
        if (error)
            *error = ReadErrorKind::Missing;
        return nullptr;
    case WorkbookFile::Status::Unreadable:
        break;
    }
    if (error)
        *error = ReadErrorKind::Unreadable;
    return nullptr;
}

} // namespace wb
