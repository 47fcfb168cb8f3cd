#include "catalogue/core/leggitabellaxls.h"

#include "catalogue/core/storefill.h"
#include "catalogue/core/workbook.h"
#include "util/core/strfun.h"

#include <QFile>

#include <algorithm>

namespace {

// More cells than this would not fit in memory, even as ids: a sheet that claims so
// many is taken as damaged.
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

// Fills SG from its row `first` on with the sheet's rows, in batches, so that the
// window repaints and the bar moves meanwhile. The cells of a batch are freed once
// it is in SG: the parsed sheet and the store are never held whole at once.
void fillStore(wb::Sheet &sheet, ColumnStore &SG, int first, ReadReporter &rep, const QLocale &locale, int from)
{
    const wb::MarkedTexts texts = wb::markAll(sheet.texts);
    std::vector<wb::RichText>().swap(sheet.texts);
    StoreFiller filler(SG, first, locale);
    constexpr size_t Batch = 8192;
    const size_t n = sheet.rows.size();
    for (size_t at = 0; at < n; at += Batch) {
        const size_t to = std::min(n, at + Batch);
        filler.addRows(std::span<const wb::SheetRow>(sheet.rows).subspan(at, to - at), {&texts});
        for (size_t i = at; i < to; ++i)
            std::vector<wb::SheetCell>().swap(sheet.rows[i].cells);
        rep.progressSet(from + int(qint64(ProgressTicks - from) * qint64(to) / qint64(n)));
        rep.processEvents();
    }
    filler.finish();
}

} // namespace

void CancellaGriglia(ColumnStore &SG)
{
    SG.clear();
}

bool LeggiTabellaXLS(const QString &NomeTabella, const QString &SheetName, ColumnStore &SG,
                     const QString &Titolo, bool AppendSheet, ReadReporter &rep,
                     const QLocale &locale)
{
    return LeggiTabellaXLSFrom(NomeTabella, NomeTabella, SheetName, SG, Titolo, AppendSheet, rep, locale);
}

bool LeggiTabellaXLSFrom(const QString &file, const QString &NomeTabella, const QString &SheetName, ColumnStore &SG,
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

    // An appended sheet goes after the rows already there; until it has been read
    // there is an empty row after them, and a failed read leaves it.
    const int first = AppendSheet && SG.rowCount() > 1 ? SG.rowCount() : 0;
    SG.setRowCount(first + 1);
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
            fillStore(sheet, SG, first, rep, locale, reading);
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
