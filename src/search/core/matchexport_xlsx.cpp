// The .xlsx of the matches through libxlsxwriter, one row at a time (its constant
// memory mode: a million articles never sit in memory as cells). The title row is
// bold and stays in view; formatted parts become runs of a rich string, line breaks
// and tabs the characters they stand for, so that the workbook reader marks them
// again as the catalogue had them; numbers are numbers.
#include "search/core/matchexport_writers.h"

#include "catalogue/core/workbook.h"
#include "util/core/cellmarkup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace search::exporting {

namespace {

// The longest text a workbook cell holds, in UTF-16 units.
constexpr qsizetype MaxCellUnits = 32767;
// Excel shows at most 11 digits of a number in the general format, then an exponent:
// longer whole numbers (article codes, bar codes) get a format that shows them all.
constexpr double MaxGeneralDigits = 1e11;
// Column widths, in characters.
constexpr int MinWidth = 6;
constexpr int MaxWidth = 60;

// The longest line of a text as shown.
int longestLine(QStringView shown)
{
    int longest = 0;
    for (const QStringView line : shown.tokenize(u'\n'))
        longest = std::max(longest, int(line.size()));
    return longest;
}

class XlsxOut
{
public:
    XlsxOut(const QString &path, const QString &scratchDir) : m_scratch(QFile::encodeName(scratchDir))
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = m_scratch.data();
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        m_sheet = m_book ? workbook_add_worksheet(m_book, "Articoli") : nullptr;
        if (!m_sheet)
            return;
        m_integer = workbook_add_format(m_book);
        format_set_num_format(m_integer, "0");
        worksheet_freeze_panes(m_sheet, 1, 0);
    }
    ~XlsxOut()
    {
        if (m_book)
            close();
    }
    bool ready() const { return m_sheet != nullptr; }
    lxw_error failure() const { return m_failure; }

    void text(lxw_row_t row, lxw_col_t col, QStringView marked, bool title, int &width, int &cut);
    void number(lxw_row_t row, lxw_col_t col, double v)
    {
        const bool whole = std::fabs(v) >= MaxGeneralDigits && v == std::floor(v);
        check(worksheet_write_number(m_sheet, row, col, v, whole ? m_integer : nullptr));
    }
    void width(lxw_col_t col, int chars)
    {
        check(worksheet_set_column(m_sheet, col, col, std::clamp(chars + 2, MinWidth, MaxWidth), nullptr));
    }
    lxw_error close()
    {
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        return m_failure != LXW_NO_ERROR ? m_failure : e;
    }

private:
    void check(lxw_error e)
    {
        if (m_failure == LXW_NO_ERROR)
            m_failure = e;
    }
    // The font of a formatted part of a rich string.
    lxw_format *runFormat(const markup::Span &s) { return format(s.bold, s.italic, s.underline, false); }
    // The whole cell's format: the title row bold; texts of several lines wrapped.
    lxw_format *cellFormat(bool title, bool wrap) { return title || wrap ? format(title, false, false, wrap) : nullptr; }
    lxw_format *format(bool bold, bool italic, bool underline, bool wrap)
    {
        lxw_format *&f = m_formats[size_t(bold) | size_t(italic) << 1 | size_t(underline) << 2 | size_t(wrap) << 3];
        if (!f) {
            f = workbook_add_format(m_book);
            if (bold)
                format_set_bold(f);
            if (italic)
                format_set_italic(f);
            if (underline)
                format_set_underline(f, LXW_UNDERLINE_SINGLE);
            if (wrap)
                format_set_text_wrap(f);
        }
        return f;
    }

    QByteArray m_scratch; // the options' tmpdir points into it until the book is closed
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_integer = nullptr;
    std::array<lxw_format *, 16> m_formats{};
    lxw_error m_failure = LXW_NO_ERROR;
};

void XlsxOut::text(lxw_row_t row, lxw_col_t col, QStringView marked, bool title, int &width, int &cut)
{
    markup::Shown shown = shownText(marked);
    if (shown.text.isEmpty())
        return;
    if (shown.text.size() > MaxCellUnits) {
        // Cut where the spreadsheet stops, never inside a character; the formatting goes.
        shown.text.truncate(shown.text.at(MaxCellUnits - 1).isHighSurrogate() ? MaxCellUnits - 1 : MaxCellUnits);
        shown.spans.clear();
        ++cut;
    }
    width = std::max(width, longestLine(shown.text) + (title ? 1 : 0));
    lxw_format *cell = cellFormat(title, shown.text.contains(u'\n'));

    // A rich string is at least two parts: a text formatted whole is cut in two
    // parts of the same font, which the reader joins again.
    std::vector<std::pair<lxw_format *, QByteArray>> parts;
    qsizetype at = 0;
    for (const markup::Span &s : shown.spans) {
        if (s.start > at)
            parts.emplace_back(nullptr, shown.text.mid(at, s.start - at).toUtf8());
        parts.emplace_back(runFormat(s), shown.text.mid(s.start, s.length).toUtf8());
        at = s.start + s.length;
    }
    if (at < shown.text.size() && !parts.empty())
        parts.emplace_back(nullptr, shown.text.mid(at).toUtf8());
    if (parts.size() == 1) {
        const markup::Span &s = shown.spans.front();
        qsizetype half = s.length / 2;
        if (half > 0 && shown.text.at(s.start + half - 1).isHighSurrogate())
            ++half;
        if (half == 0 || half == s.length) {
            // One character formatted whole has no second part: the cell's own font
            // shows it, which the reader does not mark.
            check(worksheet_write_string(m_sheet, row, col, parts[0].second.constData(),
                                         format(s.bold || title, s.italic, s.underline, false)));
            return;
        }
        parts = {{parts[0].first, shown.text.mid(s.start, half).toUtf8()},
                 {parts[0].first, shown.text.mid(s.start + half).toUtf8()}};
    }
    if (parts.empty()) {
        check(worksheet_write_string(m_sheet, row, col, shown.text.toUtf8().constData(), cell));
        return;
    }
    std::vector<lxw_rich_string_tuple> tuples(parts.size());
    std::vector<lxw_rich_string_tuple *> list;
    for (size_t i = 0; i < parts.size(); ++i) {
        tuples[i] = {parts[i].first, const_cast<char *>(parts[i].second.constData())};
        list.push_back(&tuples[i]);
    }
    list.push_back(nullptr);
    check(worksheet_write_rich_string(m_sheet, row, col, list.data(), cell));
}

// The last row that holds a value, 0-based, as the workbook reader reads the sheet.
class LastRow : public wb::RowSink
{
public:
    void sharedTexts(wb::MarkedTexts &&) override {}
    bool rows(std::span<const wb::SheetRow> rows, const wb::MarkedTexts &, uint32_t, double) override
    {
        if (!rows.empty())
            last = int64_t(rows.back().row);
        return true;
    }
    void restart() override { last = -1; }
    int64_t last = -1;
};

// libxlsxwriter does not check the writes to its scratch files: a scratch disk that
// fills up gives a workbook cut short without a word. So the workbook is read back.
bool readsBackWhole(const QString &path, int64_t lastRow, QString *error)
{
    wb::ReadError e;
    const std::unique_ptr<wb::Workbook> book = wb::openWorkbook(path, &e);
    LastRow sink;
    if (book && book->readRows(0, sink, &e) && sink.last == lastRow)
        return true;
    *error = writeError(e.isError() ? wb::reasonText(e) : QStringLiteral("il foglio scritto finisce prima dell'ultimo articolo"));
    return false;
}

// The workbook is made whole in a folder of the system's temporary one, then copied
// into place: a failure there is no fault of the folder the user chose.
bool scratchFull(const QString &scratchDir)
{
    constexpr qint64 Room = 1 << 20;
    const QStorageInfo storage(scratchDir);
    return storage.isValid() && storage.bytesAvailable() < Room;
}

QString scratchFailure(const QString &scratchDir)
{
    const QString temp = QDir::toNativeSeparators(QFileInfo(scratchDir).absolutePath());
    if (scratchFull(scratchDir))
        return QStringLiteral("scrittura non riuscita: la cartella temporanea [") + temp + QStringLiteral("] è piena");
    return QStringLiteral("scrittura non riuscita nella cartella temporanea [") + temp + u']';
}

QString libraryFailure(lxw_error e, const QString &scratchDir)
{
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("memoria insufficiente");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return scratchFailure(scratchDir);
    default:
        return QStringLiteral("la scrittura del foglio si è interrotta (errore %1 di libxlsxwriter)").arg(int(e));
    }
}

} // namespace

bool writeXlsx(const ExportColumns &table, const QString &path, const QString &scratchDir, const QLocale &locale,
               ExportOutcome &outcome, const ExportProgress &progress)
{
    // The shares of the time the rows, the packing of the workbook and the reading it
    // back take (measured on 200,000 x 25: 60%, 25% and 15%).
    constexpr double Rows = 0.6, Packed = 0.85;
    XlsxOut out(path, scratchDir);
    if (!out.ready()) {
        outcome.error = QStringLiteral("impossibile creare la cartella di lavoro");
        return false;
    }
    const FilteredGrid &SG = table.SG;
    std::vector<int> widths(table.columns.size(), 0);
    int64_t lastRow = -1; // the last one with a value: the reader skips blank rows
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const QString title = shownTitle(table, i);
        out.text(0, lxw_col_t(i), title, true, widths[i], outcome.cutTexts);
        if (!title.isEmpty())
            lastRow = 0;
    }
    for (int r = 1; r < SG.rowCount() && out.failure() == LXW_NO_ERROR; ++r) {
        rowsDone(progress, r, SG.rowCount(), 0, Rows);
        for (size_t i = 0; i < table.columns.size(); ++i) {
            const QStringView marked = SG.textOf(table.columns[i], r);
            if (!marked.isEmpty())
                lastRow = r;
            if (const std::optional<double> v = exportedNumber(marked, locale)) {
                out.number(lxw_row_t(r), lxw_col_t(i), *v);
                widths[i] = std::max(widths[i], int(marked.size()));
            } else {
                out.text(lxw_row_t(r), lxw_col_t(i), marked, false, widths[i], outcome.cutTexts);
            }
        }
    }
    for (size_t i = 0; i < widths.size(); ++i)
        out.width(lxw_col_t(i), widths[i]);
    if (progress)
        progress(Rows);
    const lxw_error e = out.close();
    if (e != LXW_NO_ERROR) {
        outcome.error = libraryFailure(e, scratchDir);
        return false;
    }
    if (progress)
        progress(Packed);
    if (readsBackWhole(path, lastRow, &outcome.error))
        return true;
    // Cut short by a full scratch folder, which libxlsxwriter never notices.
    if (scratchFull(scratchDir))
        outcome.error = scratchFailure(scratchDir);
    return false;
}

} // namespace search::exporting
