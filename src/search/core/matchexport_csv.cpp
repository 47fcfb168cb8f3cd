// The .csv of the matches: UTF-8 with a byte order mark (how spreadsheets know it is
// UTF-8), fields quoted as RFC 4180 quotes them, records ended by CR LF, each text
// as the user sees it (no markers; line breaks and tabs as the characters they stand for).
// A text that a spreadsheet would run as a formula is written after an apostrophe.
#include "search/core/matchexport_writers.h"

#include <QIODevice>

namespace search::exporting {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A sign and digits, with dots, commas and an exponent between them: a number in some
// locale's spelling, or at worst a text, never anything a formula could call or refer to.
bool signedNumber(QStringView text)
{
    qsizetype i = 1;
    if (i == text.size() || !isDigit(text[i]))
        return false;
    while (i < text.size() && (isDigit(text[i]) || ((text[i] == u'.' || text[i] == u',') && i + 1 < text.size()
                                                    && isDigit(text[i + 1]))))
        ++i;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (i == text.size() || !isDigit(text[i]))
            return false;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    return i == text.size();
}

// A spreadsheet opening a .csv takes a field that starts with "=", "+", "-" or "@" (or
// with a tab or CR it skips before one) for a formula: "=HYPERLINK(...)" in a catalogue
// would become a live link. "-5" and "+39" are numbers to it, and a lone "-" is a text.
bool formulaToASpreadsheet(QStringView text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    case u'+':
    case u'-':
        return text.size() > 1 && !signedNumber(text);
    default:
        return false;
    }
}

class CsvOut
{
public:
    CsvOut(QIODevice &out, char separator) : m_out(out), m_sep(separator) { m_buffer.reserve(Flush + 4096); }

    void field(QStringView marked, bool first)
    {
        if (!first)
            m_buffer += m_sep;
        QString text = shownText(marked).text;
        // The apostrophe makes it a text there, as one typed before a formula does.
        if (formulaToASpreadsheet(text))
            text.prepend(u'\'');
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
