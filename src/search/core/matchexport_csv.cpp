// The .csv of the matches: UTF-8 with a byte order mark (how spreadsheets know it is
// UTF-8), fields quoted as RFC 4180 quotes them, records ended by CR LF, each text
// as the user sees it (no markers; line breaks and tabs as the characters they stand for).
#include "search/core/matchexport_writers.h"

#include <QIODevice>

namespace search::exporting {

namespace {

class CsvOut
{
public:
    CsvOut(QIODevice &out, char separator) : m_out(out), m_sep(separator) { m_buffer.reserve(Flush + 4096); }

    void field(QStringView marked, bool first)
    {
        if (!first)
            m_buffer += m_sep;
        const QString text = shownText(marked).text;
        // Every separator a reader might guess is quoted, not only ours: a reader that
        // finds the separator from the file is never misled by commas in "2,5".
        bool quote = false;
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c == u'"' || c == u';' || c == u',' || c == u'\t' || c == u'\n' || c == u'\r') {
                quote = true;
                break;
            }
        }
        const QByteArray bytes = text.toUtf8();
        if (!quote) {
            m_buffer += bytes;
            return;
        }
        m_buffer += '"';
        for (const char b : bytes) {
            if (b == '"')
                m_buffer += '"';
            m_buffer += b;
        }
        m_buffer += '"';
    }
    bool endRecord()
    {
        m_buffer += "\r\n";
        return m_buffer.size() < Flush || flush();
    }
    bool flush()
    {
        // A short write carries no reason; writing the rest again gets the system's.
        for (qsizetype done = 0; done < m_buffer.size();) {
            const qint64 n = m_out.write(m_buffer.constData() + done, m_buffer.size() - done);
            if (n <= 0)
                return false;
            done += qsizetype(n);
        }
        m_buffer.clear();
        return true;
    }
    void start() { m_buffer += "\xEF\xBB\xBF"; }

private:
    static constexpr qsizetype Flush = 1 << 20;
    QIODevice &m_out;
    char m_sep;
    QByteArray m_buffer;
};

} // namespace

bool writeCsv(const ExportColumns &table, QIODevice &out, const QLocale &locale, QString *error,
              const ExportProgress &progress)
{
    CsvOut csv(out, csvSeparator(locale));
    csv.start();
    bool ok = true;
    for (size_t i = 0; i < table.columns.size(); ++i)
        csv.field(shownTitle(table, i), i == 0);
    ok = csv.endRecord();
    const FilteredGrid &SG = table.SG;
    for (int r = 1; ok && r < SG.rowCount(); ++r) {
        rowsDone(progress, r, SG.rowCount(), 0, 1);
        for (size_t i = 0; i < table.columns.size(); ++i)
            csv.field(SG.textOf(table.columns[i], r), i == 0);
        ok = csv.endRecord();
    }
    ok = ok && csv.flush();
    if (!ok)
        *error = writeError(out.errorString());
    return ok;
}

} // namespace search::exporting
