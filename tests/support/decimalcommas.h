#pragma once
// The numbers a workbook's XML spells with a decimal comma: cell values (<v>) and
// attribute values (widths, margins, sizes) that read "2,5" where every spreadsheet
// expects "2.5". Texts may hold commas and are not looked at. Each finding names its
// part; a file that cannot be opened as a zip is a finding too.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <string>

namespace testfiles {

inline QStringList decimalCommas(const QString &workbook)
{
    int err = 0;
    zip_t *zip = zip_open(workbook.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!zip)
        return {QStringLiteral("not a zip: ") + workbook};
    static const QRegularExpression number(
        QStringLiteral(R"((="|<v>)[-+]?[0-9]*,[0-9]+([eE][-+]?[0-9]+)?("|</v>))"));
    QStringList found;
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
            continue;
        zip_file_t *part = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!part) {
            found << name + QStringLiteral(": unreadable");
            continue;
        }
        std::string xml;
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(part, buffer, sizeof buffer)) > 0)
            xml.append(buffer, size_t(n));
        zip_fclose(part);
        for (auto m = number.globalMatch(QString::fromUtf8(xml)); m.hasNext();)
            found << name + QStringLiteral(": ") + m.next().captured(0);
    }
    zip_close(zip);
    return found;
}

} // namespace testfiles
