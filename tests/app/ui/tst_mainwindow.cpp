// The main window as a new user first sees it.
#include "support/mainwindow.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/ui/loadsequence.h"
#include "help/ui/helpmenu.h"
#include "search/ui/searchcontroller.h"
#include "settings/core/configfile.h"
#include "settings/core/folders.h"
#include "settings/ui/configpanel.h"
#include "settings/ui/radiogroup.h"
#include "widgets/messageboxes.h"
#include "widgets/messagelog.h"
#include "widgets/screenarea.h"
#include "widgets/screensplitter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

// Each test slot gets a fresh window built against its own empty configuration home, so every
// construction of TfrmMain is a first start unless the test writes a configuration file
// beforehand. Message boxes never appear on screen: the hook set in init records their texts and
// answers them with m_answer.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so no configuration written by one test is seen by the
    // next.
    void init();
    void cleanup();
    void firstStartCreatesFoldersAndDefaults();
    void captionsAndDisabledControls();
    void menuItemsAndShortcuts();
    void uscitaClosesTheWindow();
    void stackedConfigurationGivesStackedWorkingSet();
    void loadingAnotherConfigurationKeepsTheWorkingSet();
    void messageLog();
    void restoreDefaultsAsksFirst();
    void unwritableConfigurationFolder();

private:
    // Path of the default configuration file under the temporary home, built with the folders
    // helpers rather than spelled out, so the tests follow wherever those helpers place it.
    QString configFile() const;
    // Replaced in each init; reassigning the unique_ptr deletes the previous temporary folder and
    // its contents.
    std::unique_ptr<QTemporaryDir> m_home;
    // Texts of the boxes shown, in order; tests that expect no box check that it is empty.
    QStringList m_boxes;
    // Stands for the user's reply to a box. init does not reset it, so a test that depends on the
    // reply sets it itself.
    bool m_answer = false;
};

void TestMainWindow::init()
{
    // Created before the variable is set, so XDG_CONFIG_HOME names a folder that already exists.
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
    m_boxes.clear();
    // Each box is recorded whatever its kind, and the returned bool is taken as the answer to a
    // question box.
    msg::setHook([this](msg::Kind, const QString &text) {
        m_boxes << text;
        return m_answer;
    });
}

void TestMainWindow::cleanup()
{
    // Clears the hook after each test, since its lambda captures this test object.
    msg::setHook({});
}

QString TestMainWindow::configFile() const
{
    return folders::defaultConfigFile(folders::roamingDir(QDir::toNativeSeparators(m_home->path())));
}

// Only constructing the window is needed: the constructor writes the default file and loads it, so
// the file exists before any show.
void TestMainWindow::firstStartCreatesFoldersAndDefaults()
{
    QVERIFY(!QFile::exists(configFile()));
    TfrmMain w;
    QVERIFY(QFileInfo(configFile()).isFile());
    QFile f(configFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file's bytes must equal the encoded defaults exactly, not just decode to the same
    // values.
    QCOMPARE(f.readAll(), config::encodeDefault());
    QCOMPARE(w.settings().DisplayMode, int(Affiancato));
    QVERIFY(w.settings().TabletAspect);
    QCOMPARE(w.settings().NumColumn, 3);
    // The default working set is the side-by-side one: its third value, 5, is the one
    // btnRipristinaAffiancata restores later.
    QCOMPARE(w.settings().Working, (LayoutSet{10, 10, 5, 15, 25, 200}));
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(), QStringLiteral("La configurazione è stata caricata."));
    QCOMPARE(testwin::configPanel(w).FilenameEdit1->text(), QStringLiteral("Example.xlsx"));
    // MediaDir is WorkDir followed by "data" between separators, e.g. WorkDir "/w" gives
    // "/w/data/" on Linux.
    QCOMPARE(w.catalogue().MediaDir, w.catalogue().WorkDir + QDir::separator() + "data" + QDir::separator());
    // A clean first start shows no box.
    QVERIFY(m_boxes.isEmpty());
}

void TestMainWindow::captionsAndDisabledControls()
{
    // SplashOnFirstShow is static and shared by every window; the scope guard resets it even when
    // a QCOMPARE returns early from this test.
    TfrmMain::SplashOnFirstShow = true;
    auto restore = qScopeGuard([] { TfrmMain::SplashOnFirstShow = false; });
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Quindora 64 bit - Keltrosa - v2.0.0"));
    QCOMPARE(w.height(), Altezza);
    QCOMPARE(w.minimumSize(), QSize(1024, 728));

    // Expected caption, tool tip, geometry and enabled state of each tool button. Each button is
    // 48 wide: the gap from sbLoad to sbReload is 60 - 55 = 5, and the later gaps are 3.
    struct Button { QToolButton *b; const char *caption; const char *hint; QRect place; bool enabled; };
    const Button buttons[] = {
        {ui::find<QToolButton>(w, "sbLoad"), "Lettura", "Caricamento", QRect(7, 5, 48, 63), true},
        {ui::find<QToolButton>(w, "sbReload"), "Ripristina", "Ripristina tutti gli articoli", QRect(60, 5, 48, 63),
         false},
        {ui::find<QToolButton>(w, "sbConfronto"), "Confronto", "Visualizza il modulo di confronto",
         QRect(111, 5, 48, 63), false},
        {ui::find<QToolButton>(w, "sbFoto"), "Foto", "Visualizza le foto dei prodotti", QRect(162, 5, 48, 63), false},
    };
    for (const Button &b : buttons) {
        QCOMPARE(b.b->text(), QString::fromUtf8(b.caption));
        QCOMPARE(b.b->toolTip(), QString::fromUtf8(b.hint));
        QCOMPARE(b.b->geometry(), b.place);
        // Only sbLoad is enabled before a catalogue is loaded.
        QCOMPARE(b.b->isEnabled(), b.enabled);
    }
    // The first start's tablet aspect: the bar holds two rows a finger high.
    QVERIFY(w.settings().TabletAspect);
    QCOMPARE(ui::find<QWidget>(w, "ButtonsPanel")->height(), 92);
    QCOMPARE(ui::find<QLabel>(w, "ImageLogo")->geometry(),
             QRect(ui::find<QWidget>(w, "ButtonsPanel")->width() - 67, 0, 67, 74));
    QVERIFY(!ui::find<QWidget>(w, "MainPanel")->isVisible());
    QVERIFY(!testwin::configPanel(w).isVisible());
    QVERIFY(!ui::find<QPushButton>(w, "btnSblocca")->isVisible());
    QVERIFY(!ui::find<QToolButton>(w, "sbLeft")->isVisible() && !ui::find<QToolButton>(w, "sbRight")->isVisible()
            && !ui::find<QToolButton>(w, "sbRitornaFoto")->isVisible());
    // The grid stays disabled until a catalogue is loaded.
    QVERIFY(!ui::find<QTableView>(w, "SG")->isEnabled());
    // None of the code and producer search controls can be used before a catalogue is loaded; the
    // failing control's object name is printed.
    for (QWidget *q : std::initializer_list<QWidget *>{
             ui::find<QLabel>(w, "LabelCodice"), ui::find<QLineEdit>(w, "EditCodice"),
             ui::find<QRadioButton>(w, "RBCodiceIniziaPer"), ui::find<QRadioButton>(w, "RBCodiceContiene"),
             ui::find<QToolButton>(w, "sbCercaCodice"), ui::find<QLabel>(w, "LabelCodiceOriginale"),
             ui::find<QLineEdit>(w, "EditProduttore"), ui::find<QRadioButton>(w, "RBProduttoreIniziaPer"),
             ui::find<QRadioButton>(w, "RBProduttoreContiene"), ui::find<QToolButton>(w, "sbCercaProduttore")})
        QVERIFY2(!q->isEnabled(), qPrintable(q->objectName()));
    QCOMPARE(ui::find<QRadioButton>(w, "RBCodiceIniziaPer")->text(), QStringLiteral("Inizia per"));
    QCOMPARE(ui::find<QRadioButton>(w, "RBProduttoreContiene")->text(), QStringLiteral("Contiene"));
    // Both search groups start on "Inizia per".
    QVERIFY(ui::find<QRadioButton>(w, "RBCodiceIniziaPer")->isChecked()
            && ui::find<QRadioButton>(w, "RBProduttoreIniziaPer")->isChecked());

    QCOMPARE(ui::find<ScreenSplitter>(w, "ScreenSplitter")->gridHeight(), GridHeight);
    // At start the current and the remembered grid heights both equal GridHeight.
    QCOMPARE(ui::find<ScreenSplitter>(w, "ScreenSplitter")->rememberedGridHeight(), GridHeight);
    QCOMPARE(ui::find<QProgressBar>(w, "ProgressBar")->height(), 9);
    QCOMPARE(ui::find<QProgressBar>(w, "ProgressBar")->value(), 0);
    QCOMPARE(ui::find<QTabWidget>(w, "PGErrori")->height(), 80);
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel1")->text(), QStringLiteral("Articoli selezionati: -"));
    QCOMPARE(ui::find<QLabel>(w, "LabelWait")->text(), QStringLiteral("Elaborazione in corso..."));
    QVERIFY(ui::find<QLabel>(w, "LabelWait")->font().bold());
    // Active only because SplashOnFirstShow was set before the first show.
    QVERIFY(testwin::helpMenu(w).TimerShowSplash.isActive()); // the first show starts the splash timer
    QVERIFY(!testwin::searchController(w).deferredRefresh().isActive() && !testwin::loadSequence(w).running());
    // The search refresh waits 500 ms, and nothing is pending or loading right after the first
    // show.
    QCOMPARE(testwin::searchController(w).deferredRefresh().interval(), 500);
}

// The window is never shown; menus and actions exist as soon as it is constructed.
void TestMainWindow::menuItemsAndShortcuts()
{
    TfrmMain w;
    const QList<QAction *> menus = w.menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QStringLiteral("File"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Visualizza"));
    QCOMPARE(menus[2]->text(), QStringLiteral("Aiuti"));

    // Lists a menu's visible actions, with "-" for a separator and hidden actions skipped, so each
    // expected list matches what the user sees.
    auto texts = [](const QMenu *m) {
        QStringList t;
        for (const QAction *a : m->actions())
            if (a->isVisible())
                t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    };
    QCOMPARE(texts(ui::find<QMenu>(w, "mnuFile")),
             (QStringList{"Apri catalogo...", "Pannello di configurazione", "Configurazioni",
                          "Crea il file delle regole...", "Esporta articoli selezionati...", "-", "Stampa...", "Salva PDF...", "-",
                          "Mostra il numero di articoli", "Leggi il catalogo all'avvio", "-",
                          "Uscita dal programma"}));
    QCOMPARE(texts(ui::find<QMenu>(w, "mnuVisualizza")),
             (QStringList{"Schermo intero", "-", "Avvia a schermo intero", "Ripristina dopo N minuti senza uso"}));
    QCOMPARE(ui::find<QAction>(w, "mnuSchermoIntero")->shortcut(), QKeySequence(Qt::Key_F11));
    QCOMPARE(texts(ui::find<QMenu>(w, "mnuRipristinaDopo")),
             (QStringList{"Mai", "2 minuti", "5 minuti", "10 minuti", "15 minuti", "30 minuti"}));
    // Entry 0 is "Mai", the checked choice by default.
    QVERIFY(ui::find<QAction>(w, "mnuRipristinaDopo0")->isChecked()); // off by default
    QCOMPARE(texts(ui::find<QMenu>(w, "mnuConfigurazioni")),
             (QStringList{"Carica la configurazione di default", "Salva la configurazione di default", "-",
                          "Carica una configurazione con nome...", "Salva la configurazione con nome..."}));
    QCOMPARE(texts(ui::find<QMenu>(w, "mnuAiuti")),
             (QStringList{"Manuale del programma", "-", "Controllo aggiornamenti", "-",
                          "Visita il sito Internet di Quindora",
                          "Visita il sito Internet di Morvane Sistemi Informatici",
                          "Visita il sito Internet di Lintravo", "-", "Informazioni su Morvane Quindora"}));
    QCOMPARE(ui::find<QAction>(w, "mnuApriCatalogo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(ui::find<QAction>(w, "mnuConfig")->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    QCOMPARE(ui::find<QAction>(w, "mnuSalvaDefault")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(ui::find<QAction>(w, "mnuUscita")->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
    QCOMPARE(ui::find<QAction>(w, "mnuStampa")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(ui::find<QAction>(w, "mnuManuale")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    QCOMPARE(ui::find<QAction>(w, "mnuAbout")->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
    QVERIFY(ui::find<QAction>(w, "mnuUscita")->isEnabled());
}

void TestMainWindow::uscitaClosesTheWindow()
{
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Triggering the action as the menu would; afterwards the window must be hidden.
    ui::find<QAction>(w, "mnuUscita")->trigger();
    QVERIFY(!w.isVisible());
}

// The configuration file is written before the window starts, so the start reads it instead of
// creating defaults.
void TestMainWindow::stackedConfigurationGivesStackedWorkingSet()
{
    ConfigPanelTexts t;
    // Index 1 of the display group selects the stacked mode.
    t.rgVisualizzazione = 1;
    t.Sovrapposta = {"11", "12", "13", "14", "44", "190"};
    // The folder does not exist yet because no window has run a first start here.
    QDir().mkpath(QFileInfo(configFile()).path());
    QFile f(configFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(config::encode(t));
    f.close();

    TfrmMain w;
    QCOMPARE(w.settings().DisplayMode, int(Sovrapposto));
    // The working set is taken from the stacked texts at start: "11" to "190" become {11, 12, 13,
    // 14, 44, 190}.
    QCOMPARE(w.settings().Working, (LayoutSet{11, 12, 13, 14, 44, 190}));
    QCOMPARE(testwin::configPanel(w).rgVisualizzazione->itemIndex(), 1);
}

void TestMainWindow::loadingAnotherConfigurationKeepsTheWorkingSet()
{
    // Started with defaults, so Working holds the side-by-side set before the load below.
    TfrmMain w;
    ConfigPanelTexts t;
    t.rgVisualizzazione = 1;
    const QString other = m_home->filePath("other.cfg");
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(config::encode(t));
    f.close();
    // A load at run time changes DisplayMode but leaves Working unchanged.
    testwin::configPanel(w).CaricaConfigurazione(other);
    QCOMPARE(w.settings().DisplayMode, int(Sovrapposto));
    QCOMPARE(w.settings().Working, (LayoutSet{10, 10, 5, 15, 25, 200})); // until the next start

    // A configuration path that does not exist is created with the defaults and loaded.
    const QString fresh = m_home->filePath("nuova.cfg");
    // The missing file is created with the defaults and loaded, which brings the mode back to
    // Affiancato.
    testwin::configPanel(w).CaricaConfigurazione(fresh);
    QVERIFY(QFile::exists(fresh));
    QCOMPARE(w.settings().DisplayMode, int(Affiancato));
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(), QStringLiteral("La configurazione è stata caricata."));

    // A broken one stops with the status text and no box.
    QFile broken(m_home->filePath("rotta.cfg"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Four CRLF lines, too few and unparsable as a configuration.
    broken.write("a\r\nb\r\nc\r\nd\r\n");
    broken.close();
    testwin::configPanel(w).CaricaConfigurazione(broken.fileName());
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(),
             QStringLiteral("Problemi nel caricamento della configurazione."));
    // Loading stops with the status text, but the first line, "a", has already reached the
    // file-name field.
    QCOMPARE(testwin::configPanel(w).FilenameEdit1->text(), QStringLiteral("a"));
    QVERIFY(m_boxes.isEmpty());
}

// MessaggioStart shows its text with " in corso..." in the status panel. MessaggioEnd joins the
// start and end texts into one time-stamped line in the Memo list and in the panel.
void TestMainWindow::messageLog()
{
    TfrmMain w;
    MessageLog &log = w.log();
    log.MessaggioStart(QStringLiteral("Lettura file: /c/a>b.xlsx"));
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(), QStringLiteral("Lettura file: /c/a>b.xlsx in corso..."));
    log.MessaggioEnd(QStringLiteral("terminata. Letti nr. 245 record"));
    QCOMPARE(ui::find<QListWidget>(w, "Memo")->count(), 1);
    const QString line = ui::find<QListWidget>(w, "Memo")->item(0)->text();
    // The line is a two-two-four digit date, a time, " > " and then the joined texts.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d > "
                                               "Lettura file: /c/a>b\\.xlsx terminata\\. Letti nr\\. 245 record$"))
                 .match(line).hasMatch(),
             qPrintable(line));
    // The panel starts after the separator's ">", so a ">" of the message stays.
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(),
             QStringLiteral("Lettura file: /c/a>b.xlsx terminata. Letti nr. 245 record"));
    // The list selects the line just added.
    QCOMPARE(ui::find<QListWidget>(w, "Memo")->currentRow(), 0);

    // Messaggio adds a line on its own, without a start.
    log.Messaggio(QStringLiteral("Il file [x] non esiste."));
    QCOMPARE(ui::find<QListWidget>(w, "Memo")->count(), 2);
    QVERIFY(ui::find<QListWidget>(w, "Memo")->item(1)->text().endsWith(QStringLiteral(" > Il file [x] non esiste.")));

    // With counts 0 and 0 both panels show numbers, replacing the "-" shown at start.
    log.AggiornaStatusBar(0, 0);
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(), QStringLiteral("Articoli totali: 0"));
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 0"));
}

void TestMainWindow::restoreDefaultsAsksFirst()
{
    TfrmMain w;
    ConfigPanel *p = &testwin::configPanel(w);
    for (QLineEdit *e : p->Sovrapposta)
        e->setText(QStringLiteral("1"));
    // With the reply "no", the box is shown once and the stacked fields keep "1".
    m_answer = false;
    p->btnRipristinaSovrapposta->click();
    QCOMPARE(m_boxes, QStringList{"Attenzione: Procedo con il ripristino dei valori di default?"});
    QCOMPARE(p->Sovrapposta[0]->text(), QStringLiteral("1"));
    m_answer = true;
    p->btnRipristinaSovrapposta->click();
    QStringList now;
    for (QLineEdit *e : p->Sovrapposta)
        now << e->text();
    // With "yes", the stacked defaults are written into the fields: 10, 10, 10, 15, 42, 180.
    QCOMPARE(now, (QStringList{"10", "10", "10", "15", "42", "180"}));
    QCOMPARE(w.settings().TwinSovrapposto.yStep, 42); // the settings wait for a save and load
    // m_answer is still true here, so the side-by-side reset goes ahead without its box being
    // checked.
    p->btnRipristinaAffiancata->click();
    QCOMPARE(p->Affiancata[2]->text(), QStringLiteral("5"));
}

void TestMainWindow::unwritableConfigurationFolder()
{
    // The configuration home is a plain file: no folder can be made there.
    QFile blocker(m_home->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Overrides the folder set by init for this test only; the next init sets it again.
    qputenv("XDG_CONFIG_HOME", blocker.fileName().toUtf8());
    TfrmMain w;
    // Exactly one box must name both the folder and the configuration file.
    QCOMPARE(m_boxes.size(), 1); // the folder and the file it could not hold, said once
    QVERIFY(m_boxes.first().startsWith(QStringLiteral("Errore di sistema: Impossibile creare la cartella [")));
    QVERIFY(m_boxes.last().contains(QStringLiteral("Quindora.cfg")));
    // The window still starts, with the default working set.
    QCOMPARE(w.settings().Working, (LayoutSet{10, 10, 5, 15, 25, 200}));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
