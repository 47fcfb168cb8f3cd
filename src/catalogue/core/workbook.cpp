#include "catalogue/core/workbook.h"

#include "catalogue/core/formats.h"
#include "catalogue/core/markedtexts.h"

#include <QFile>

namespace wb {

bool Workbook::readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress)
{
    Sheet sheet;
    if (!readSheet(index, sheet, error, progress))
        return false;
    sink.sharedTexts(markAll(sheet.texts));
    std::vector<RichText>().swap(sheet.texts);
    // In batches, each freed once handed on: the cells and what the sink makes of them
    // are never both held whole.
    constexpr size_t Batch = 8192;
    const MarkedTexts none;
    const size_t n = sheet.rows.size();
    for (size_t at = 0; at < n; at += Batch) {
        const size_t to = std::min(n, at + Batch);
        if (!sink.rows(std::span<const SheetRow>(sheet.rows).subspan(at, to - at), none, 0, double(to) / double(n)))
            return false;
        for (size_t i = at; i < to; ++i)
            std::vector<SheetCell>().swap(sheet.rows[i].cells);
    }
    return true;
}

Format detectFormat(const WorkbookFile &file)
{
    char head[8];
    if (file.readAt(0, head, sizeof head) != sizeof head)
        return Format::Unknown;
    const QByteArray bytes(head, sizeof head);
    if (bytes.startsWith("PK\x03\x04"))
        return Format::Xlsx;
    if (bytes == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return Format::Xls;
    return Format::Unknown;
}

std::unique_ptr<Workbook> openWorkbook(const WorkbookFile &file, ReadError *error, const ReadLimits &limits)
{
    ReadError ignored;
    if (!error)
        error = &ignored;
    switch (detectFormat(file)) {
    case Format::Xlsx:
        return openXlsx(file, error, limits);
    case Format::Xls:
        return openXls(file, error, limits);
    case Format::Unknown:
        break;
    }
    *error = ReadErrorKind::NotAWorkbook;
    return nullptr;
}

std::unique_ptr<Workbook> openWorkbook(const QString &path, ReadError *error, const ReadLimits &limits)
{
    WorkbookFile file;
    switch (file.open(QFile::encodeName(path).constData())) {
    case WorkbookFile::Status::Ok:
        return openWorkbook(file, error, limits);
    case WorkbookFile::Status::Missing:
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
