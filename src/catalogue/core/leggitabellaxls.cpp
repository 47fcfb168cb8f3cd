#include "catalogue/core/leggitabellaxls.h"

#include "catalogue/core/storefill.h"
#include "catalogue/core/workbook.h"
#include "catalogue/core/xlsx_rows.h"
#include "util/core/filenames.h"
#include "util/core/strfun.h"
#include "util/core/threadpool.h"

#include <algorithm>
#include <new>
#include <stdexcept>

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

// The box of a read that failed. A file the system does not let us read (another
// program holds it, or it is not ours to read) gets the sentence it always had; for
// any other the box says what the reader found.
void cannotRead(const QString &NomeTabella, const wb::ReadError &error, ReadReporter &rep)
{
    if (!error.isError() || error.kind == wb::ReadErrorKind::Unreadable)
        rep.information(QStringLiteral("Attenzione il file [") + NomeTabella
                        + QStringLiteral("] risulta utilizzato da un altro programma. Impossibile procedere con la lettura."));
    else
        rep.information(QStringLiteral("Attenzione il file [") + NomeTabella + QStringLiteral("] non può essere letto. ")
                        + wb::reasonText(error));
}

// Takes the sheet's rows into SG as the reader hands them on, and moves the bar: the
// reading's share by how far the reader has come, the rest by the rows in SG.
class StoreSink : public wb::RowSink
{
public:
    StoreSink(ColumnStore &SG, int first, const QLocale &locale, ReadReporter &rep, int readingShare)
        : m_filler(SG, first, locale), m_first(first), m_rep(rep), m_share(readingShare)
    {
    }

    // Nothing of the sheet is still being worked on once the sink goes.
    ~StoreSink() override
    {
        if (m_storing.valid())
            m_storing.wait();
    }

    void sharedTexts(wb::MarkedTexts &&texts) override
    {
        stored();
        m_shared = std::move(texts);
        m_sharedTable = &m_shared;
    }
    void sharedTextsKept(const wb::MarkedTexts &texts) override
    {
        stored();
        m_shared.clear();
        m_sharedTable = &texts;
    }
    void rowsKeptUntilNext() override { m_overlap = true; }
    void expectRows(uint64_t rows) override
    {
        stored();
        m_filler.expectRows(rows);
    }
    // With a reader that keeps its rows, a batch is stored on the pool while the
    // reader reads the next one.
    bool rows(std::span<const wb::SheetRow> rows, const wb::MarkedTexts &local, uint32_t localFlag,
              double done) override
    {
        if (!stored())
            return false;
        const StoreFiller::Texts texts{m_sharedTable, &local, localFlag};
        if (m_overlap) {
            m_storing = util::threadPool().run([this, rows, texts] { m_filler.addRows(rows, texts); });
        } else {
            m_filler.addRows(rows, texts);
            if (!withinCap())
                return false;
        }
        m_filled = done;
        show();
        return true;
    }
    bool columns(const wb::ColumnBatch &batch, double done) override
    {
        if (!stored())
            return false;
        m_filler.addColumns(batch);
        if (!withinCap())
            return false;
        m_filled = done;
        show();
        return true;
    }
    // The reader lets go of its rows: what it hands on later is stored at once.
    bool settle() override
    {
        m_overlap = false;
        return stored();
    }
    void restart() override
    {
        settle();
        m_filler.restart();
        m_read = m_filled = 0;
    }
    void pastTheGrid(bool rows, bool columns) override
    {
        m_pastLastRow = m_pastLastRow || rows;
        m_pastLastColumn = m_pastLastColumn || columns;
    }
    bool pastLastRow() const { return m_pastLastRow; }
    bool pastLastColumn() const { return m_pastLastColumn; }
    void reading(uint64_t done, uint64_t total)
    {
        m_read = total ? double(std::min(done, total)) / double(total) : 0;
        show();
    }

    const wb::ReadError &error() const { return m_error; }
    void finish()
    {
        settle();
        m_filler.finish();
    }

private:
    // Waits for the batch being stored.
    bool stored()
    {
        if (m_storing.valid())
            m_storing.get();
        return withinCap();
    }
    bool withinCap()
    {
        const qint64 cells = qint64(m_filler.colCount()) * (m_filler.rowsMet() + m_first + 1);
        if (cells > MaxGridCells) {
            m_error = {wb::ReadErrorKind::TooManyCells, QString::number(cells)};
            return false;
        }
        return true;
    }
    void show()
    {
        const int at = int(m_share * m_read + (ProgressTicks - m_share) * m_filled);
        m_position = std::max(m_position, std::min(at, ProgressTicks));
        m_rep.progressSet(m_position);
        m_rep.processEvents();
    }

    StoreFiller m_filler;
    wb::MarkedTexts m_shared;
    const wb::MarkedTexts *m_sharedTable = &m_shared; // m_shared, or the reader's own
    util::Task<void> m_storing; // the batch being stored
    bool m_overlap = false;
    int m_first;
    ReadReporter &m_rep;
    int m_share;
    double m_read = 0;
    double m_filled = 0;
    int m_position = 0;
    wb::ReadError m_error;
    bool m_pastLastRow = false, m_pastLastColumn = false;
};

// A sheet read only in part, past the grid's limits, is said in the log and in a box:
// nothing is left out without a word.
void sayWhatWasLeftOut(const QString &NomeTabella, bool rows, bool columns, ReadReporter &rep)
{
    QStringList said;
    if (rows)
        said << QStringLiteral("le righe oltre la riga ") + QString::number(wb::xlsx::MaxRows)
                    + QStringLiteral(" non sono state lette");
    if (columns)
        said << QStringLiteral("le colonne oltre la colonna ") + QString::number(wb::xlsx::MaxCols)
                    + QStringLiteral(" non sono state lette");
    if (said.isEmpty())
        return;
    const QString text = QStringLiteral("Attenzione il file [") + NomeTabella
        + QStringLiteral("] è più grande di un foglio: ") + said.join(QStringLiteral(" e ")) + QLatin1Char('.');
    rep.Messaggio(text);
    rep.information(text);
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
    const wb::WorkbookFile::Status status = opened.open(util::fileNameBytes(file).constData());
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
    const int reading = readingShare(wb::detectFormat(opened, file));
    const int columnsBefore = SG.colCount();
    bool boxShown = false;
    bool pastLastRow = false, pastLastColumn = false;
    QStringList notes; // how the reader took the file (a text's encoding), for the log
    // Running out of memory anywhere in the read ends the read, not the program.
    const auto outOfMemory = [&] {
        error = wb::ReadErrorKind::OutOfMemory;
        ReadOk = false;
    };
    try {
        const std::unique_ptr<wb::Workbook> Xls =
            opened.isOpen() ? wb::openWorkbook(opened, &error, {}, file) : nullptr;
        opened = wb::WorkbookFile();
        if (Xls) {
            if (const int index = chooseSheet(*Xls, NomeTabella, SheetName, rep); index < 0) {
                error = wb::ReadErrorKind::NoSuchSheet;
                boxShown = true;
            } else {
                // The bar moves while the sheet is read, not only while the store is filled.
                rep.progressStart(ProgressTicks);
                StoreSink sink(SG, first, locale, rep, reading);
                ReadOk = Xls->readRows(index, sink, &error, [&sink](uint64_t done, uint64_t total) {
                    sink.reading(done, total);
                });
                if (!ReadOk && !error.isError())
                    error = sink.error();
                if (ReadOk) {
                    sink.finish();
                    pastLastRow = sink.pastLastRow();
                    pastLastColumn = sink.pastLastColumn();
                    notes = Xls->notes();
                }
            }
        }
    } catch (const std::bad_alloc &) {
        outOfMemory();
    } catch (const std::length_error &) {
        outOfMemory();
    }
    if (!ReadOk && !boxShown) {
        cannotRead(NomeTabella, error, rep);
        // Nothing of the sheet stays: the rows before it and the empty row after them.
        SG.setColCount(columnsBefore);
        if (first == 0) {
            SG.clear();
        } else {
            SG.setRowCount(first + 1);
            SG.emptyRow(first);
            SG.pruneUnused();
        }
    }
    rep.progressReset();
    if (ReadOk) {
        rep.MessaggioEnd(QStringLiteral("terminata. Letti nr. ") + QString::number(SG.rowCount())
                         + QStringLiteral(" record"));
        for (const QString &note : notes)
            rep.Messaggio(note);
        sayWhatWasLeftOut(NomeTabella, pastLastRow, pastLastColumn, rep);
    } else {
        rep.MessaggioEnd(QStringLiteral("non riuscita.")
                         + (error.isError() ? QLatin1Char(' ') + wb::reasonText(error) : QString()));
    }
    rep.setStatus(QStringLiteral("Termine lettura file"));
    rep.processEvents();
    return ReadOk;
}
