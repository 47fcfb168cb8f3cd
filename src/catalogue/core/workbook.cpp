#include "catalogue/core/workbook.h"

#include "catalogue/core/formats.h"

#include <QFile>

namespace wb {

Format detectFormat(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Format::Unknown;
    const QByteArray head = f.read(8);
    if (head.startsWith("PK\x03\x04"))
        return Format::Xlsx;
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return Format::Xls;
    return Format::Unknown;
}

std::unique_ptr<Workbook> openWorkbook(const QString &path, QString *error)
{
    switch (detectFormat(path)) {
    case Format::Xlsx:
        return openXlsx(path, error);
    case Format::Xls:
        return openXls(path, error);
    case Format::Unknown:
        break;
    }
    if (error)
        *error = QStringLiteral("Il file non è una cartella di lavoro .xls o .xlsx.");
    return nullptr;
}

} // namespace wb
