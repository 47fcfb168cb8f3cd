#include "catalogue/core/leggitabellaxls.h"

#include "catalogue/core/celltext.h"
#include "catalogue/core/workbook.h"
#include "util/core/strfun.h"

#include <QFile>

#include <algorithm>
#include <thread>

namespace {

// More cells than this would not fit in memory as a grid of texts: a sheet
// that claims so many is taken as damaged.
constexpr qint64 MaxGridCells = 100'000'000;

// One sweep of the progress bar over the whole read: the sheet's reading first,
// then the grid's filling, each its usual share of the time. An .xlsx spends most
// of it inflating and parsing XML, an .xls filling the grid.
constexpr int ProgressTicks = 1000;
int readingShare(wb::Format format)
{
    return format == wb::Format::Xls ? ProgressTicks / 3 : ProgressTicks * 3 / 4;
}

QString quoted(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Which sheet to read; -1 (after telling the user) when there is none of that name.
int chooseSheet(const wb::Workbook &book, const QString &NomeTabella, const QString &SheetName,
                ReadReporter &rep)
{
    if (util::Trim(SheetName).isEmpty())
        return book.activeSheet();
    const QStringList names = book.sheetNames();
    for (int i = 0; i < names.size(); ++i)
        if (util::SameName(names[i], SheetName))
            return i;
    rep.information(QStringLiteral("Attenzione il foglio [") + SheetName
                    + QStringLiteral("] del file [") + NomeTabella
                    + QStringLiteral("] non è stato trovato oppure il file risulta utilizzato da un altro programma."));
    return -1;
}

void cannotOpen(const QString &NomeTabella, ReadReporter &rep)
{
    rep.information(QStringLiteral("Attenzione il file [") + NomeTabella
                    + QStringLiteral("] risulta utilizzato da un altro programma. Impossibile procedere con la lettura."));
}

unsigned helperThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp(n > 1 ? n - 1 : 1u, 1u, 7u);
}

// Runs work(t) for t in [0, threads) on helper threads, and meanwhile() on this
// one, then waits for them.
template <typename Work, typename Meanwhile = void (*)()>
void onHelpers(unsigned threads, Work work, Meanwhile meanwhile = [] {})
{
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work, t);
    meanwhile();
    for (std::thread &th : pool)
        th.join();
}

// Writes the texts of sheet rows [from, to) into the grid rows `target` gives
// them (-1: blank, not copied), on helper threads. Each thread owns whole columns
// (column c goes to thread c % threads): it alone writes their cells, and the texts
// of one column (a brand, a unit) mostly come from its own number cache and its
// own strings, so the threads do not contend for the same memory.
template <typename Meanwhile>
void fillRows(const wb::Sheet &sheet, const wb::SheetTexts &texts, const std::vector<int> &target,
              size_t from, size_t to, StringGrid &SG, std::vector<wb::NumberCache> &caches,
              Meanwhile meanwhile)
{
    const unsigned threads = unsigned(caches.size());
    std::vector<uint8_t> owner(size_t(SG.colCount()));
    for (size_t c = 0; c < owner.size(); ++c)
        owner[c] = uint8_t(c % threads);
    onHelpers(threads, [&](unsigned t) {
        wb::NumberCache &numbers = caches[t];
        for (size_t i = from; i < to; ++i) {
            if (target[i] < 0)
                continue;
            const size_t row = size_t(target[i]);
            for (const wb::SheetCell &c : sheet.rows[i].cells)
                if (owner[c.col] == t)
                    SG.column(int(c.col))[row] = texts.text(c.cell, numbers);
        }
    }, meanwhile);
}

// Gives every column `rows` cells. The columns are sized by the threads that will
// fill them: the first touch of tens of megabytes of cell handles, spread out.
void sizeColumns(StringGrid &SG, int rows, unsigned threads)
{
    onHelpers(threads, [&](unsigned t) {
        for (int c = int(t); c < SG.colCount(); c += int(threads))
            SG.column(c).resize(size_t(rows));
    });
    SG.setRowCount(rows);
}

// Copies the sheet's non-blank rows into SG from its last (empty) row on,
// emptying the sheet's rows as it goes. The progress bar goes on from `from`.
void copyRows(wb::Sheet &sheet, StringGrid &SG, ReadReporter &rep, const QLocale &locale, int from)
{
    const unsigned threads = helperThreads();
    wb::SheetTexts texts(sheet, locale);
    // Sized once: growing a column-major grid row by row would move every column.
    // Room for every row of the sheet is made while its strings are marked; the
    // blank rows, known only then, are dropped from the end afterwards.
    const int first = SG.rowCount() - 1;
    std::thread sizing([&] { sizeColumns(SG, first + int(sheet.rows.size()) + 1, threads); });
    texts.markAll(threads);
    sizing.join();
    // Which rows are blank (on the helpers: a row's cells are a memory fetch away),
    // then the grid row of each one kept.
    const size_t n = sheet.rows.size();
    std::vector<int> target(n, -1);
    onHelpers(threads, [&](unsigned t) {
        for (size_t i = n * t / threads; i < n * (t + 1) / threads; ++i)
            for (const wb::SheetCell &c : sheet.rows[i].cells)
                if (!texts.blank(c.cell)) {
                    target[i] = 0;
                    break;
                }
    });
    int nr = first;
    for (int &row : target)
        if (row == 0)
            row = nr++;
    SG.setRowCount(nr + 1);
    // In batches, so that the window repaints and the progress bar moves meanwhile.
    // The cells of a batch are freed while the next one is written, so that the
    // parsed sheet and the grid are never held whole at the same time; freed by this
    // thread, whose heap they came from, they cost the helpers no lock.
    constexpr size_t Batch = 8192;
    std::vector<wb::NumberCache> caches(threads);
    size_t freed = 0;
    const auto freeCells = [&sheet, &freed](size_t to) {
        for (; freed < to; ++freed)
            std::vector<wb::SheetCell>().swap(sheet.rows[freed].cells);
    };
    for (size_t at = 0; at < n; at += Batch) {
        const size_t to = std::min(n, at + Batch);
        fillRows(sheet, texts, target, at, to, SG, caches, [&] { freeCells(at); });
        rep.progressSet(from + int(qint64(ProgressTicks - from) * qint64(to) / qint64(n)));
        rep.processEvents();
    }
    freeCells(n);
}

} // namespace

void CancellaGriglia(StringGrid &SG)
{
    SG.clear();
}

bool LeggiTabellaXLS(const QString &NomeTabella, const QString &SheetName, StringGrid &SG,
                     const QString &Titolo, bool AppendSheet, ReadReporter &rep,
                     const QLocale &locale)
{
    return LeggiTabellaXLSFrom(NomeTabella, NomeTabella, SheetName, SG, Titolo, AppendSheet, rep, locale);
}

bool LeggiTabellaXLSFrom(const QString &file, const QString &NomeTabella, const QString &SheetName, StringGrid &SG,
                         const QString &Titolo, bool AppendSheet, ReadReporter &rep, const QLocale &locale)
{
    bool ReadOk = false;
    // Opened here, once: only a regular file is a workbook. A folder, a FIFO or a
    // device is as good as missing, and whatever the path names later is not read.
    wb::WorkbookFile opened;
    const wb::WorkbookFile::Status status = opened.open(QFile::encodeName(file).constData());
    if (status == wb::WorkbookFile::Status::Missing || status == wb::WorkbookFile::Status::NotRegular) {
        rep.Messaggio(QStringLiteral("Il file [") + NomeTabella + QStringLiteral("] non esiste."));
        return false;
    }
    if (!AppendSheet)
        CancellaGriglia(SG);
    if (!util::Trim(SheetName).isEmpty())
        rep.MessaggioStart(QStringLiteral("Lettura file: ") + NomeTabella + QStringLiteral(" - Foglio: ")
                           + quoted(SheetName) + QStringLiteral(" - Griglia dati: ") + quoted(Titolo));
    else
        rep.MessaggioStart(QStringLiteral("Lettura file: ") + NomeTabella
                           + QStringLiteral(" - Griglia dati: ") + quoted(Titolo));
    rep.setStatus(QStringLiteral("Lettura file in corso..."));

    if (AppendSheet) {
        if (SG.rowCount() > 1)
            SG.setRowCount(SG.rowCount() + 1);
    } else {
        SG.setRowCount(1);
    }
    rep.processEvents();

    wb::ReadError error(opened.isOpen() ? wb::ReadErrorKind::None : wb::ReadErrorKind::Unreadable);
    wb::Sheet sheet;
    const int reading = readingShare(wb::detectFormat(opened));
    const std::unique_ptr<wb::Workbook> Xls = opened.isOpen() ? wb::openWorkbook(opened, &error) : nullptr;
    opened = wb::WorkbookFile();
    if (!Xls) {
        cannotOpen(NomeTabella, rep);
    } else if (const int index = chooseSheet(*Xls, NomeTabella, SheetName, rep); index >= 0) {
        // The bar moves while the sheet is read, not only while the grid is filled.
        rep.progressStart(ProgressTicks);
        const auto readProgress = [&rep, reading](uint64_t done, uint64_t total) {
            rep.progressSet(total ? int(qint64(reading) * qint64(std::min(done, total)) / qint64(total)) : 0);
            rep.processEvents();
        };
        if (Xls->readSheet(index, sheet, &error, readProgress)) {
            const qint64 cells = qint64(sheet.colCount) * (qint64(sheet.rows.size()) + SG.rowCount());
            if (cells > MaxGridCells)
                error = {wb::ReadErrorKind::TooManyCells, QString::number(cells)};
        }
        if (error.isError()) {
            cannotOpen(NomeTabella, rep);
        } else {
            rep.progressSet(reading);
            SG.setColCount(sheet.colCount);
            copyRows(sheet, SG, rep, locale, reading);
            if (SG.rowCount() > 1)
                SG.setRowCount(SG.rowCount() - 1);
            ReadOk = true;
        }
    }
    rep.progressReset();
    rep.MessaggioEnd(QStringLiteral("terminata. Letti nr. ") + QString::number(SG.rowCount())
                     + QStringLiteral(" record"));
    // The box above stays as it always was; why the file could not be read follows
    // the read's own line.
    if (error.isError())
        rep.Messaggio(wb::reasonText(error));
    rep.setStatus(QStringLiteral("Termine lettura file"));
    rep.processEvents();
    return ReadOk;
}
