// "Lettura" on the real main window, driven through its controls: the workbooks
// named in the configuration panel are read, the parameters built, and a value
// picked by hand narrows the grid, the counts and what the others offer.
#include "support/mainwindow.h"
#include "../../search/ui/searchfixture.h"
#include "../core/gridlines.h"
#include "catalogue/ui/cataloguegrid.h"
#include "comparison/ui/comparison.h"
#include "widgets/caption.h"

#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/ui/loadsequence.h"
#include "search/ui/linklabel.h"
#include "search/ui/valuebox.h"
#include "settings/ui/configpanel.h"
#include "widgets/messageboxes.h"
#include "widgets/screenarea.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Copies of the search fixtures, made once: "Lettura" writes rules beside a catalogue
// that has none configured, and the source tree stays as it is.
QString fixture(const QString &name)
{
    // All copies live in one temporary folder for the whole run, removed when the program ends.
    static QTemporaryDir copies;
    // A static's initializer runs once, on the first call, so the files are copied a single time.
    // Only plain files at the top of the folder are taken.
    static const bool copied = [] {
        const QDir from(QStringLiteral(QUINDORA_FIXTURES "/search"));
        for (const QString &f : from.entryList(QDir::Files))
            QFile::copy(from.filePath(f), copies.filePath(f));
        return true;
    }();
    Q_UNUSED(copied);
    return copies.filePath(name);
}
} // namespace

class TestLettura : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void letturaThenPickByHand_data();
    void letturaThenPickByHand();
    void secondLetturaWithFewerColumns();
    void twoPressesEqualOne();
    void missingFilesAndOddWorkbooks_data();
    void missingFilesAndOddWorkbooks();
    void missingRulesKeepPreviousColumns();
    void rulesDraftedBesideACatalogueWithout();
    void refusedCatalogueDraftsNoRules();
    void missingCatalogueKeepsTheGrid();
    void fifoCatalogueIsMissing();
    void unreadableCatalogueSaysWhy();
    void sampleCatalogue();
    void relativePathsFromTheProgramFolder();
    void manyDistinctValuesStayFluid();
    void reloadHoldsOneCatalogueAtATime();
    void bigSampleAgainstReadingAlone();

private:
    void load(TfrmMain &w, const QString &catalogue, const QString &rules);
    void shoot(TfrmMain &w, const QString &name);
    // A fresh temporary folder for each test, the one XDG_CONFIG_HOME points to.
    std::unique_ptr<QTemporaryDir> m_home;
    // Texts of the message boxes raised during a test. Tests expect it empty or holding exactly
    // the box they provoke.
    QStringList m_boxes;
};

void TestLettura::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    // Whatever the program stores under the XDG configuration folder lands in this test's own
    // folder, apart from other tests and the user.
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
    testwin::keepBoxes(m_boxes, false);
}

void TestLettura::cleanup()
{
    // An empty hook is set after each test, so the hook from one test does not reach the next.
    msg::setHook({});
}

void TestLettura::load(TfrmMain &w, const QString &catalogue, const QString &rules)
{
    // The two filename edits take the catalogue and the rules paths. An empty rules path is how
    // tests load with no rules configured.
    testwin::configPanel(w).FilenameEdit1->setText(catalogue);
    testwin::configPanel(w).FilenameEdit2->setText(rules);
    QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);
    QTest::mouseClick(ui::find<QToolButton>(w, "sbLoad"), Qt::LeftButton);
    // The count is checked right after the click without waiting, so the whole load must finish
    // inside the click.
    QCOMPARE(loaded.count(), 1);
    // The button is enabled again once the load is over.
    QVERIFY(ui::find<QToolButton>(w, "sbLoad")->isEnabled());
}

// With QUINDORA_SHOTS set to a folder, the window is saved there for a person to look at.
void TestLettura::shoot(TfrmMain &w, const QString &name)
{
    const QString dir = qEnvironmentVariable("QUINDORA_SHOTS");
    if (!dir.isEmpty())
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void TestLettura::letturaThenPickByHand_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("tablet");
    QTest::newRow("side by side, desktop") << int(Affiancato) << false;
    QTest::newRow("stacked, tablet") << int(Sovrapposto) << true;
}

void TestLettura::letturaThenPickByHand()
{
    QFETCH(int, mode);
    QFETCH(bool, tablet);
    TfrmMain w;
    w.show();
    useLayout(w, mode, tablet);
    // These two fixtures give six articles in seven columns, as the counts below show.
    load(w, fixture(QStringLiteral("colori.xlsx")), fixture(QStringLiteral("colori_regole.xlsx")));
    QCOMPARE(w.windowTitle(), ProgramCaption + QStringLiteral(" - ") + fixture(QStringLiteral("colori.xlsx")));
    QCOMPARE(ui::find<ScreenArea>(w, "ScreenPanelContainer")->caption(), QString());
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(), QStringLiteral("Articoli totali: 6"));
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 6"));
    QCOMPARE(ui::find<QTableView>(w, "SG")->model()->rowCount(), 6);
    QCOMPARE(ui::find<QLabel>(w, "LabelCodice")->text(), QStringLiteral("Codice"));
    QCOMPARE(ui::find<QLabel>(w, "LabelCodiceOriginale")->text(), QStringLiteral("Produttore"));
    QVERIFY(ui::find<QLineEdit>(w, "EditCodice")->isEnabled());
    QVERIFY(ui::find<QToolButton>(w, "sbReload")->isEnabled());

    ParameterPanel &p = testwin::parameterPanel(w);
    QVERIFY(!p.hasParameter(6));                 // "notuse"
    QVERIFY(p.hasParameter(5));                  // "notingrid": searched, not shown
    // Both columns are hidden in the grid, yet only column 5 still has a parameter.
    QVERIFY(ui::find<QTableView>(w, "SG")->isColumnHidden(5));
    QVERIFY(ui::find<QTableView>(w, "SG")->isColumnHidden(6));
    QCOMPARE(p.parameter(2).box->items(), (QStringList{"blu", "rosso", "verde"}));
    // Values sort as numbers with comma decimals, so 2,5 comes before 12, and "-" comes last.
    QCOMPARE(p.parameter(3).box->items(), (QStringList{"2,5", "3", "4,25", "7,5", "12", "-"}));
    QVERIFY(p.parameter(3).range->isVisibleTo(
        ui::find<QWidget>(w, "ScreenPanel"))); // range column with more than two values
    QVERIFY(!p.parameter(2).range->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
    shoot(w, QStringLiteral("lettura-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));

    QSignalSpy refreshed(&testwin::searchController(w), &SearchController::refreshed);
    ValueBox *colour = p.parameter(2).box;
    // On a tablet the value is typed into the box; on a desktop it is picked from the list.
    if (tablet) {
        colour->lineEdit()->setFocus();
        QTest::keyClicks(colour->lineEdit(), QStringLiteral("rosso"));
        QCOMPARE(p.tabletFace(2), ParameterPanel::TabletFace::Clear);
    } else {
        // Setting the index from code is followed by an explicit activated(), the signal a user's
        // pick raises.
        colour->setCurrentIndex(colour->findText(QStringLiteral("rosso")));
        Q_EMIT colour->activated(colour->currentIndex());
        QVERIFY(p.parameter(2).clear->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
    }
    QCOMPARE(colour->color(), ColorChoose);
    // The search runs after the pick, not inside it, so the test waits up to 2 seconds for
    // refreshed.
    QVERIFY(refreshed.wait(2000));
    QCOMPARE(ui::find<QTableView>(w, "SG")->model()->rowCount(), 3);
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(), QStringLiteral("Articoli totali: 6"));
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 3"));
    // The other parameters now offer only the values found in the three red rows.
    QCOMPARE(p.parameter(1).box->items(), (QStringList{"Lumen", "Luxa"}));
    QCOMPARE(p.parameter(0).box->items(), (QStringList{"AB12", "AB13", "EF30"}));
    QCOMPARE(p.parameter(3).box->items(), (QStringList{"2,5", "4,25", "7,5"}));
    // ">" column: a chosen text matches the cells containing it.
    ValueBox *name = p.parameter(4).box;
    name->lineEdit()->setFocus();
    // Typing also starts a new search, which is waited for in turn.
    QTest::keyClicks(name->lineEdit(), QStringLiteral("faretto"));
    QVERIFY(refreshed.wait(2000));
    QCOMPARE(ui::find<QTableView>(w, "SG")->model()->rowCount(), 2);
    shoot(w, QStringLiteral("scelta-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    // No message box was raised along the way.
    QVERIFY(m_boxes.isEmpty());
}

void TestLettura::secondLetturaWithFewerColumns()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, true);
    load(w, fixture(QStringLiteral("colori.xlsx")), fixture(QStringLiteral("colori_regole.xlsx")));
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<ValueBox *>().size(), 6);
    load(w, fixture(QStringLiteral("due_colonne.xlsx")), fixture(QStringLiteral("regole_estranee.xlsx")));
    // The old parameters' widgets go through deferred deletion. Sending those events first keeps
    // them out of the counts below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<ValueBox *>().size(), 2);
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<QToolButton *>().size(), 2);
    // Each of the two parameters comes with three labels.
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<QLabel *>().size(), 2 * 3);
    QCOMPARE(w.catalogue().SG.colCount(), 2);
    QCOMPARE(testwin::parameterPanel(w).parameter(1).box->items(), (QStringList{"bianco", "nero"}));
    // The comparison grid follows the new catalogue as well.
    QCOMPARE(testwin::comparison(w).grids().SGConfronto.rowCount(), 2);
}

void TestLettura::twoPressesEqualOne()
{
    TfrmMain w;
    w.show();
    load(w, fixture(QStringLiteral("colori.xlsx")), fixture(QStringLiteral("colori_regole.xlsx")));
    // The grid and the catalogue as they were after the first press.
    const ColumnStore first = w.catalogue().SGDB;
    const Catalogue before = w.catalogue();
    load(w, fixture(QStringLiteral("colori.xlsx")), fixture(QStringLiteral("colori_regole.xlsx")));
    QCOMPARE(w.catalogue().SGDB.colCount(), first.colCount());
    QCOMPARE(w.catalogue().SGDB.rowCount(), first.rowCount());
    // Texts are compared column by column, title row included.
    for (int c = 0; c < first.colCount(); ++c)
        QCOMPARE(columnTexts(w.catalogue().SGDB, c), columnTexts(first, c));
    QCOMPARE(w.catalogue().MediaDir, before.MediaDir);
    QCOMPARE(w.catalogue().TheCode1, before.TheCode1);
    QCOMPARE(w.catalogue().Search1, before.Search1);
    // The rules' "+" marker is applied to the title again, neither lost nor doubled.
    QCOMPARE(w.catalogue().SGDB.cell(3, 0), QStringLiteral("+Peso"));
}

void TestLettura::missingFilesAndOddWorkbooks_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("parameters");
    // Each row gives the columns and parameters expected after a single load.
    QTest::newRow("missing catalogue, first load") << "manca.xlsx" << "manca_regole.xlsx" << 1 << 0;
    QTest::newRow("empty sheet") << "vuoto.xlsx" << "colori_regole.xlsx" << 1 << 0;
    QTest::newRow("empty sheet, no rules") << "vuoto.xlsx" << "" << 1 << 0;
    QTest::newRow("no title in the first column") << "senza_titoli.xlsx" << "" << 2 << 1;
    QTest::newRow("rules naming no column") << "colori.xlsx" << "regole_estranee.xlsx" << 7 << 7;
    QTest::newRow("catalogue is not a workbook") << "make_fixtures.py" << "" << 1 << 0;
    // 150 columns are read, but parameters stop at 101.
    QTest::newRow("150 columns: parameters up to the arrays' end") << "larga_150.xlsx" << "" << 150 << 101;
}

void TestLettura::missingFilesAndOddWorkbooks()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, rules);
    QFETCH(int, columns);
    QFETCH(int, parameters);
    TfrmMain w;
    w.show();
    load(w, fixture(catalogue), rules.isEmpty() ? QString() : fixture(rules));
    QCOMPARE(w.catalogue().SG.colCount(), columns);
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<ValueBox *>().size(), parameters);
    // The title names the file even when it could not be read.
    QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - ") + fixture(catalogue)));
    for (int c = 0; c < w.catalogue().SGDB.colCount(); ++c) {
        const QString t = w.catalogue().SGDB.cell(c, 0);
        // Whatever was read, no title keeps a "+" or ">" marker.
        QVERIFY2(!t.startsWith(u'+') && !t.startsWith(u'>'), qPrintable(t));
    }
    QCOMPARE(testwin::catalogueGrid(w).model()->columnCount(), columns);
    // The bar rests at 0 after every read, never as the endless busy indicator.
    QVERIFY(ui::find<QProgressBar>(w, "ProgressBar")->maximum() >
            ui::find<QProgressBar>(w, "ProgressBar")->minimum());
    // A bar whose minimum equals its maximum shows the busy indicator instead of a value, which
    // the check above rules out.
    QCOMPARE(ui::find<QProgressBar>(w, "ProgressBar")->value(), 0);
}

void TestLettura::missingRulesKeepPreviousColumns()
{
    TfrmMain w;
    w.show();
    load(w, fixture(QStringLiteral("colori.xlsx")), fixture(QStringLiteral("colori_regole.xlsx")));
    const int search1 = w.catalogue().Search1;
    const QString media = w.catalogue().MediaDir;
    // The second load names a rules file that does not exist.
    load(w, fixture(QStringLiteral("colori.xlsx")), fixture(QStringLiteral("manca.xlsx")));
    QCOMPARE(w.catalogue().Search1, search1);
    QCOMPARE(w.catalogue().MediaDir, media);
    QCOMPARE(w.catalogue().SGDB.cell(3, 0), QStringLiteral("Peso")); // no marker this time
    // Without rules, column 6 is no longer kept out and gets a parameter.
    QVERIFY(testwin::parameterPanel(w).hasParameter(6));
}

// No rules configured: the rules drafted from the titles are written beside the
// catalogue, the log says where, and they are applied; a second "Lettura" reads the
// file as the user left it and never writes over it.
void TestLettura::rulesDraftedBesideACatalogueWithout()
{
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("listino.xlsx"));
    QVERIFY(QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/catalogue/catalogue_without_rules.xlsx"), catalogue));
    const QString rules = dir.filePath(QStringLiteral("listino regole.xlsx"));
    TfrmMain w;
    w.show();
    load(w, catalogue, QString());
    // The draft takes the catalogue's name with " regole" added and sits in the same folder.
    QVERIFY(QFileInfo(rules).isFile());
    // Matches on the end of a log line, so the start of the line is never compared.
    const auto logged = [&](const QString &line) {
        auto *memo = ui::find<QListWidget>(w, "Memo");
        for (int i = 0; i < memo->count(); ++i)
            if (memo->item(i)->text().endsWith(line))
                return true;
        return false;
    };
    QVERIFY(logged(QStringLiteral("File delle regole creato: ") + rules));
    QCOMPARE(w.catalogue().SGDB.cell(2, 0), QStringLiteral("+Prezzo"));
    // The drafted rules are applied at once: the "+" on column 2, media column 5, and the
    // catalogue's own folder as media folder.
    QCOMPARE(w.catalogue().MediaIndex, 5);
    QCOMPARE(w.catalogue().MediaDir, dir.path());

    // The user's own rules in its place: read, not replaced.
    QVERIFY(QFile::remove(rules));
    QVERIFY(QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/catalogue/rules_blank_row.xlsx"), rules));
    const QByteArray own = [&] {
        QFile f(rules);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The log is cleared so the line from the first load cannot satisfy the check below.
    ui::find<QListWidget>(w, "Memo")->clear();
    load(w, catalogue, QString());
    QVERIFY(!logged(QStringLiteral("File delle regole creato: ") + rules));
    QFile f(rules);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is byte for byte the one copied in.
    QCOMPARE(f.readAll(), own);
    // The user's own file puts no marker on the price column.
    QCOMPARE(w.catalogue().SGDB.cell(2, 0), QStringLiteral("Prezzo"));
}

// A catalogue saved with a password is refused with its reason, and no rules are
// drafted from it: an empty draft would be read at every later "Lettura".
void TestLettura::refusedCatalogueDraftsNoRules()
{
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("protetto.ods"));
    QVERIFY(QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/ods/password_protected.ods"), catalogue));
    TfrmMain w;
    w.show();
    load(w, catalogue, QString());
    QCOMPARE(m_boxes, QStringList{"Attenzione il file [" + catalogue
                                  + "] non può essere letto. Il file è cifrato o protetto da password."});
    // The folder still holds only the catalogue: no draft was written.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"protetto.ods"});
    // The grid is left with a single row.
    QCOMPARE(w.catalogue().SGDB.rowCount(), 1);
}

void TestLettura::missingCatalogueKeepsTheGrid()
{
    TfrmMain w;
    w.show();
    load(w, fixture(QStringLiteral("colori.xlsx")), fixture(QStringLiteral("colori_regole.xlsx")));
    load(w, fixture(QStringLiteral("manca.xlsx")), fixture(QStringLiteral("colori_regole.xlsx")));
    // A missing catalogue raises no box.
    QVERIFY(m_boxes.isEmpty());
    // 7 columns and 7 rows are the title and six articles of the previous load, kept on screen.
    QCOMPARE(w.catalogue().SG.colCount(), 7);
    QCOMPARE(w.catalogue().SG.rowCount(), 7);
    QCOMPARE(w.catalogue().SGDB.cell(3, 0), QStringLiteral("+Peso")); // the rules apply again
    QCOMPARE(testwin::parameterPanel(w).parameter(2).box->items(), (QStringList{"blu", "rosso", "verde"}));
    // The title still switches to the missing file's name.
    QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - ") + fixture(QStringLiteral("manca.xlsx"))));
}

// A FIFO named as the catalogue would hold the window in open() for ever: it is taken
// as a missing file, and the catalogue on screen stays.
void TestLettura::fifoCatalogueIsMissing()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("catalogo.xlsx"));
    // mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TfrmMain w;
    w.show();
    load(w, fixture(QStringLiteral("colori.xlsx")), fixture(QStringLiteral("colori_regole.xlsx")));
    // Should the read block anyway (the window's thread with it), a thread of the test
    // opens the FIFO's other end after a while and lets it go.
    std::atomic<bool> done = false, released = false;
    // The guard waits up to 100 × 50 ms = 5 seconds for the load to finish before stepping in.
    std::thread guard([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done)
            return;
        // Set before the open, so the check after the join sees the step-in whether or not the
        // open succeeds.
        released = true;
        // Opening the write end with O_NONBLOCK fails when no reader is waiting, so only a valid
        // descriptor is closed. If a reader is blocked in open, this open releases it.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    load(w, fifo, fixture(QStringLiteral("colori_regole.xlsx")));
    // Set as soon as the load returns, so the guard quits at its next 50 ms check.
    done = true;
    guard.join();
    // The guard must not have stepped in: the read never waited on the FIFO.
    QVERIFY(!released);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(w.catalogue().SG.rowCount(), 7);
    // The next-to-last line in the log reports the FIFO as missing.
    QVERIFY(ui::find<QListWidget>(w, "Memo")
                ->item(ui::find<QListWidget>(w, "Memo")->count() - 2)
                ->text()
                .endsWith(" > Il file [" + fifo + "] non esiste."));
}

// A file that is no catalogue: the box says why, not that another program holds it, and
// the read's line ends as a failed read, with the same reason.
void TestLettura::unreadableCatalogueSaysWhy()
{
    TfrmMain w;
    w.show();
    const QString file = fixture(QStringLiteral("make_fixtures.py"));
    load(w, file, QString());
    const QString reason = QStringLiteral("Il file non è una cartella di lavoro .xls, .xlsx o .ods, né un testo .csv o .txt.");
    QCOMPARE(m_boxes, QStringList{"Attenzione il file [" + file + "] non può essere letto. " + reason});
    QListWidget *memo = ui::find<QListWidget>(w, "Memo");
    // The failed read leaves exactly one line in the log.
    QCOMPARE(memo->count(), 1);
    QVERIFY2(memo->item(0)->text().endsWith(" non riuscita. " + reason), qPrintable(memo->item(0)->text()));
}

void TestLettura::sampleCatalogue()
{
    const QString example = QStringLiteral(QUINDORA_BIN_DIR "/Example.xlsx");
    const QString config = QStringLiteral(QUINDORA_BIN_DIR "/Config.xlsx");
    // Without the sample the test is skipped, not failed.
    if (!QFileInfo::exists(example))
        QSKIP("the sample catalogue is not in the program folder");
    for (int mode : {int(Affiancato), int(Sovrapposto)}) {
        TfrmMain w;
        w.show();
        useLayout(w, mode, mode == Sovrapposto);
        load(w, example, config);
        const Catalogue &cat = w.catalogue();
        QVERIFY(cat.SGDB.rowCount() > 2);
        // At first every row but the title is selected.
        QCOMPARE(ui::find<QLabel>(w, "StatusPanel1")->text(),
                 QStringLiteral("Articoli selezionati: %1").arg(cat.SGDB.rowCount() - 1));
        shoot(w, QStringLiteral("esempio-%1").arg(mode));
        // Pick the first value of the first parameter that offers several, then check
        // the grid against the full catalogue.
        ParameterPanel &p = testwin::parameterPanel(w);
        // Parameters are indexed by column, so c serves both as the parameter and as the SGDB
        // column below. The search gives up past MaxItems.
        int c = 0;
        while (c <= MaxItems && !(p.hasParameter(c) && p.parameter(c).box->itemCount() > 1))
            ++c;
        QVERIFY(c <= MaxItems);
        ValueBox *box = p.parameter(c).box;
        // The first item is the one index 0 selects below.
        const QString value = box->items().constFirst();
        QSignalSpy refreshed(&testwin::searchController(w), &SearchController::refreshed);
        box->setCurrentIndex(0);
        Q_EMIT box->activated(0);
        QVERIFY(refreshed.wait(2000));
        // The count the grid must show, worked out from the full catalogue: rows whose trimmed
        // cell in column c equals the picked value, ignoring case.
        int expected = 0;
        for (int r = 1; r < cat.SGDB.rowCount(); ++r)
            expected += cat.SGDB.cell(c, r).trimmed().compare(value, Qt::CaseInsensitive) == 0 ? 1 : 0;
        QCOMPARE(ui::find<QTableView>(w, "SG")->model()->rowCount(), expected);
        QCOMPARE(ui::find<QLabel>(w, "StatusPanel1")->text(),
                 QStringLiteral("Articoli selezionati: %1").arg(expected));
        shoot(w, QStringLiteral("esempio-scelta-%1").arg(mode));
    }
}

void TestLettura::relativePathsFromTheProgramFolder()
{
    TfrmMain w;
    // Typed relative to the program folder, whatever the working directory.
    const QDir work(w.catalogue().WorkDir);
    // Paths are made relative to WorkDir.
    const QString typed = work.relativeFilePath(fixture(QStringLiteral("colori.xlsx")));
    const QString typedRules = work.relativeFilePath(fixture(QStringLiteral("colori_regole.xlsx")));
    QVERIFY(QDir::isRelativePath(typed));
    // The working directory moves to the root, away from the folder the paths were made relative
    // to.
    QDir::setCurrent(QDir::rootPath());
    load(w, typed, typedRules);
    QVERIFY(w.catalogue().SGDB.rowCount() > 2);
    QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - ") + typed));
    // The log names the files as typed.
    QVERIFY(ui::find<QListWidget>(w, "Memo")->item(0)->text().contains(QStringLiteral("Lettura file: ") + typed +
                                                                       QStringLiteral(" - Griglia dati:")));
    QVERIFY(ui::find<QListWidget>(w, "Memo")->item(1)->text().contains(QStringLiteral("Lettura file: ") + typedRules +
                                                                       QStringLiteral(" - Griglia dati:")));
    QVERIFY(m_boxes.isEmpty());
}

void TestLettura::manyDistinctValuesStayFluid()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, false);
    // One title row and 50,000 articles. Codes are all distinct, groups run G0 to G4 and series S0
    // to S9999, so the series box holds 10,000 values.
    ColumnStore g(3, 50001);
    g.setCell(0, 0, QStringLiteral("Codice"));
    g.setCell(1, 0, QStringLiteral("Gruppo"));
    g.setCell(2, 0, QStringLiteral("Serie"));
    for (int r = 1; r <= 50000; ++r) {
        g.setCell(0, r, QStringLiteral("C%1").arg(r));
        g.setCell(1, r, QStringLiteral("G%1").arg(r % 5));
        g.setCell(2, r, QStringLiteral("S%1").arg(r % 10000));
    }
    QElapsedTimer t;
    t.start();
    // installCatalogue puts the grid in place without reading any file.
    installCatalogue(w, std::move(g));
    const qint64 loadMs = t.elapsed();
    ValueBox *codes = testwin::parameterPanel(w).parameter(0).box;
    QCOMPARE(codes->itemCount(), 50000);
    ValueBox *series = testwin::parameterPanel(w).parameter(2).box;
    QCOMPARE(series->itemCount(), 10000);
    t.restart();
    series->showPopup();
    // Events are processed so the popup actually opens within the measured time.
    QCoreApplication::processEvents();
    const qint64 popupMs = t.elapsed();
    QVERIFY(series->view()->isVisible());
    series->hidePopup();
    t.restart();
    ui::find<QTableView>(w, "SG")->scrollToBottom();
    QCoreApplication::processEvents();
    ui::find<QTableView>(w, "SG")->scrollTo(ui::find<QTableView>(w, "SG")->model()->index(25000, 0));
    QCoreApplication::processEvents();
    const qint64 scrollMs = t.elapsed();
    // At 60 frames a second a frame lasts 16.7 ms. The install time is only printed, never
    // checked.
    qInfo("50.000 articoli: installazione e prima ricerca %lld ms; elenco di 10.000 valori aperto in %lld ms "
          "(%.2f fotogrammi da 16,7 ms); due salti nella griglia %lld ms",
          loadMs, popupMs, popupMs / 16.7, scrollMs);
    QVERIFY2(popupMs < 300, qPrintable(QString::number(popupMs)));
    QVERIFY2(scrollMs < 300, qPrintable(QString::number(scrollMs)));
}

// A second "Lettura" lets the first catalogue go before it reads the new one, so that
// its peak holds one catalogue, not two: when the new workbook's read begins (its line
// in the log), the catalogue on screen holds nothing any more.
void TestLettura::reloadHoldsOneCatalogueAtATime()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("catalogo.xlsx"));
    // The sample tool must exit with 0 after writing a 20,000-row workbook.
    QCOMPARE(QProcess::execute(QStringLiteral(QUINDORA_BIN_DIR "/quindora-make-sample"),
                               {QStringLiteral("--rows"), QStringLiteral("20000"), QStringLiteral("--out"), file}),
             0);
    const QString rules = QStringLiteral(QUINDORA_BIN_DIR "/Config.xlsx");
    TfrmMain w;
    w.show();
    load(w, file, rules);
    const size_t held = w.catalogue().SGDB.bytes();
    // Holding more than 1 MiB gives the 1% check below something to measure.
    QVERIFY2(held > (size_t(1) << 20), qPrintable(QString::number(held)));
    QList<size_t> atReadStart;
    const QAbstractItemModel *memo = ui::find<QListWidget>(w, "Memo")->model();
    // Every line added to the log is checked. The line that starts the catalogue's read records
    // how many bytes the grid holds at that moment.
    const QMetaObject::Connection watch = connect(
        memo, &QAbstractItemModel::rowsInserted, &w, [&](const QModelIndex &, int first, int last) {
            for (int r = first; r <= last; ++r)
                if (memo->index(r, 0).data().toString().contains(QStringLiteral("Lettura file: ") + file))
                    atReadStart << w.catalogue().SGDB.bytes();
        });
    // The same file is loaded again while the watch is connected.
    load(w, file, rules);
    // The connection is cut while the locals captured by the lambda are still alive.
    disconnect(watch);
    // The rules line names another file, so exactly one line matches.
    QCOMPARE(atReadStart.size(), 1);
    // At that moment the grid holds under 1% of what it held before.
    QVERIFY2(atReadStart.first() < held / 100, qPrintable(QString::number(atReadStart.first())));
    // The new catalogue takes what the first took, no more.
    QVERIFY2(w.catalogue().SGDB.bytes() <= held + held / 10, qPrintable(QString::number(w.catalogue().SGDB.bytes())));
    QVERIFY(m_boxes.isEmpty());
}

// A whole "Lettura" of a large catalogue against reading the same workbook alone,
// in paired runs. Opt-in: QUINDORA_BIG_SAMPLE names the workbook
// (quindora-make-sample --rows 200000 --out FILE).
void TestLettura::bigSampleAgainstReadingAlone()
{
    const QString big = qEnvironmentVariable("QUINDORA_BIG_SAMPLE");
    if (big.isEmpty() || !QFileInfo::exists(big))
        QSKIP("QUINDORA_BIG_SAMPLE names no workbook");
    const QString rules = QStringLiteral(QUINDORA_BIN_DIR "/Config.xlsx");
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, false);
    std::vector<double> ratios;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        {
            // The store read alone is freed at the end of its block, before the time is taken. Its
            // memory is therefore given back before the full Lettura starts.
            ColumnStore alone;
            SilentReporter quiet;
            QVERIFY(LeggiTabellaXLS(big, QString(), alone, QStringLiteral("Lettura file"), false, quiet));
        }
        const double readMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        load(w, big, rules);
        const double letturaMs = double(t.nsecsElapsed()) / 1e6;
        // 200,000 articles plus the title row.
        QCOMPARE(w.catalogue().SG.rowCount() - 1, 200000);
        // Scrolling the whole grid and back stays quick.
        QElapsedTimer s;
        s.start();
        ui::find<QTableView>(w, "SG")->scrollToBottom();
        QCoreApplication::processEvents();
        ui::find<QTableView>(w, "SG")->scrollToTop();
        QCoreApplication::processEvents();
        const qint64 scrollMs = s.elapsed();
        // One whole refresh as "Ripristina" runs it, value boxes included.
        s.restart();
        testwin::searchController(w).RestoreGrid();
        testwin::searchController(w).Aggiorna();
        const qint64 refreshMs = s.elapsed();
        // Each run's ratio is the full Lettura's time over the time of reading the file alone.
        ratios.push_back(letturaMs / readMs);
        qInfo("giro %d: Lettura %.0f ms / sola lettura del file %.0f ms = %.2f; scorrimento in fondo e ritorno "
              "%lld ms; una ricerca completa %lld ms (%.2f della lettura del file)",
              run + 1, letturaMs, readMs, letturaMs / readMs, scrollMs, refreshMs, refreshMs / readMs);
    }
    // With three runs sorted, ratios[1] is the median, so a single slow run does not decide the
    // result.
    std::sort(ratios.begin(), ratios.end());
    // The goal is 1.5 on a quiet machine; only a load that clearly stalls fails here.
    qInfo("lettura/sola lettura = %.2f (obiettivo 1,5)", ratios[1]);
    QVERIFY2(ratios[1] <= 3, qPrintable(QString::number(ratios[1])));
}

QTEST_MAIN(TestLettura)
#include "tst_lettura.moc"
