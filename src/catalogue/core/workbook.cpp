#include "catalogue/core/workbook.h"

#include "catalogue/core/formats.h"

#include <QFile>

namespace wb {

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

std::unique_ptr<Workbook> openWorkbook(const WorkbookFile &file, const QString &path, QString *error)
{
    switch (detectFormat(file)) {
    case Format::Xlsx:
        return openXlsx(file, path, error);
    case Format::Xls:
        return openXls(file, path, error);
    case Format::Unknown:
        break;
    }
    if (error)
        *error = QStringLiteral("Il file non è una cartella di lavoro .xls o .xlsx.");
    return nullptr;
}

std::unique_ptr<Workbook> openWorkbook(const QString &path, QString *error)
{
    WorkbookFile file;
    switch (file.open(QFile::encodeName(path).constData())) {
    case WorkbookFile::Status::Ok:
        return openWorkbook(file, path, error);
    case WorkbookFile::Status::Missing:
    case WorkbookFile::Status::NotRegular:
        if (error)
            *error = QStringLiteral("Il file non esiste.");
        return nullptr;
    case WorkbookFile::Status::Unreadable:
        break;
    }
    if (error)
        *error = QStringLiteral("Impossibile leggere il file.");
    return nullptr;
}

} // namespace wb
