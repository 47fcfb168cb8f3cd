// The configuration panel's commands, driven through the real main window: its
// keys, menu items and panel buttons. File dialogs are answered through the
// FileDialogs seam; message boxes through msg::setHook.
#include "support/mainwindow.h"
#include "support/scripteddialogs.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/core/applicaregole.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/ui/loadsequence.h"
#include "settings/core/configfile.h"
#include "settings/core/folders.h"
#include "settings/ui/configcommands.h"
#include "settings/ui/configpanel.h"
#include "settings/ui/radiogroup.h"
#include "widgets/caption.h"
#include "widgets/messageboxes.h"
#include "widgets/messagelog.h"
#include "widgets/shellopen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QListView>
#include <QScopeGuard>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// One message box as the hook received it. m_boxes keeps them in the order they were raised.
struct Box
{
    msg::Kind kind;
    QString text;
};

// A missing or unreadable file gives an empty array, so the comparison that follows fails instead
// of the helper aborting.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes shorter contents fully replace a longer file. A failed open records a test
// failure but only returns from this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// QTest calls init before each test slot and cleanup after it. Every test therefore gets a fresh
// window, a fresh temporary folder and fresh hooks.
class TestConfigCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void ctrlWShowsAndHidesThePanel();
    void createRulesFromTheMenu();
    void saveNamedOverExistingFile_data();
    void saveNamedOverExistingFile();
    void saveNamedThenLoadNamedAfterRestart();
    void loadNamedWithNewNameCreatesDefaults();
    void saveErrorShowsErrorBox_data();
    void saveErrorShowsErrorBox();
    void failedSaveKeepsThePreviousFile();
    void defaultCommandsFromPanelButtons();
    void browse_data();
    void browse();
    void browseStartsInTheFieldsFolder_data();
    void browseStartsInTheFieldsFolder();
    void browseShowsWorkbooksInQtDialog_data();
    void browseShowsWorkbooksInQtDialog();
    void changedPathReadByNextLettura();
    void viewOpensOnlyExistingFiles_data();
    void viewOpensOnlyExistingFiles();

private:
    void makeWindow();
    ConfigPanel *panel() { return &testwin::configPanel(*m_w); }
    QString status() { return m_w->log().status(); }

    // Held by pointer so that makeWindow can destroy the window and build a new one, as a restart
    // would.
    std::unique_ptr<TfrmMain> m_w;
    // A control of the window, by its name.
    template <typename T = QWidget>
    T *ctl(const char *name) const { return ui::find<T>(*m_w, name); }

    // Scripted dialog answers are taken in order, and each request is recorded in seen. m_opened
    // collects the files the shell hook was asked to open. m_confirmAnswer is what every
    // Confirmation box replies.
    ScriptedDialogs m_dialogs;
    QStringList m_opened;
    QList<Box> m_boxes;
    bool m_confirmAnswer = false;
    std::unique_ptr<QTemporaryDir> m_tmp;
};

// The hooks are installed before the window is built, so nothing reaches a real message box or the
// real shell, even during construction.
void TestConfigCommands::init()
{
    m_boxes.clear();
    m_opened.clear();
    m_dialogs = ScriptedDialogs();
    m_confirmAnswer = false;
    // Records the local path instead of opening it, so the view tests can check which file would
    // have been opened.
    shell::setHook([this](const QUrl &target) { m_opened << target.toLocalFile(); });
    msg::setHook([this](msg::Kind kind, const QString &text) {
        m_boxes << Box{kind, text};
        // Every box other than a Confirmation answers true. A Confirmation answers whatever the
        // test set in m_confirmAnswer.
        return kind != msg::Kind::Confirmation || m_confirmAnswer;
    });
    // A new folder per test keeps files from one test out of the next.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    makeWindow();
}

// File ▸ "Crea il file delle regole...": offered beside the catalogue named in the
// panel, written where the user says, read back by the rules sheet's own code, and
// the log says where.
void TestConfigCommands::createRulesFromTheMenu()
{
    // The fixture is copied into the temporary folder because the proposed rules name comes from
    // the catalogue path. "Listino.xlsx" gives "Listino regole.xlsx" in the same folder.
    const QString catalogue = m_tmp->filePath(QStringLiteral("Listino.xlsx"));
    QVERIFY(QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/catalogue/catalogue_without_rules.xlsx"), catalogue));
    panel()->FilenameEdit1->setText(catalogue);
    const QString chosen = m_tmp->filePath(QStringLiteral("mie regole.xlsx"));
    m_dialogs.answers << chosen;
    QVERIFY(ctl<QAction>("mnuCreaRegole")->isEnabled());
    ctl<QAction>("mnuCreaRegole")->trigger();

    QCOMPARE(m_dialogs.seen.size(), 1);
    const FileDialogRequest &d = m_dialogs.seen.first();
    QCOMPARE(d.mode, FileDialogRequest::Mode::Save);
    QCOMPARE(d.title, QStringLiteral("Crea il file delle regole"));
    QCOMPARE(d.filters, QStringList{QStringLiteral("File Excel (*.xlsx)")});
    QCOMPARE(d.directory + d.fileName, m_tmp->filePath(QStringLiteral("Listino regole.xlsx")));

    // The catalogue is read into read and the new rules file into cat.SGConf. The rules are then
    // applied, so the checks below show what the written rules do to that catalogue.
    Catalogue cat;
    SilentReporter quiet;
    ColumnStore read;
    QVERIFY(LeggiTabellaXLS(catalogue, QString(), read, "Prova", false, quiet));
    QVERIFY(LeggiTabellaXLS(chosen, QString(), cat.SGConf, "Prova", false, quiet));
    ApplicaRegole(cat, read);
    QCOMPARE(read.cell(4, 0), QStringLiteral("+Potenza"));
    QCOMPARE(cat.MediaDir, m_tmp->path());
    // The last line of the log must end with the message and the path the user chose.
    auto *memo = ctl<QListWidget>("Memo");
    QVERIFY(memo->count() > 0);
    QVERIFY2(memo->item(memo->count() - 1)->text().endsWith(QStringLiteral("File delle regole creato: ") + chosen),
             qPrintable(memo->item(memo->count() - 1)->text()));
    QVERIFY(m_boxes.isEmpty());
}

// The old window is destroyed before the new one is built, so a restarted window sees only what
// earlier steps wrote to disk. The dialogs are redirected before show, and boxes raised at
// start-up are cleared so they do not count.
void TestConfigCommands::makeWindow()
{
    m_w.reset();
    m_w = std::make_unique<TfrmMain>();
    QVERIFY(&testwin::configCommands(*m_w));
    testwin::configCommands(*m_w).setFileDialogs(&m_dialogs);
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    m_boxes.clear();
}

// The window is destroyed before the hooks are cleared, so boxes raised while it closes still
// reach the lambdas. Removing the default file in the real roaming folder lets the next window
// start by writing the defaults again.
void TestConfigCommands::cleanup()
{
    m_w.reset();
    msg::setHook({});
    shell::setHook({});
    QFile::remove(folders::defaultConfigFile(folders::roamingDir(folders::appDataDir())));
}

void TestConfigCommands::ctrlWShowsAndHidesThePanel()
{
    // The shortcut only fires in the active window, so activation is waited for before the key is
    // sent.
    QApplication::setActiveWindow(m_w.get());
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    QVERIFY(panel()->isHidden());
    QVERIFY(ctl<QAction>("mnuConfig")->isEnabled());
    QVERIFY(!ctl<QAction>("mnuConfig")->isChecked());

    QTest::keyClick(m_w.get(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(panel()->isVisible());
    QVERIFY(ctl<QAction>("mnuConfig")->isChecked());
    // Centred in the window's width.
    QCOMPARE(panel()->GBDirectory->x(), (panel()->width() - panel()->GBDirectory->width()) / 2);
    // In a narrow window the panel scrolls sideways rather than cutting off its left part.
    m_w->resize(m_w->minimumSize());
    // The layout follows the resize through the event loop, so this check is retried until it
    // holds.
    QTRY_VERIFY(panel()->width() < panel()->GBDirectory->width());
    // Once the panel is narrower than the group box, centring would give a negative x, and the box
    // sits at 0 instead.
    QCOMPARE(panel()->GBDirectory->x(), 0);

    QTest::keyClick(m_w.get(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(panel()->isHidden());
    QVERIFY(!ctl<QAction>("mnuConfig")->isChecked());

    // "Chiudi" runs the same toggle.
    ctl<QAction>("mnuConfig")->trigger();
    QVERIFY(panel()->isVisible());
    // The panel's close button must uncheck the menu item too, keeping both in step.
    QTest::mouseClick(panel()->btnChiudiVisualizzazione, Qt::LeftButton);
    QVERIFY(panel()->isHidden());
    QVERIFY(!ctl<QAction>("mnuConfig")->isChecked());
}

void TestConfigCommands::saveNamedOverExistingFile_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("No leaves the file") << false;
    QTest::newRow("Yes replaces it") << true;
}

// The file exists before the save, so the confirmation box must come up. With No, both the file
// and the status line stay as they were. With Yes, the file is rewritten.
void TestConfigCommands::saveNamedOverExistingFile()
{
    QFETCH(bool, answer);
    const QString name = m_tmp->filePath(QStringLiteral("negozio.cfg"));
    const QByteArray before = "a file the user cares about\r\n";
    writeFile(name, before);
    panel()->FilenameEdit1->setText(QStringLiteral("/cataloghi/Listino 2027.xlsx"));
    const QString statusBefore = status();

    m_confirmAnswer = answer;
    m_dialogs.answers << name;
    ctl<QAction>("mnuSalvaConfigurazioneConNome")->trigger();

    QCOMPARE(m_dialogs.seen.size(), 1);
    const FileDialogRequest &d = m_dialogs.seen.first();
    QCOMPARE(d.mode, FileDialogRequest::Mode::Save);
    QCOMPARE(d.title, QStringLiteral("Salvataggio configurazioni"));
    QCOMPARE(d.filters, QStringList{QStringLiteral("Configurazioni (*.cfg)")});
    QCOMPARE(d.defaultSuffix, QStringLiteral("cfg"));

    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().kind, msg::Kind::Confirmation);
    QCOMPARE(m_boxes.first().text,
             QStringLiteral("Attenzione: Il file [negozio.cfg] è già esistente.\n\r\n\rLo sostituisco?"));

    const QByteArray after = readAll(name);
    if (!answer) {
        QCOMPARE(after, before);
        QCOMPARE(status(), statusBefore);
        return;
    }
    // A full save writes config::FileLines lines, each ending in CRLF, with the catalogue path on
    // the first line.
    QCOMPARE(after.count("\r\n"), config::FileLines);
    QVERIFY(after.startsWith("/cataloghi/Listino 2027.xlsx\r\n"));
    QCOMPARE(status(), QStringLiteral("La configurazione è stata salvata."));
}

// What a new user does: change the catalogue and the display mode, save under a
// name (no question for a new file), start again, load it.
void TestConfigCommands::saveNamedThenLoadNamedAfterRestart()
{
    const QString name = m_tmp->filePath(QStringLiteral("vetrina"));
    panel()->FilenameEdit1->setText(QStringLiteral("/srv/cataloghi/Vetrina.xls"));
    panel()->rgVisualizzazione->setItemIndex(1);
    m_dialogs.answers << name + QStringLiteral(".cfg"); // the dialog adds the default suffix
    QTest::mouseClick(panel()->btnSalvaConNome, Qt::LeftButton);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(QFile::exists(name + QStringLiteral(".cfg")));

    // The new window starts from the defaults, Affiancato and "Example.xlsx". This shows that the
    // named save left the default file alone.
    makeWindow();
    QCOMPARE(m_w->settings().DisplayMode, int(Affiancato));
    QCOMPARE(panel()->FilenameEdit1->text(), QStringLiteral("Example.xlsx"));
    m_dialogs.answers << name + QStringLiteral(".cfg");
    ctl<QAction>("mnuCaricaConfigurazioneConNome")->trigger();
    QCOMPARE(panel()->FilenameEdit1->text(), QStringLiteral("/srv/cataloghi/Vetrina.xls"));
    QCOMPARE(panel()->rgVisualizzazione->itemIndex(), 1);
    // Display-mode item 1 corresponds to Sovrapposto in the settings.
    QCOMPARE(m_w->settings().DisplayMode, int(Sovrapposto));
    QCOMPARE(status(), QStringLiteral("La configurazione è stata caricata."));
    QVERIFY(m_boxes.isEmpty());
}

// The chosen name does not exist yet. The load writes the defaults there and loads them,
// discarding the edits made to the panel just before.
void TestConfigCommands::loadNamedWithNewNameCreatesDefaults()
{
    const QString name = m_tmp->filePath(QStringLiteral("nuovo.cfg"));
    panel()->FilenameEdit2->setText(QStringLiteral("Regole vecchie.xlsx"));
    panel()->Sovrapposta[0]->setText(QStringLiteral("77"));
    m_dialogs.answers << name;
    QTest::mouseClick(panel()->btnCaricaConNome, Qt::LeftButton);

    QCOMPARE(m_dialogs.seen.size(), 1);
    const FileDialogRequest &d = m_dialogs.seen.first();
    QCOMPARE(d.mode, FileDialogRequest::Mode::Open);
    QCOMPARE(d.title, QStringLiteral("Caricamento configurazioni"));
    QCOMPARE(d.filters, QStringList{QStringLiteral("Configurazioni (*.cfg)")});
    QCOMPARE(d.defaultSuffix, QStringLiteral("cfg"));
    // With nothing chosen yet, the dialog proposes "converter" in the config folder of the roaming
    // directory.
    QCOMPARE(d.fileName, QStringLiteral("converter"));
    QCOMPARE(d.directory, folders::configDir(m_w->settings().RoamingDir));

    QCOMPARE(readAll(name), config::encodeDefault());
    QCOMPARE(panel()->texts(), ConfigPanelTexts());
    QCOMPARE(status(), QStringLiteral("La configurazione è stata caricata."));

    // The next dialog starts where the last choice was made.
    ctl<QAction>("mnuCaricaConfigurazioneConNome")->trigger();
    QCOMPARE(m_dialogs.seen.size(), 2);
    QCOMPARE(m_dialogs.seen.last().directory, m_tmp->path() + QLatin1Char('/'));
}

// Each row is the object name of a panel button, which the test finds with findChild.
void TestConfigCommands::saveErrorShowsErrorBox_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Salva con nome...") << "btnSalvaConNome";
    QTest::newRow("Salva") << "btnSalva";
    // A new name makes the loader write the defaults there first.
    QTest::newRow("Carica con nome..., new name") << "btnCaricaConNome";
}

// Tests run as root, where permissions stop no write: a folder that is really a
// regular file makes the write fail for everyone.
void TestConfigCommands::saveErrorShowsErrorBox()
{
    // Both "con nome" rows get the blocked path from the dialog. For btnSalva, the roaming folder
    // is pointed at the blocker, so the default file's path runs through a regular file.
    QFETCH(QString, command);
    const bool named = command != QStringLiteral("btnSalva");
    const QString blocker = m_tmp->filePath(QStringLiteral("non-una-cartella"));
    writeFile(blocker, "x");
    const QString name = blocker + QStringLiteral("/salvata.cfg");
    // A known status is set first, so the check below can show the failure left it untouched.
    const QString statusBefore = QStringLiteral("Articoli totali: -");
    m_w->log().setStatus(statusBefore);
    panel()->FilenameEdit1->setText(QStringLiteral("/srv/Listino.xlsx"));
    panel()->Affiancata[0]->setText(QStringLiteral("77"));
    const ConfigPanelTexts edited = panel()->texts();

    if (named)
        m_dialogs.answers << name;
    else
        m_w->settings().RoamingDir = blocker;
    QTest::mouseClick(panel()->findChild<QPushButton *>(command), Qt::LeftButton);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().kind, msg::Kind::Error);
    const QString target = named ? name : testwin::defaultConfigFile(*m_w);
    QVERIFY2(m_boxes.first().text.startsWith(QStringLiteral("Impossibile scrivere il file [") + target
                                             + QStringLiteral("]: ")),
             qPrintable(m_boxes.first().text));
    QVERIFY(m_boxes.first().text.size() > target.size() + 32); // the system's reason follows
    QCOMPARE(status(), statusBefore);
    // The blocker still holds "x", so nothing replaced or changed it.
    QCOMPARE(readAll(blocker), QByteArray("x"));
    // A failed save keeps the user's edits; a load whose defaults could not be
    // written leaves the defaults in every field, as the load would have, and says so.
    const bool load = command == QStringLiteral("btnCaricaConNome");
    QCOMPARE(panel()->texts(), load ? ConfigPanelTexts() : edited);
    QCOMPARE(m_boxes.first().text.endsWith(QStringLiteral("\nIl programma usa la configurazione di default.")), load);
}

// A save that fails half way (here: a file-size limit, as a full disk would) must
// not leave the user with a cut or emptied configuration.
void TestConfigCommands::failedSaveKeepsThePreviousFile()
{
    // The old file is 60 bytes and the limit is 100, below the size of a full configuration. The
    // new write therefore stops part way.
    const QString name = m_tmp->filePath(QStringLiteral("negozio.cfg"));
    const QByteArray before = config::encodeDefault().left(60);
    writeFile(name, before);
    m_confirmAnswer = true;
    m_dialogs.answers << name;

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100;
    // By default SIGXFSZ would end the process. With it ignored, the oversized write fails with an
    // error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QTest::mouseClick(panel()->btnSalvaConNome, Qt::LeftButton);
    // The limit and handler are restored right after the click, before any check can return early
    // and leave them in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(m_boxes.size(), 2); // the overwrite question, then the error
    QCOMPARE(m_boxes.last().kind, msg::Kind::Error);
    QVERIFY2(!m_boxes.last().text.endsWith(QStringLiteral("Unknown error")), qPrintable(m_boxes.last().text));
    QCOMPARE(readAll(name), before);
    // Only the original file is left in the folder, so no partial or side file remains.
    QCOMPARE(QDir(m_tmp->path()).entryList(QDir::Files), QStringList{QStringLiteral("negozio.cfg")});
}

void TestConfigCommands::defaultCommandsFromPanelButtons()
{
    const QString defaultFile = testwin::defaultConfigFile(*m_w);
    QCOMPARE(readAll(defaultFile), config::encodeDefault()); // written at start
    ctl<QAction>("mnuConfig")->trigger();

    panel()->FilenameEdit1->setText(QStringLiteral("Nuovo.xlsx"));
    // Five columns are saved and then loaded back over nine, so NumColumn must read 5. After the
    // defaults are restored it reads 3.
    panel()->EditNumeroColonne->setText(QStringLiteral("5"));
    QTest::mouseClick(panel()->btnSalva, Qt::LeftButton);
    QVERIFY(m_boxes.isEmpty()); // no question for the default file
    QVERIFY(readAll(defaultFile).startsWith("Nuovo.xlsx\r\n"));
    QCOMPARE(status(), QStringLiteral("La configurazione è stata salvata."));

    panel()->FilenameEdit1->setText(QStringLiteral("Altro.xlsx"));
    panel()->EditNumeroColonne->setText(QStringLiteral("9"));
    m_w->log().setStatus(QString());
    QTest::mouseClick(panel()->btnCarica, Qt::LeftButton);
    QCOMPARE(panel()->FilenameEdit1->text(), QStringLiteral("Nuovo.xlsx"));
    QCOMPARE(m_w->settings().NumColumn, 5);
    QCOMPARE(status(), QStringLiteral("La configurazione è stata caricata."));

    // A missing default file is written with the defaults and loaded.
    QVERIFY(QFile::remove(defaultFile));
    QTest::mouseClick(panel()->btnCarica, Qt::LeftButton);
    QCOMPARE(readAll(defaultFile), config::encodeDefault());
    QCOMPARE(panel()->FilenameEdit1->text(), QStringLiteral("Example.xlsx"));
    QCOMPARE(m_w->settings().NumColumn, 3);

    // Ctrl+S saves the default configuration from anywhere in the window.
    QApplication::setActiveWindow(m_w.get());
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    panel()->FilenameEdit1->setFocus();
    panel()->FilenameEdit1->setText(QStringLiteral("Da tastiera.xlsx"));
    // Ctrl+S is sent to a text field, not the window. It must still save to the default file, with
    // no dialog and no box.
    QTest::keyClick(panel()->FilenameEdit1, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(readAll(defaultFile).startsWith("Da tastiera.xlsx\r\n"));
    QVERIFY(m_dialogs.seen.isEmpty());
    QVERIFY(m_boxes.isEmpty());
}

// which 1 selects the catalogue field and button; which 2 selects the rules field and button.
void TestConfigCommands::browse_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("catalogue cancelled") << 1 << false;
    QTest::newRow("catalogue confirmed") << 1 << true;
    QTest::newRow("rules cancelled") << 2 << false;
    QTest::newRow("rules confirmed") << 2 << true;
}

void TestConfigCommands::browse()
{
    QFETCH(int, which);
    QFETCH(bool, confirmed);
    QLineEdit *field = which == 1 ? panel()->FilenameEdit1 : panel()->FilenameEdit2;
    QPushButton *sfoglia = which == 1 ? panel()->btnSfogliaCatalogo : panel()->btnSfogliaRegole;
    ctl<QAction>("mnuConfig")->trigger();

    const QString before = m_tmp->filePath(QStringLiteral("vecchi/Catalogo.xlsx"));
    QVERIFY(QDir(m_tmp->path()).mkdir(QStringLiteral("vecchi")));
    field->setText(before);
    const QString chosen = m_tmp->filePath(QStringLiteral("nuovi/Listino.xls"));
    // An empty answer stands for Cancel, which must leave the field as it was.
    m_dialogs.answers << (confirmed ? std::optional<QString>(chosen) : std::nullopt);
    QTest::mouseClick(sfoglia, Qt::LeftButton);

    QCOMPARE(m_dialogs.seen.size(), 1);
    const FileDialogRequest &d = m_dialogs.seen.first();
    QCOMPARE(d.mode, FileDialogRequest::Mode::Open);
    QCOMPARE(d.title, which == 1 ? QStringLiteral("File database") : QStringLiteral("Regole"));
    QCOMPARE(d.filters,
             (QStringList{QStringLiteral("File ASCII (*.txt *.csv)"), QStringLiteral("File Excel (*.xls *.xlsx *.ods)"),
                          QStringLiteral("File Excel (*.xlsx)")}));
    // Filter index 1 is the second entry in the list, the workbook filter.
    QCOMPARE(d.selectedFilter, 1); // workbooks, not text files
    QCOMPARE(d.defaultSuffix, QStringLiteral("txt"));
    // The dialog starts in the folder of the path typed in the field, with a trailing slash, and
    // proposes its file name. This holds even though the file itself does not exist.
    QCOMPARE(d.directory, m_tmp->filePath(QStringLiteral("vecchi/")));
    QCOMPARE(d.fileName, QStringLiteral("Catalogo.xlsx"));
    QCOMPARE(field->text(), confirmed ? chosen : before);

    // A bare name starts in the program folder, where the load looks for it too.
    field->setText(QStringLiteral("Example.xlsx"));
    // No answer is queued for this click, and the field keeps its text.
    QTest::mouseClick(sfoglia, Qt::LeftButton);
    QCOMPARE(m_dialogs.seen.last().directory, m_w->catalogue().WorkDir + QLatin1Char('/'));
    QCOMPARE(field->text(), QStringLiteral("Example.xlsx"));
}

void TestConfigCommands::browseStartsInTheFieldsFolder_data()
{
    // "@" stands for the test's folder, "~" for the program folder, "#" for the
    // folder of the workbook chosen before.
    QTest::addColumn<bool>("chosenBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start");
    QTest::newRow("absolute path") << true << "@/cataloghi/Listino.xlsx" << "@/cataloghi/";
    QTest::newRow("file missing, folder there") << false << "@/cataloghi/manca.xlsx" << "@/cataloghi/";
    QTest::newRow("bare name") << true << "Example.xlsx" << "~/";
    QTest::newRow("relative path into a missing folder") << true << "vecchi/Example.xlsx" << "#";
    QTest::newRow("missing folder") << true << "@/sparita/Listino.xlsx" << "#";
    QTest::newRow("missing folder, nothing chosen yet") << false << "@/sparita/Listino.xlsx" << "~/";
    QTest::newRow("empty field") << true << "" << "#";
    QTest::newRow("a folder's path") << false << "@/cataloghi/" << "@/cataloghi/";
}

// When chosenBefore is set, a rules file is picked in scelti/ first. The rows then show that the
// catalogue button falls back to that folder when the typed one cannot be used.
void TestConfigCommands::browseStartsInTheFieldsFolder()
{
    QFETCH(bool, chosenBefore);
    QFETCH(QString, typed);
    QFETCH(QString, start);
    QVERIFY(QDir(m_tmp->path()).mkpath(QStringLiteral("cataloghi")));
    QVERIFY(QDir(m_tmp->path()).mkpath(QStringLiteral("scelti")));
    const auto expand = [this](QString s) {
        return s.replace(QLatin1Char('@'), m_tmp->path())
            .replace(QLatin1Char('~'), m_w->catalogue().WorkDir)
            .replace(QLatin1Char('#'), m_tmp->filePath(QStringLiteral("scelti/")));
    };
    if (chosenBefore) {
        m_dialogs.answers << m_tmp->filePath(QStringLiteral("scelti/Regole.xlsx"));
        QTest::mouseClick(panel()->btnSfogliaRegole, Qt::LeftButton);
    }
    // In "empty field", expand("") stays empty, so the field is cleared.
    panel()->FilenameEdit1->setText(expand(typed));
    QTest::mouseClick(panel()->btnSfogliaCatalogo, Qt::LeftButton);
    QCOMPARE(m_dialogs.seen.last().directory, expand(start));
    QCOMPARE(m_dialogs.seen.last().selectedFilter, 1);
    // No answer was queued for the catalogue dialog, so the field keeps what was typed.
    QCOMPARE(panel()->FilenameEdit1->text(), expand(typed)); // cancelled
}

void TestConfigCommands::browseShowsWorkbooksInQtDialog_data()
{
    QTest::addColumn<QString>("folder"); // "@" stands for the test's folder, "~" for the program folder
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("a catalogue folder") << "@" << "@/Listino.xlsx"
                                        << QStringList{"listino 2019.xls", "Listino.xlsx", "VECCHIO.XLS", "calc.ods"}
                                        << QStringList{"note.txt", "foto.jpg", "listino.csv"};
    QTest::newRow("a bare name, from the program folder")
        << "~" << "tst-sfoglia.xlsx" << QStringList{"tst-sfoglia.xls", "tst-sfoglia.xlsx"}
        << QStringList{"tst-sfoglia.txt"};
}

// "Sfoglia" through Qt's own dialog, as the user sees it: it opens in the field's
// folder on the Excel entry, with both kinds of workbook listed and no other file.
void TestConfigCommands::browseShowsWorkbooksInQtDialog()
{
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    const auto expand = [this](QString s) {
        return s.replace(QLatin1Char('@'), m_tmp->path()).replace(QLatin1Char('~'), m_w->catalogue().WorkDir);
    };
    const QDir dir(expand(folder));
    for (const QString &name : shown + hidden)
        writeFile(dir.filePath(name), "x");
    // The files are removed on every exit, failures included. The second row writes them into the
    // program folder, which outlives the test.
    const auto removeFiles = qScopeGuard([&] {
        for (const QString &name : shown + hidden)
            QFile::remove(dir.filePath(name));
    });
    testwin::configCommands(*m_w).setFileDialogs(nullptr);
    ctl<QAction>("mnuConfig")->trigger();
    panel()->FilenameEdit1->setText(expand(typed));

    QString seenFilter;
    QString seenFolder;
    QStringList seenFiles;
    // The zero timer fires inside the modal dialog's own event loop, which the click below starts
    // and blocks in.
    QTimer::singleShot(0, this, [&] {
        QFileDialog *dialog = nullptr;
        // Waits until the dialog has become the active modal widget.
        QTRY_VERIFY((dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())));
        // The guard rejects the dialog on every exit, including a failed check that returns early.
        // Without it the click would never return.
        const auto close = qScopeGuard([dialog] { dialog->reject(); });
        seenFilter = dialog->selectedNameFilter();
        seenFolder = dialog->directory().absolutePath();
        // "listView" is the file list inside Qt's own dialog. Its model fills asynchronously, so
        // the wait below lasts until every expected name appears.
        auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        const auto listed = [&] {
            QStringList names;
            for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
                names << list->model()->index(r, 0, list->rootIndex()).data().toString();
            return names;
        };
        QTRY_VERIFY(std::all_of(shown.begin(), shown.end(), [&](const QString &n) { return listed().contains(n); }));
        seenFiles = listed();
    });
    QTest::mouseClick(panel()->btnSfogliaCatalogo, Qt::LeftButton);

    QCOMPARE(seenFilter, QStringLiteral("File Excel (*.xls *.xlsx *.ods)"));
    QCOMPARE(seenFolder, dir.absolutePath());
    for (const QString &name : shown)
        QVERIFY2(seenFiles.contains(name), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!seenFiles.contains(name), qPrintable(name));
    QCOMPARE(panel()->FilenameEdit1->text(), expand(typed));
}

// The paths in the panel are read at each "Lettura" as they stand, saved or not.
void TestConfigCommands::changedPathReadByNextLettura()
{
    const QString fixtures = QStringLiteral(QUINDORA_FIXTURES "/search/");
    const QString defaultFile = testwin::defaultConfigFile(*m_w);
    const QByteArray savedBefore = readAll(defaultFile);
    // Counts the loaded signals, one for each completed "Lettura".
    QSignalSpy loaded(&testwin::loadSequence(*m_w), &LoadSequence::loaded);
    ctl<QAction>("mnuConfig")->trigger();

    // The two answers are used in order: the first by the catalogue button, the second by the
    // rules button.
    m_dialogs.answers << fixtures + QStringLiteral("colori.xlsx") << fixtures + QStringLiteral("colori_regole.xlsx");
    QTest::mouseClick(panel()->btnSfogliaCatalogo, Qt::LeftButton);
    QTest::mouseClick(panel()->btnSfogliaRegole, Qt::LeftButton);
    // sbLoad runs the load with whatever paths the panel holds at that moment.
    QTest::mouseClick(ctl<QToolButton>("sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(m_w->catalogue().SG.colCount(), 7);
    QCOMPARE(ctl<QLabel>("StatusPanel0")->text(), QStringLiteral("Articoli totali: 6"));

    m_dialogs.answers << fixtures + QStringLiteral("due_colonne.xlsx")
                      << fixtures + QStringLiteral("regole_estranee.xlsx");
    QTest::mouseClick(panel()->btnSfogliaCatalogo, Qt::LeftButton);
    QTest::mouseClick(panel()->btnSfogliaRegole, Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(m_w->catalogue().SG.colCount(), 2);
    // The title carries the catalogue path from the second load, confirming that the latest browse
    // was the one used.
    QCOMPARE(m_w->windowTitle(),
             ProgramCaption + QStringLiteral(" - ") + fixtures + QStringLiteral("due_colonne.xlsx"));
    QCOMPARE(readAll(defaultFile), savedBefore); // nothing was saved on the way
    QVERIFY(m_boxes.isEmpty());
}

void TestConfigCommands::viewOpensOnlyExistingFiles_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("typed"); // "@" stands for the test's folder, "~" for the program folder
    QTest::addColumn<QString>("opened");
    QTest::newRow("existing") << 1 << "@/Catalogo.xlsx" << "@/Catalogo.xlsx";
    QTest::newRow("rules existing") << 2 << "@/Regole.xlsx" << "@/Regole.xlsx";
    QTest::newRow("relative, from the program folder") << 1 << "tst-view-relativo.xlsx"
                                                       << "~/tst-view-relativo.xlsx";
    QTest::newRow("missing") << 1 << "@/manca.xlsx" << "";
    QTest::newRow("a folder") << 2 << "@" << "";
    QTest::newRow("empty") << 1 << "" << "";
}

// Small stub files are written so that existing paths can be told apart from missing ones. The
// relative file is removed right after the click so it does not stay in the program folder.
void TestConfigCommands::viewOpensOnlyExistingFiles()
{
    QFETCH(int, which);
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    const auto expand = [this](QString s) {
        return s.replace(QLatin1Char('@'), m_tmp->path()).replace(QLatin1Char('~'), m_w->catalogue().WorkDir);
    };
    for (const char *f : {"Catalogo.xlsx", "Regole.xlsx"})
        writeFile(m_tmp->filePath(QString::fromLatin1(f)), "PK");
    const QString relative = m_w->catalogue().WorkDir + QStringLiteral("/tst-view-relativo.xlsx");
    writeFile(relative, "PK");

    ctl<QAction>("mnuConfig")->trigger();
    (which == 1 ? panel()->FilenameEdit1 : panel()->FilenameEdit2)->setText(expand(typed));
    QTest::mouseClick(which == 1 ? panel()->btnApriCatalogo : panel()->btnApriRegole, Qt::LeftButton);
    QFile::remove(relative);

    // An empty expected value means the shell hook must never have been called.
    QCOMPARE(m_opened, opened.isEmpty() ? QStringList() : QStringList{expand(opened)});
    QVERIFY(m_boxes.isEmpty());
}

// Widgets and dialogs are shown, so a full application object is needed.
QTEST_MAIN(TestConfigCommands)
#include "tst_configcommands.moc"
