// Opening a catalogue straight from a file, in the real window: File ▸ "Apri catalogo..."
// (its dialog answered through the FileDialogs seam), a file dropped on the window, the
// catalogues read last (kept in the per-user folder across a restart) and the option
// that reads the catalogue at start. Every test has a per-user folder of its own, and
// the workbooks are copies in a folder of the test, since a catalogue without rules
// gets a rules workbook written beside it.
#include "support/mainwindow.h"
#include "support/scripteddialogs.h"

#include "app/ui/startcommands.h"
#include "util/core/filenames.h"
#include "help/ui/tfrmsplash.h"
#include "settings/core/usersettings.h"
#include "widgets/messageboxes.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Box
{
    msg::Kind kind;
    QString text;
};

QString lastLogLine(const TfrmMain &w)
{
    const auto *memo = ui::find<QListWidget>(w, "Memo");
    return memo->count() ? memo->item(memo->count() - 1)->text() : QString();
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// The entries of File ▸ the catalogues read last, as the menu holds them: "text|tip",
// with "|disabilitato" after an entry that cannot be chosen.
QStringList recentEntries(const TfrmMain &w)
{
    QStringList out;
    for (const QAction *a : ui::find<QMenu>(w, "mnuFile")->actions())
        if (a->objectName().startsWith(QLatin1String("mnuCatalogoRecente")))
            out << a->text() + QLatin1Char('|') + a->toolTip()
                    + (a->isEnabled() ? QString() : QStringLiteral("|disabilitato"));
    return out;
}

// When the start-up splash closes.
class SplashWatch : public QObject
{
public:
    bool shown = false;
    bool closed = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *splash = qobject_cast<TfrmSplash *>(o);
        if (!splash || e->type() != QEvent::Show || shown)
            return false;
        shown = true;
        connect(splash, &QDialog::finished, this, [this] { closed = true; });
        return false;
    }
};

} // namespace

class TestOpenCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void openFromTheMenu_data();
    void openFromTheMenu();
    void drop_data();
    void drop();
    void recentCataloguesAcrossARestart();
    void recentCatalogueGoneSinceTheMenuOpened();
    void nameNotUtf8DroppedAndReopened();
    void readAtStart_data();
    void readAtStart();
    void readAtStartWaitsForTheSplash();
    void openingWhileReadingIsRefused();

private:
    // A new window on the test's per-user folder, shown, its dialogs answered here.
    TfrmMain &newWindow();
    // A copy of fixture `fixture` (under the fixtures folder) named `name` in the test's folder.
    QString copy(const QString &fixture, const QString &name);
    QString catalogue(const QString &name) { return copy(QStringLiteral("search/colori.xlsx"), name); }
    // Runs `act` and waits until the "Lettura" it starts has run to its end.
    bool readsAfter(const std::function<void()> &act);
    void pressCtrlO();
    void send(QEvent::Type type, const QList<QUrl> &urls, bool *accepted = nullptr);
    // A drag that comes in and is dropped, as from the file manager.
    void dragAndDrop(const QList<QUrl> &urls)
    {
        send(QEvent::DragEnter, urls);
        send(QEvent::Drop, urls);
    }
    QAction *action(const char *name) { return ui::find<QAction>(*m_w, name); }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TfrmMain> m_w;
    ScriptedDialogs m_dialogs;
    QList<Box> m_boxes;
};

void TestOpenCatalogue::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_tmp->isValid());
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
    m_dialogs = ScriptedDialogs();
    m_boxes.clear();
    msg::setHook([this](msg::Kind kind, const QString &text) {
        m_boxes << Box{kind, text};
        return false;
    });
}

void TestOpenCatalogue::cleanup()
{
    m_w.reset();
    msg::setHook(nullptr);
}

TfrmMain &TestOpenCatalogue::newWindow()
{
    m_w.reset();
    m_w = std::make_unique<TfrmMain>();
    testwin::configCommands(*m_w).setFileDialogs(&m_dialogs);
    m_w->show();
    if (!QTest::qWaitForWindowExposed(m_w.get()))
        qWarning("window not exposed");
    return *m_w;
}

QString TestOpenCatalogue::copy(const QString &fixture, const QString &name)
{
    const QString path = m_tmp->filePath(name);
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/") + fixture, path))
        qWarning("cannot copy %s", qPrintable(fixture));
    return path;
}

bool TestOpenCatalogue::readsAfter(const std::function<void()> &act)
{
    QSignalSpy loaded(&testwin::loadSequence(*m_w), &LoadSequence::loaded);
    act();
    return loaded.count() > 0 || loaded.wait(10000);
}

void TestOpenCatalogue::pressCtrlO()
{
    QApplication::setActiveWindow(m_w.get());
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    QTest::keyClick(m_w.get(), Qt::Key_O, Qt::ControlModifier);
}

void TestOpenCatalogue::send(QEvent::Type type, const QList<QUrl> &urls, bool *accepted)
{
    QMimeData data;
    if (urls.isEmpty())
        data.setText(QStringLiteral("Listino prezzi"));
    else
        data.setUrls(urls);
    const QPoint at = m_w->rect().center();
    if (type == QEvent::DragEnter) {
        QDragEnterEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        e.ignore();
        QApplication::sendEvent(m_w.get(), &e);
        if (accepted)
            *accepted = e.isAccepted();
        return;
    }
    if (type == QEvent::DragLeave) {
        QDragLeaveEvent e;
        QApplication::sendEvent(m_w.get(), &e);
        return;
    }
    QDropEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    e.ignore();
    QApplication::sendEvent(m_w.get(), &e);
    if (accepted)
        *accepted = e.isAccepted();
}

// Every kind of file "Lettura" reads: the one chosen becomes the catalogue and is read
// at once; the dialog opens in the current catalogue's folder with the workbooks shown;
// the rules stay as configured. A cancel changes nothing.
void TestOpenCatalogue::openFromTheMenu_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("name");
    QTest::newRow("xlsx") << "search/colori.xlsx" << "Listino.xlsx";
    QTest::newRow("ods") << "ods/active_sheet.ods" << "Listino.ods";
    QTest::newRow("csv") << "csv/texts_semicolon_utf8.csv" << "Listino.csv";
    QTest::newRow("txt") << "csv/texts_all_quoted_lf.txt" << "Listino.txt";
    QTest::newRow("cancel") << QString() << QString();
}

void TestOpenCatalogue::openFromTheMenu()
{
    QFETCH(QString, fixture);
    QFETCH(QString, name);
    QDir(m_tmp->path()).mkdir(QStringLiteral("attuale"));
    const QString current = copy(QStringLiteral("search/colori.xlsx"), QStringLiteral("attuale/Vecchio.xlsx"));
    TfrmMain &w = newWindow();
    ConfigPanel &panel = testwin::configPanel(w);
    panel.FilenameEdit1->setText(current);
    panel.FilenameEdit2->setText(QStringLiteral("Regole configurate.xlsx"));
    const QString chosen = fixture.isEmpty() ? QString() : copy(fixture, name);
    if (!chosen.isEmpty())
        m_dialogs.answers << chosen;
    else
        m_dialogs.answers << std::nullopt;

    QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);
    QVERIFY(action("mnuApriCatalogo")->isEnabled());
    pressCtrlO();
    QCOMPARE(m_dialogs.seen.size(), 1);
    const FileDialogRequest &d = m_dialogs.seen.first();
    QCOMPARE(d.mode, FileDialogRequest::Mode::Open);
    QCOMPARE(d.title, QStringLiteral("Apri catalogo"));
    QCOMPARE(d.filters.value(d.selectedFilter), QStringLiteral("File Excel (*.xls *.xlsx *.ods)"));
    QVERIFY2(d.filters.contains(QStringLiteral("File ASCII (*.txt *.csv)")), qPrintable(d.filters.join(u';')));
    QCOMPARE(QDir(d.directory).absolutePath(), m_tmp->filePath(QStringLiteral("attuale")));

    if (chosen.isEmpty()) {
        QTest::qWait(100);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(panel.FilenameEdit1->text(), current);
        return;
    }
    QVERIFY(loaded.count() > 0 || loaded.wait(10000));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(panel.FilenameEdit1->text(), native(chosen));
    QCOMPARE(panel.FilenameEdit2->text(), QStringLiteral("Regole configurate.xlsx"));
    QVERIFY(w.catalogue().SGDB.rowCount() > 1);
    QVERIFY(w.windowTitle().endsWith(native(chosen)));
    QVERIFY(m_boxes.isEmpty());
}

// One local file of a kind "Lettura" reads is let in and read; anything else is refused
// as it enters (no drop follows), the reason on the status bar for a while.
void TestOpenCatalogue::drop_data()
{
    QTest::addColumn<QStringList>("names"); // in the test's folder; a name with "://" is an address
    QTest::addColumn<QString>("refusal");   // empty: let in
    QTest::newRow("one workbook") << QStringList{"Listino.xlsx"} << QString();
    QTest::newRow("upper-case suffix") << QStringList{"LISTINO.XLSX"} << QString();
    QTest::newRow("two workbooks") << QStringList{"Listino.xlsx", "Altro.xlsx"}
                                   << "Trascinare un solo catalogo alla volta.";
    QTest::newRow("a web address") << QStringList{"https://example.com/Listino.xlsx"}
                                   << "Il catalogo deve essere un file di questo computer: "
                                      "[https://example.com/Listino.xlsx].";
    QTest::newRow("a format not read") << QStringList{"Listino.pdf"}
                                       << "Il file [Listino.pdf] non è un catalogo che il programma sa leggere "
                                          "(file .xls, .xlsx, .ods, .csv o .txt).";
    QTest::newRow("a folder") << QStringList{"Cartella.xlsx/"} << "Il file [Cartella.xlsx] non è un file leggibile.";
    QTest::newRow("text, no file") << QStringList{} << "Si può aprire solo un file di catalogo.";
}

void TestOpenCatalogue::drop()
{
    QFETCH(QStringList, names);
    QFETCH(QString, refusal);
    QList<QUrl> urls;
    for (const QString &n : names) {
        if (n.contains(QLatin1String("://"))) {
            urls << QUrl(n);
        } else if (n.endsWith(QLatin1Char('/'))) {
            QDir(m_tmp->path()).mkdir(n.chopped(1));
            urls << QUrl::fromLocalFile(m_tmp->filePath(n.chopped(1)));
        } else {
            urls << QUrl::fromLocalFile(catalogue(n));
        }
    }
    TfrmMain &w = newWindow();
    QVERIFY(w.acceptDrops());
    const QString before = testwin::configPanel(w).FilenameEdit1->text();
    QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);

    bool entered = false;
    send(QEvent::DragEnter, urls, &entered);
    QCOMPARE(entered, refusal.isEmpty());
    bool dropped = false;
    if (!refusal.isEmpty()) {
        QCOMPARE(w.statusBar()->currentMessage(), refusal);
        send(QEvent::Drop, urls, &dropped);
        QVERIFY(!dropped);
        QTest::qWait(100);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(testwin::configPanel(w).FilenameEdit1->text(), before);
        return;
    }
    // Taken back before the drop: nothing said any longer, nothing read.
    QCOMPARE(w.statusBar()->currentMessage(), "Apri il catalogo " + native(urls.first().toLocalFile()));
    send(QEvent::DragLeave, urls);
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
    QTest::qWait(50);
    QCOMPARE(loaded.count(), 0);
    send(QEvent::DragEnter, urls, &entered);
    send(QEvent::Drop, urls, &dropped);
    QVERIFY(dropped);
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
    QVERIFY(loaded.wait(10000));
    QCOMPARE(testwin::configPanel(w).FilenameEdit1->text(), native(urls.first().toLocalFile()));
    QVERIFY(w.catalogue().SGDB.rowCount() > 1);
}

// Every way of reading puts the catalogue first, once; five at most; a read that fails
// does not enter. A new window on the same per-user folder shows them, a file gone
// disabled, with the last one read in the configuration panel, and an entry reads its file.
void TestOpenCatalogue::recentCataloguesAcrossARestart()
{
    TfrmMain *w = &newWindow();
    QStringList files;
    for (int i = 1; i <= 6; ++i)
        files << catalogue(QStringLiteral("Listino %1.xlsx").arg(i));
    const QString ampersand = catalogue(QStringLiteral("Rossi & Figli.xlsx"));
    QFile broken(m_tmp->filePath(QStringLiteral("Rotto.xlsx")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("non è un foglio di calcolo");
    broken.close();

    // Menu, drop, the "Lettura" button, the command line.
    m_dialogs.answers << files[0] << files[3] << files[4];
    QVERIFY(readsAfter([&] { pressCtrlO(); }));
    QVERIFY(readsAfter([&] { dragAndDrop({QUrl::fromLocalFile(files[1])}); }));
    QVERIFY(readsAfter([&] {
        testwin::configPanel(*w).FilenameEdit1->setText(files[2]);
        QTest::mouseClick(ui::find<QToolButton>(*w, "sbLoad"), Qt::LeftButton);
    }));
    QVERIFY(readsAfter([&] { pressCtrlO(); }));
    QVERIFY(readsAfter([&] { pressCtrlO(); }));
    QVERIFY(readsAfter([&] { startcommands::openAtStart(*w, files[5]); }));
    QVERIFY(readsAfter([&] { w->openCatalogue(ampersand); }));
    QVERIFY(readsAfter([&] { w->openCatalogue(files[3]); })); // again: moves up, not twice
    QVERIFY(readsAfter([&] { w->openCatalogue(broken.fileName()); }));
    const QStringList expected{files[3], ampersand, files[5], files[4], files[2]};
    QCOMPARE(UserSettings(w->settings().RoamingDir).recentCatalogues(), expected);
    m_boxes.clear(); // what the broken file raised

    QVERIFY(QFile::remove(files[5]));
    w = &newWindow();
    QCOMPARE(recentEntries(*w),
             (QStringList{"&1 Listino 4.xlsx|" + native(files[3]), "&2 Rossi && Figli.xlsx|" + native(ampersand),
                          "&3 Listino 6.xlsx|" + native(files[5]) + "|disabilitato",
                          "&4 Listino 5.xlsx|" + native(files[4]), "&5 Listino 3.xlsx|" + native(files[2])}));
    QCOMPARE(action("mnuCatalogoRecente1")->statusTip(), native(files[3]));
    // Shown in the panel, and in the session's settings: not written to the configuration.
    QCOMPARE(testwin::configPanel(*w).FilenameEdit1->text(), native(files[3]));
    QCOMPARE(w->settings().CatalogueWorkbook, native(files[3]));

    QVERIFY(readsAfter([&] { action("mnuCatalogoRecente5")->trigger(); }));
    QCOMPARE(testwin::configPanel(*w).FilenameEdit1->text(), native(files[2]));
    QCOMPARE(recentEntries(*w).first(), "&1 Listino 3.xlsx|" + native(files[2]));
    QVERIFY(m_boxes.isEmpty());
}

// A file that went away after the menu showed it enabled: said in a box, taken off the list.
void TestOpenCatalogue::recentCatalogueGoneSinceTheMenuOpened()
{
    const QString kept = catalogue(QStringLiteral("Resta.xlsx"));
    const QString gone = catalogue(QStringLiteral("Sparito.xlsx"));
    UserSettings(folders::roamingDir(folders::appDataDir())).setRecentCatalogues({gone, kept});
    TfrmMain &w = newWindow();
    QVERIFY(action("mnuCatalogoRecente1")->isEnabled());
    QVERIFY(QFile::remove(gone));
    QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);
    action("mnuCatalogoRecente1")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text,
             "Il catalogo [" + native(gone) + "] non esiste più: è stato tolto dall'elenco.");
    QCOMPARE(recentEntries(w), QStringList{"&1 Resta.xlsx|" + native(kept)});
    QCOMPARE(UserSettings(folders::roamingDir(folders::appDataDir())).recentCatalogues(), QStringList{kept});
}

// A catalogue whose name is Latin-1 (copied from an old disk), dropped from the file
// manager: read, listed among the last ones, and read again from there.
void TestOpenCatalogue::nameNotUtf8DroppedAndReopened()
{
    TfrmMain &w = newWindow();
    const QByteArray path = QFile::encodeName(m_tmp->path()) + "/listino citt\xe0.csv";
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray content = "Codice;Nome\nA1;uno\nA2;due\n";
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    ::close(fd);

    QVERIFY(readsAfter([&] { dragAndDrop({QUrl::fromEncoded("file://" + path.toPercentEncoding("/"))}); }));
    QVERIFY2(lastLogLine(w).contains("terminata"), qPrintable(lastLogLine(w)));
    const QString file = util::fileNameFromBytes(path);
    QCOMPARE(UserSettings(w.settings().RoamingDir).recentCatalogues().value(0), file);

    newWindow();
    QVERIFY(action("mnuCatalogoRecente1")->isEnabled());
    QVERIFY(readsAfter([&] { action("mnuCatalogoRecente1")->trigger(); }));
    QVERIFY(m_boxes.isEmpty());
}

// "Leggi il catalogo all'avvio", set from the menu of one window, reads the catalogue in
// the next one once at start; a catalogue on the command line is read once either way.
void TestOpenCatalogue::readAtStart_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<int>("reads");
    QTest::newRow("option off") << false << false << 0;
    QTest::newRow("option on") << true << false << 1;
    QTest::newRow("command line") << false << true << 1;
    QTest::newRow("option on and command line") << true << true << 1;
}

void TestOpenCatalogue::readAtStart()
{
    QFETCH(bool, option);
    QFETCH(bool, commandLine);
    QFETCH(int, reads);
    const QString last = catalogue(QStringLiteral("Ultimo.xlsx"));
    const QString named = catalogue(QStringLiteral("Dalla riga di comando.xlsx"));
    newWindow();
    QVERIFY(!action("mnuLeggiAllAvvio")->isChecked());
    QVERIFY(readsAfter([&] { m_w->openCatalogue(last); }));
    if (option)
        action("mnuLeggiAllAvvio")->trigger();
    QCOMPARE(UserSettings(folders::roamingDir(folders::appDataDir())).leggiCatalogoAllAvvio(), option);

    m_w.reset();
    m_w = std::make_unique<TfrmMain>();
    QCOMPARE(action("mnuLeggiAllAvvio")->isChecked(), option);
    QSignalSpy started(&testwin::loadSequence(*m_w), &LoadSequence::catalogueReleasing);
    QSignalSpy loaded(&testwin::loadSequence(*m_w), &LoadSequence::loaded);
    if (commandLine)
        startcommands::openAtStart(*m_w, named);
    m_w->show();
    if (reads)
        QVERIFY(loaded.wait(10000));
    QTest::qWait(300);
    QCOMPARE(started.count(), reads);
    QCOMPARE(testwin::configPanel(*m_w).FilenameEdit1->text(), native(commandLine ? named : last));
    if (reads)
        QVERIFY(m_w->catalogue().SGDB.rowCount() > 1);
}

// With the splash, as a user starts the program: "Lettura" waits until it has gone.
void TestOpenCatalogue::readAtStartWaitsForTheSplash()
{
    const QString last = catalogue(QStringLiteral("Ultimo.xlsx"));
    {
        UserSettings own(folders::roamingDir(folders::appDataDir()));
        own.setRecentCatalogues({last});
        own.setLeggiCatalogoAllAvvio(true);
    }
    TfrmMain::SplashOnFirstShow = true;
    const auto restore = qScopeGuard([] { TfrmMain::SplashOnFirstShow = false; });
    m_w = std::make_unique<TfrmMain>();
    // The quiet update check that follows the splash asks a port where nobody listens.
    HelpAddresses addresses = testwin::helpMenu(*m_w).addresses();
    addresses.ServizioAggiornamenti = QStringLiteral("http://127.0.0.1:9/quindora/aggiornamenti");
    testwin::helpMenu(*m_w).setAddresses(addresses);
    SplashWatch splash;
    qApp->installEventFilter(&splash);
    bool splashGoneAtRead = false;
    QSignalSpy started(&testwin::loadSequence(*m_w), &LoadSequence::catalogueReleasing);
    connect(&testwin::loadSequence(*m_w), &LoadSequence::catalogueReleasing, this,
            [&] { splashGoneAtRead = splash.closed; });
    QSignalSpy loaded(&testwin::loadSequence(*m_w), &LoadSequence::loaded);
    m_w->show();
    QVERIFY(loaded.wait(15000));
    qApp->removeEventFilter(&splash);
    QVERIFY(splash.shown);
    QVERIFY(splashGoneAtRead);
    QTest::qWait(300);
    QCOMPARE(started.count(), 1);
    QCOMPARE(testwin::configPanel(*m_w).FilenameEdit1->text(), native(last));
    QVERIFY(m_w->catalogue().SGDB.rowCount() > 1);
}

// While "Lettura" runs, no other catalogue comes in halfway: "Apri catalogo..." is
// disabled, a drag is refused as it enters; one that came in before the read started,
// dropped now, and any other way in (a recent entry) are said in the log. The read ends
// on its own file.
void TestOpenCatalogue::openingWhileReadingIsRefused()
{
    const QString first = catalogue(QStringLiteral("Primo.xlsx"));
    const QString second = catalogue(QStringLiteral("Secondo.xlsx"));
    const QList<QUrl> dragged{QUrl::fromLocalFile(second)};
    TfrmMain &w = newWindow();
    const QString busy = QStringLiteral("Lettura in corso: attendere la fine prima di aprire un altro catalogo.");
    bool earlyIn = false;
    send(QEvent::DragEnter, dragged, &earlyIn);
    QVERIFY(earlyIn);
    bool lateIn = true;
    QString status;
    QStringList logged;
    QSignalSpy started(&testwin::loadSequence(w), &LoadSequence::catalogueReleasing);
    bool menuOffered = true;
    connect(&testwin::loadSequence(w), &LoadSequence::workbookRead, this, [&] {
        menuOffered = action("mnuApriCatalogo")->isEnabled();
        send(QEvent::Drop, dragged);
        logged << lastLogLine(w);
        w.openCatalogue(second);
        logged << lastLogLine(w);
        send(QEvent::DragEnter, dragged, &lateIn);
        status = w.statusBar()->currentMessage();
    }, Qt::SingleShotConnection);
    QVERIFY(readsAfter([&] { w.openCatalogue(first); }));
    QTest::qWait(100);
    QCOMPARE(logged.size(), 2);
    for (const QString &line : logged)
        QVERIFY2(line.endsWith(busy), qPrintable(line));
    QVERIFY(!lateIn);
    QCOMPARE(status, busy);
    QVERIFY(!menuOffered);
    QVERIFY(action("mnuApriCatalogo")->isEnabled());
    QCOMPARE(started.count(), 1);
    QCOMPARE(testwin::configPanel(w).FilenameEdit1->text(), native(first));
    QCOMPARE(recentEntries(w), QStringList{"&1 Primo.xlsx|" + native(first)});
}

QTEST_MAIN(TestOpenCatalogue)
#include "tst_opencatalogue.moc"
