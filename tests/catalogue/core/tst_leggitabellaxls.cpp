/*
 * Drives LeggiTabellaXLS, the workbook reader, against fixture workbooks and checks both what
 * lands in the ColumnStore and what the reader reports. RecordingReporter logs each reporter call
 * as text and keeps progress positions apart, so tests can compare the full sequence of log,
 * status and progress calls and the single message or box on each failure. Paths that are not
 * regular files are read under finishesAlone, so a read stuck opening a FIFO fails the test
 * instead of hanging it. Further tests cover appending to a grid, that a read adds no threads
 * beyond the shared pool, and the quindora-read tool's output and exit codes when it is built.
 */
#include "catalogue/core/leggitabellaxls.h"
#include "gridlines.h"
#include "util/core/threadpool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// QUINDORA_FIXTURES must expand to a string literal, since it is pasted together with "/xlsx/" at
// compile time inside QStringLiteral.
QString fixture(const QString &name)
{
    return QStringLiteral(QUINDORA_FIXTURES "/xlsx/") + name;
}

// Keeps every call, in order, as "what:argument".
class RecordingReporter : public ReadReporter
{
public:
    // Progress positions are kept out of calls, so a test can compare calls exactly however many
    // steps the bar happens to take.
    QStringList calls;
    QList<int> positions; // of the progress bar, in order
    void Messaggio(const QString &s) override { calls << "Messaggio:" + s; }
    void MessaggioStart(const QString &s) override { calls << "MessaggioStart:" + s; }
    void MessaggioEnd(const QString &s) override { calls << "MessaggioEnd:" + s; }
    void setStatus(const QString &s) override { calls << "status:" + s; }
    void progressStart(int max) override { calls << "progressStart:" + QString::number(max); }
    void progressSet(int position) override { positions << position; }
    void progressReset() override { calls << "progressReset:"; }
    void information(const QString &s) override { calls << "information:" + s; }
    void processEvents() override {}
    // Only the information calls, the message boxes; a read that went well must leave this empty.
    QStringList boxes() const { return calls.filter(QRegularExpression("^information:")); }
};

// Every read below formats numbers with this locale, hence decimal commas such as 3,5 and 1,5E20
// in the expected grids.
const QLocale italian(QLocale::Italian, QLocale::Italy);

// Calls `read` and waits for it at most a few seconds. A read stuck in open() on a FIFO
// is then let go by opening the FIFO's writing end, so that the test fails instead of
// hanging; the result says whether that was needed.
template <typename Read>
bool finishesAlone(const QString &path, Read read)
{
    std::mutex m;
    std::condition_variable cv;
    bool done = false, released = false;
    // The guard waits up to five seconds for done; the predicate keeps a spurious wake-up from
    // ending the wait, and a notify sent before the wait begins is not missed because done is
    // checked first.
    std::thread guard([&] {
        std::unique_lock lock(m);
        if (cv.wait_for(lock, std::chrono::seconds(5), [&] { return done; }))
            return;
        // Written under the lock the guard still holds, and read only after join, so the return
        // value sees it.
        released = true;
        // Opening the writing end with O_NONBLOCK lets a read blocked in open() on this FIFO go
        // on; the descriptor itself is not needed and is closed at once, and when the path cannot
        // be opened for writing fd is negative and nothing is closed.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    read();
    {
        std::lock_guard lock(m);
        done = true;
    }
    cv.notify_all();
    guard.join();
    return !released;
}
} // namespace

class TestLeggiTabellaXLS : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void grids_data();
    void grids();
    void logStatusAndProgress();
    void farCornerIsTwoRows();
    void progressFollowsTheReading_data();
    void progressFollowsTheReading();
    void missingFile();
    void notARegularFile_data();
    void notARegularFile();
    void cannotBeOpened_data();
    void cannotBeOpened();
    void sheetNotFound();
    void appendSheet();
    void readingStartsNoThreads_data();
    void readingStartsNoThreads();
    void quindoraReadPrintsTheGrid();
};

// Each row gives a fixture, the sheet asked for, and the expected grid as one string per row with
// | between cells. A blank sheet name means the active sheet, and names match ignoring case and
// outer blanks, as the " pRIMO " and "  " rows show.
void TestLeggiTabellaXLS::grids_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("grid");
    QTest::newRow("blank rows and a row of blanks dropped, 0 kept")
        << "blank_rows.xlsx" << "" << QStringList{"Titolo|Titolo", "x|1", "x|", "|0", "x|x"};
    // Numbers in the Italian locale: very large or small values turn to exponent form (1,5E20,
    // 1E-6, -1,25E-7) while 999999999999999 stays written out in full.
    QTest::newRow("numbers") << "numbers.xlsx" << ""
        << QStringList{"3,5|1200|1,5E20|1E-6", "0|1,23456789012346E17|-2,5|0,3",
                       "45366|0,00001|999999999999999|-1,25E-7"};
    QTest::newRow("formulas give empty text") << "formulas.xlsx" << "" << QStringList{"1|", "2|", "3|"};
    QTest::newRow("rich runs") << "rich_runs.xlsx" << ""
        << QStringList{"Peso [b:netto]", "Peso [i:[b:netto]", "Peso [u:netto]", "[b:grassetto] normale",
                       "riga uno$riga due", "a#b", "[i:corsivo]"};
    QTest::newRow("empty sheet: one empty row") << "empty_sheet.xlsx" << "" << QStringList{""};
    QTest::newRow("active sheet when no name") << "two_sheets_active.xlsx" << "  " << QStringList{"due"};
    QTest::newRow("name by case and blanks") << "two_sheets_active.xlsx" << " pRIMO " << QStringList{"uno"};
    QTest::newRow("name with a blank inside") << "two_sheets_active.xlsx" << "secondo foglio" << QStringList{"due"};
    // A chart sheet has no cells: asked for by name, it reads as one empty row; when it is the
    // active one, the reader takes the first worksheet instead.
    QTest::newRow("chart sheet by name: a sheet without cells")
        << "chart_sheet_active.xlsx" << " GRAFICO" << QStringList{""};
    QTest::newRow("active chart: the first worksheet") << "chart_sheet_active.xlsx" << "" << QStringList{"dati"};
    QTest::newRow("active tab after a chart") << "chart_sheet_before_active.xlsx" << "" << QStringList{"altro"};
    QTest::newRow("worksheet after a chart by name") << "chart_sheet_active.xlsx" << "altro" << QStringList{"altro"};
    QTest::newRow("positions missing") << "missing_r.xlsx" << ""
        << QStringList{"1|2||", "||3|4", "5|||", "|6||"};
    // Dates come out as day/month/year, with the time when there is one; the row's last cell comes
    // back as a plain number, and a text cell stays text.
    QTest::newRow("dates") << "dates.xlsx" << ""
        << QStringList{"15/03/2024 10:30:00|15/03/2024|15/03/2024|45366,4375", "01/01/2000|non una data||"};
}

void TestLeggiTabellaXLS::grids()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QStringList, grid);
    // Prefilled 3x7 with text in the last row: the read replaces the grid wholesale, so neither
    // that row nor that cell shows up in lines().
    ColumnStore SG(3, 7);
    SG.setCell(2, 6, "vecchio");
    RecordingReporter rep;
    QVERIFY(LeggiTabellaXLS(fixture(file), sheet, SG, "Prova", false, rep, italian));
    QCOMPARE(lines(SG), grid);
    QVERIFY(rep.boxes().isEmpty());
    // The record count equals the expected rows, title row included, e.g. 5 for blank_rows.xlsx;
    // value(0) gives an empty string if the message is missing, so the compare fails instead of
    // crashing.
    QCOMPARE(rep.calls.filter("MessaggioEnd:").value(0),
             "MessaggioEnd:terminata. Letti nr. " + QString::number(grid.size()) + " record");
}

void TestLeggiTabellaXLS::logStatusAndProgress()
{
    ColumnStore SG;
    RecordingReporter rep;
    const QString path = fixture("blank_rows.xlsx");
    // The sheet name goes into the start message as given, quotes and outer blanks included.
    QVERIFY(LeggiTabellaXLS(path, " Dati ", SG, "Catalogo", false, rep, italian));
    // The full sequence: progressSet calls are not in calls, so only the bar's start and reset
    // show between the status messages.
    QCOMPARE(rep.calls, (QStringList{
        "MessaggioStart:Lettura file: " + path + " - Foglio: \" Dati \" - Griglia dati: \"Catalogo\"",
        "status:Lettura file in corso...",
        "progressStart:1000",
        "progressReset:",
        "MessaggioEnd:terminata. Letti nr. 5 record",
        "status:Termine lettura file",
    }));
    QCOMPARE(rep.positions.last(), 1000);

    RecordingReporter noName;
    // SG already holds the first read's rows; without a sheet name the start message drops its
    // Foglio part.
    QVERIFY(LeggiTabellaXLS(path, "", SG, "Catalogo", false, noName, italian));
    QCOMPARE(noName.calls.first(), "MessaggioStart:Lettura file: " + path + " - Griglia dati: \"Catalogo\"");
}

void TestLeggiTabellaXLS::farCornerIsTwoRows()
{
    ColumnStore SG;
    RecordingReporter rep;
    // The grid spans to the furthest cell, 16384 columns wide with column 16383 filled on the
    // second row, yet holds only the two rows that have cells.
    QVERIFY(LeggiTabellaXLS(fixture("far_corner.xlsx"), "", SG, "Prova", false, rep, italian));
    QCOMPARE(SG.colCount(), 16384);
    QCOMPARE(SG.rowCount(), 2);
    QCOMPARE(SG.cell(0, 0), QStringLiteral("primo"));
    QCOMPARE(SG.cell(16383, 1), QStringLiteral("ultimo"));
    QCOMPARE(rep.positions.last(), 1000);
}

// One sweep of the bar over the whole read, moving while the sheet is read (by the
// bytes inflated) and while the grid is filled; then back at rest at 0. A sheet of
// no rows or one row moves it as well, and never makes it the busy indicator.
void TestLeggiTabellaXLS::progressFollowsTheReading_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("whileReading"); // positions at least, below the reading's share
    QTest::addColumn<int>("whileFilling"); // positions at least, above it
    // The large sheet needs at least 4 positions before the 750 mark and 7 after; the empty sheet
    // needs none on either side but must still report at least one position.
    QTest::newRow("60,000 rows, 4.6 MB of sheet") << "many_rows_no_r.xlsx" << 4 << 7;
    QTest::newRow("a row of 60,000 cells") << "long_row_cut_between_cells.xlsx" << 1 << 1;
    QTest::newRow("an empty sheet") << "empty_sheet.xlsx" << 0 << 0;
    QTest::newRow("one row") << "formulas.xlsx" << 0 << 1;
}

void TestLeggiTabellaXLS::progressFollowsTheReading()
{
    QFETCH(QString, file);
    QFETCH(int, whileReading);
    QFETCH(int, whileFilling);
    ColumnStore SG;
    RecordingReporter rep;
    QVERIFY(LeggiTabellaXLS(fixture(file), "", SG, "Prova", false, rep, italian));
    // Exactly one progressStart, always with 1000, and one reset: the sweep is never restarted
    // between reading and filling.
    QCOMPARE(rep.calls.filter(QRegularExpression("^progress")), (QStringList{"progressStart:1000", "progressReset:"}));
    QVERIFY(!rep.positions.isEmpty());
    QVERIFY(std::is_sorted(rep.positions.begin(), rep.positions.end()));
    QVERIFY(rep.positions.first() >= 0 && rep.positions.last() <= 1000);
    // A position of exactly 750 counts on neither side; for many_rows_no_r.xlsx, 4 or more below
    // it and 7 or more above it pass.
    const int share = 750; // of an .xlsx, the reading's part of the sweep
    const auto reading = std::count_if(rep.positions.begin(), rep.positions.end(), [](int p) { return p < share; });
    const auto filling = std::count_if(rep.positions.begin(), rep.positions.end(), [](int p) { return p > share; });
    QVERIFY2(reading >= whileReading, qPrintable(QString::number(reading)));
    QVERIFY2(filling >= whileFilling, qPrintable(QString::number(filling)));
}

void TestLeggiTabellaXLS::missingFile()
{
    // Prefilled 2x3 grid: a missing file must leave it untouched, its rows and the "resta" cell
    // alike.
    ColumnStore SG(2, 3);
    SG.setCell(1, 2, "resta");
    RecordingReporter rep;
    const QString path = fixture("manca.xlsx");
    QVERIFY(!LeggiTabellaXLS(path, "", SG, "Prova", false, rep, italian));
    // One message and nothing else: no start message, no progress, no box.
    QCOMPARE(rep.calls, QStringList{"Messaggio:Il file [" + path + "] non esiste."});
    QCOMPARE(SG.rowCount(), 3);
    QCOMPARE(SG.cell(1, 2), QStringLiteral("resta"));
    // A folder is no workbook file either.
    RecordingReporter dir;
    QVERIFY(!LeggiTabellaXLS(QStringLiteral(QUINDORA_FIXTURES), "", SG, "Prova", false, dir, italian));
    QCOMPARE(dir.calls.size(), 1);
}

// Only a regular file is read: a FIFO would hold the window in open() until another
// program wrote to it, a device is endless. Both are as good as missing.
void TestLeggiTabellaXLS::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("device") << "/dev/zero";
    QTest::newRow("folder") << "folder";
}

void TestLeggiTabellaXLS::notARegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = kind;
    if (kind == "fifo") {
        path = dir.filePath("catalogo.xlsx");
        // The FIFO carries a workbook's name, so only its file type tells it apart.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "folder") {
        path = dir.filePath("catalogo.xlsx");
        QVERIFY(QDir().mkdir(path));
    }
    ColumnStore SG(2, 3);
    SG.setCell(1, 2, "resta");
    RecordingReporter rep;
    bool ok = true;
    // finishesAlone fails the test if the guard had to open the FIFO's writing end to let the read
    // return.
    QVERIFY(finishesAlone(path, [&] { ok = LeggiTabellaXLS(path, "", SG, "Prova", false, rep, italian); }));
    QVERIFY(!ok);
    QCOMPARE(rep.calls, QStringList{"Messaggio:Il file [" + path + "] non esiste."});
    QCOMPARE(SG.cell(1, 2), QStringLiteral("resta"));

    // The tool sits beside the test binaries under ../bin; without it the test passes on the
    // library checks alone.
    const QString tool = QCoreApplication::applicationDirPath() + "/../bin/quindora-read";
    if (!QFileInfo::exists(tool))
        return;
    QProcess p;
    QVERIFY(finishesAlone(path, [&] {
        p.start(tool, {path});
        // 8 seconds outlasts the guard's 5, so a tool stuck opening the FIFO is released before
        // waitForFinished gives up.
        p.waitForFinished(8000);
    }));
    QCOMPARE(p.state(), QProcess::NotRunning);
    QCOMPARE(p.exitCode(), 1);
    // Exit code 1, with the same message as the library's on stderr as one line ending in a
    // newline.
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), "Il file [" + path + "] non esiste.\n");
}

void TestLeggiTabellaXLS::cannotBeOpened_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason"); // in the box and at the end of the read's line
    const QString notAWorkbook = "Il file non è una cartella di lavoro .xls, .xlsx o .ods, né un testo .csv o .txt.";
    // Paths here are relative to the fixtures root, since both the xlsx and xls folders are used.
    QTest::newRow("damaged") << "xlsx/damaged_sheet.xlsx" << "Il file è danneggiato (xl/worksheets/sheet1.xml).";
    QTest::newRow("truncated") << "xlsx/truncated.xlsx" << "Il file è troncato.";
    QTest::newRow("not a workbook") << "xlsx/not_a_workbook.xlsx" << notAWorkbook;
    QTest::newRow("zip bomb") << "xlsx/zip_bomb.xlsx"
                              << "Il file è stato rifiutato: la parte xl/worksheets/sheet1.xml si espande oltre ogni misura.";
    QTest::newRow("empty file") << "xlsx/empty_file.xlsx" << notAWorkbook;
    QTest::newRow("damaged string table") << "xlsx/damaged_strings.xlsx"
                                          << "Il file è danneggiato: la tabella delle stringhe non è leggibile.";
    QTest::newRow("zip without a workbook") << "xlsx/zip_not_workbook.xlsx" << notAWorkbook;
    QTest::newRow("encrypted") << "xls/encrypted_ooxml.xlsx" << "Il file è cifrato o protetto da password.";
    QTest::newRow("Excel 95") << "xls/biff5_book_stream.xls"
                              << "Il file è nel formato di Excel 5.0/95 o precedente, non supportato: "
                                 "salvarlo come cartella di lavoro di Excel 97-2003 o .xlsx.";
    QTest::newRow("truncated .xls") << "xls/truncated_globals.xls" << "Il file è troncato (Workbook).";
}

void TestLeggiTabellaXLS::cannotBeOpened()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    ColumnStore SG(2, 3);
    // The prefilled grid shows what a failure leaves: a cleared grid rather than the old cells.
    SG.setCell(1, 2, "via");
    RecordingReporter rep;
    const QString path = QStringLiteral(QUINDORA_FIXTURES "/") + file;
    QVERIFY(!LeggiTabellaXLS(path, "", SG, "Prova", false, rep, italian));
    // The box says why: the file is not one that another program holds.
    QCOMPARE(rep.boxes(), QStringList{"information:Attenzione il file [" + path + "] non può essere letto. " + reason});
    // One empty row over the grid's two columns, which lines() prints as a single |.
    QCOMPARE(lines(SG), QStringList{"|"});
    QVERIFY(rep.calls.contains("progressReset:"));
    // The read's line ends with the failure and its reason, never as a read that ended well.
    const QStringList tail = rep.calls.mid(rep.calls.size() - 2);
    QCOMPARE(tail, (QStringList{"MessaggioEnd:non riuscita. " + reason, "status:Termine lettura file"}));
    QCOMPARE(rep.calls.filter("MessaggioEnd:").size(), 1);
    QCOMPARE(rep.calls.filter("terminata").size(), 0);
}

void TestLeggiTabellaXLS::sheetNotFound()
{
    ColumnStore SG;
    RecordingReporter rep;
    const QString path = fixture("two_sheets_active.xlsx");
    QVERIFY(!LeggiTabellaXLS(path, "Terzo", SG, "Prova", false, rep, italian));
    // An unknown sheet gives a box naming both sheet and file, worded to also cover a file held by
    // another program.
    QCOMPARE(rep.boxes(), QStringList{"information:Attenzione il foglio [Terzo] del file [" + path
                                      + "] non è stato trovato oppure il file risulta utilizzato da un altro programma."});
    QCOMPARE(SG.rowCount(), 1);
}

void TestLeggiTabellaXLS::appendSheet()
{
    ColumnStore SG;
    RecordingReporter rep;
    QVERIFY(LeggiTabellaXLS(fixture("formulas.xlsx"), "", SG, "Prova", false, rep, italian));
    // Appended after the rows already there, through an empty row; the column count follows the sheet.
    QVERIFY(LeggiTabellaXLS(fixture("two_sheets_active.xlsx"), "primo", SG, "Prova", true, rep, italian));
    QCOMPARE(lines(SG), (QStringList{"1", "2", "3", "uno"}));
    // A grid of one row takes the sheet from its first row.
    ColumnStore one;
    QVERIFY(LeggiTabellaXLS(fixture("two_sheets_active.xlsx"), "", one, "Prova", true, rep, italian));
    QCOMPARE(lines(one), QStringList{"due"});
    // A failed append still leaves its empty row, as the reader always has.
    QVERIFY(!LeggiTabellaXLS(fixture("truncated.xlsx"), "", SG, "Prova", true, rep, italian));
    // Four rows after the first append, plus the empty row the failed append adds: 5.
    QCOMPARE(SG.rowCount(), 5);
}

// The reading's work goes to the process's thread pool: however large the sheet,
// no thread is started for it (there once was one per piece of the sheet).
void TestLeggiTabellaXLS::readingStartsNoThreads_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("60,000 rows in many pieces") << "xlsx/many_rows_no_r.xlsx";
    QTest::newRow("rows out of order, read again whole") << "xlsx/rows_out_of_order.xlsx";
    QTest::newRow(".xls") << "xls/values_libreoffice.xls";
}

void TestLeggiTabellaXLS::readingStartsNoThreads()
{
    QFETCH(QString, file);
    // Each entry of /proc/self/task is one thread of this process, so this counts the live
    // threads; it works on Linux only.
    const auto threads = [] { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    // The shared pool is started first, so its threads are already in before; otherwise the pool's
    // own start would look like threads started by the read.
    util::threadPool();
    const qsizetype before = threads();
    // More than one: the main thread plus at least one of the pool's.
    QVERIFY(before > 1);
    // Counted whenever the reader reports, while its work is under way.
    class CountingReporter : public SilentReporter
    {
    public:
        explicit CountingReporter(std::function<qsizetype()> count) : m_count(std::move(count)) {}
        // The count is sampled on each callback, so most is the peak seen while the read was under
        // way.
        void progressSet(int) override { most = std::max(most, m_count()); }
        void processEvents() override { most = std::max(most, m_count()); }
        qsizetype most = 0;

    private:
        std::function<qsizetype()> m_count;
    } rep(threads);
    ColumnStore SG;
    QVERIFY(LeggiTabellaXLS(QStringLiteral(QUINDORA_FIXTURES "/") + file, "", SG, "Prova", false, rep, italian));
    QVERIFY(SG.rowCount() > 1);
    QVERIFY(rep.most > 0);
    QCOMPARE(rep.most, before);
    QCOMPARE(threads(), before);
}

void TestLeggiTabellaXLS::quindoraReadPrintsTheGrid()
{
    const QString tool = QCoreApplication::applicationDirPath() + "/../bin/quindora-read";
    if (!QFileInfo::exists(tool))
        QSKIP("quindora-read is not built in this configuration");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Italian locale for the child, so its numbers come out with decimal commas as in grids().
    env.insert("LANG", "it_IT.UTF-8");
    env.insert("LC_ALL", "it_IT.UTF-8");
    p.setProcessEnvironment(env);
    // Relative file names are resolved from the xlsx fixtures, and messages quote them as given,
    // e.g. [two_sheets_active.xlsx].
    p.setWorkingDirectory(QStringLiteral(QUINDORA_FIXTURES "/xlsx"));
    p.start(tool, {"--sheet", " PRIMO ", "two_sheets_active.xlsx"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), QByteArray("uno\n"));

    p.start(tool, {"numbers.xlsx"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.readAllStandardOutput(),
             QByteArray("3,5\t1200\t1,5E20\t1E-6\n0\t1,23456789012346E17\t-2,5\t0,3\n"
                        "45366\t0,00001\t999999999999999\t-1,25E-7\n"));
    QCOMPARE(p.readAllStandardError(), QByteArray());

    // LC_ALL takes precedence over LANG, so changing it alone gives decimal points: 3.5, 1.5E20.
    env.insert("LC_ALL", "en_US.UTF-8");
    p.setProcessEnvironment(env);
    p.start(tool, {"numbers.xlsx"});
    QVERIFY(p.waitForFinished());
    QVERIFY(p.readAllStandardOutput().startsWith("3.5\t1200\t1.5E20"));

    p.start(tool, {"--sheet", "Terzo", "two_sheets_active.xlsx"});
    QVERIFY(p.waitForFinished());
    QVERIFY(p.exitCode() != 0);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             QStringLiteral("Attenzione il foglio [Terzo] del file [two_sheets_active.xlsx] non è stato trovato "
                            "oppure il file risulta utilizzato da un altro programma.\n"));

    p.start(tool, {"manca.xlsx"});
    QVERIFY(p.waitForFinished());
    QVERIFY(p.exitCode() != 0);
    QCOMPARE(p.readAllStandardError(), QByteArray("Il file [manca.xlsx] non esiste.\n"));

    // A file that cannot be read: the box's text, which says why.
    p.start(tool, {"zip_bomb.xlsx"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             QStringLiteral("Attenzione il file [zip_bomb.xlsx] non può essere letto. "
                            "Il file è stato rifiutato: la parte xl/worksheets/sheet1.xml si espande oltre ogni misura.\n"));
}

QTEST_GUILESS_MAIN(TestLeggiTabellaXLS)
#include "tst_leggitabellaxls.moc"
