#include "catalogue/core/leggitabellaxls.h"

#include "catalogue/core/celltext.h"
#include "catalogue/core/workbook.h"
#include "util/core/strfun.h"

#include <QFileInfo>

#include <algorithm>
#include <thread>

namespace {

// More cells than this would not fit in memory as a grid of texts: a sheet
// that claims so many is taken as damaged.
constexpr qint64 MaxGridCells = 100'000'000;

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
    return std::clamp(n > 1 ? n - 1 : 1u, 1u, 4u);
}

// Writes the texts of sheet rows [from, to) into the grid rows `target` gives
// them (-1: blank, not copied), on helper threads: each takes a stretch of rows.
void fillRows(const wb::Sheet &sheet, wb::SheetTexts &texts, const std::vector<int> &target,
              size_t from, size_t to, StringGrid &SG)
{
    const unsigned threads = helperThreads();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            const size_t a = from + (to - from) * t / threads, b = from + (to - from) * (t + 1) / threads;
            for (size_t i = a; i < b; ++i)
                if (target[i] >= 0)
                    for (const wb::SheetCell &c : sheet.rows[i].cells)
                        SG.column(int(c.col))[size_t(target[i])] = texts.text(c.cell);
        });
    for (std::thread &th : pool)
        th.join();
}

// Copies the sheet's non-blank rows into SG from its last (empty) row on.
void copyRows(const wb::Sheet &sheet, StringGrid &SG, ReadReporter &rep, const QLocale &locale)
{
    wb::SheetTexts texts(sheet, locale);
    texts.markAll(helperThreads());
    int nr = SG.rowCount() - 1;
    std::vector<int> target(sheet.rows.size(), -1);
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
        for (const wb::SheetCell &c : sheet.rows[i].cells) {
            if (!texts.blank(c.cell)) {
                target[i] = nr++;
                break;
            }
        }
    }
    // Sized once: growing a column-major grid row by row would move every column.
    SG.setRowCount(nr + 1);
    // In batches, so that the window repaints and the progress bar moves meanwhile.
    constexpr size_t Batch = 8192;
    size_t next = 0;
    for (size_t from = 0; from < sheet.rows.size(); from += Batch) {
        const size_t to = std::min(sheet.rows.size(), from + Batch);
        fillRows(sheet, texts, target, from, to, SG);
        const int lastRow = to < sheet.rows.size() ? int(sheet.rows[to].row) : sheet.rowCount + 1;
        for (; int(next) < lastRow; ++next) {
            rep.progressStep();
            rep.processEvents();
        }
    }
    for (; int(next) <= sheet.rowCount; ++next) {
        rep.progressStep();
        rep.processEvents();
    }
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
    const QFileInfo info(file);
    if (!info.exists() || info.isDir()) {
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

    QString error;
    wb::Sheet sheet;
    const std::unique_ptr<wb::Workbook> Xls = wb::openWorkbook(file, &error);
    if (!Xls) {
        cannotOpen(NomeTabella, rep);
    } else if (const int index = chooseSheet(*Xls, NomeTabella, SheetName, rep); index >= 0) {
        if (!Xls->readSheet(index, sheet, &error)
            || qint64(sheet.colCount) * (qint64(sheet.rows.size()) + SG.rowCount()) > MaxGridCells) {
            cannotOpen(NomeTabella, rep);
        } else {
            rep.progressStart(sheet.rowCount - 1);
            SG.setColCount(sheet.colCount);
            copyRows(sheet, SG, rep, locale);
            if (SG.rowCount() > 1)
                SG.setRowCount(SG.rowCount() - 1);
            ReadOk = true;
        }
    }
    rep.progressReset();
    rep.MessaggioEnd(QStringLiteral("terminata. Letti nr. ") + QString::number(SG.rowCount())
                     + QStringLiteral(" record"));
    rep.setStatus(QStringLiteral("Termine lettura file"));
    rep.processEvents();
    return ReadOk;
}
