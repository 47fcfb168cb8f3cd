// The Help menu of the real main window: the manual, the web links, the about box
// from the menu, Ctrl+H and the logo, and the start-up splash with the quiet check.
#include "support/mainwindow.h"
#include "widgets/messageboxes.h"
#include "app/ui/tfrmmain.h"
#include "help/ui/helpmenu.h"
#include "widgets/shellopen.h"
#include "help/ui/tfrmsplash.h"
#include "servicefixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

namespace {
// Returns addresses different from the defaults, so each test can tell which field a menu item or
// the about box used.
HelpAddresses custom()
{
    HelpAddresses a;
    a.SitoProduttore = QStringLiteral("https://produttore.example.org/");
    a.SitoProdotto = QStringLiteral("https://prodotto.example.org/quindora");
    a.SitoLintravo = QStringLiteral("https://lintravo.example.org/");
    return a;
}

// Runs `inspect` on the modal about window once it is up, then closes it the way `close` says.
struct AboutProbe
{
    // Set once the timer finds a TfrmSplash as the active modal widget; the other fields hold data
    // only then.
    bool seen = false;
    // True when the dialog is in about mode: ShowSplash off, web label visible, a close button
    // present and the auto-close timer idle.
    bool normalMode = false;
    QString web;
    QStringList texts;
    // Pixels between the right edge of cPrg1 and the left edge of lblPlatform; -1 means it was
    // never measured.
    int platformGap = -1;
    QString title;
};
// Notes when the splash appears and closes, and tries to close it as a user would.
class SplashWatch : public QObject
{
public:
    // Milliseconds since the epoch, with 0 meaning not yet seen; a non-zero shown also keeps the
    // filter from handling a second Show.
    qint64 shown = 0, hidden = 0;
    bool splashMode = false;
    bool survivedEscape = false;

    // Installed on the whole application, so it sees every object's events. It acts only on the
    // first Show of a TfrmSplash and returns false each time, so no event is swallowed.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *splash = qobject_cast<TfrmSplash *>(o);
        if (!splash || e->type() != QEvent::Show || shown)
            return false;
        shown = QDateTime::currentMSecsSinceEpoch();
        // Splash mode is the reverse of about mode: no visible web label, no close button, and the
        // auto-close timer already running.
        splashMode = splash->ShowSplash && !splash->LabelWeb->isVisibleTo(splash)
            && !splash->windowFlags().testFlag(Qt::WindowCloseButtonHint) && splash->TimerCloseSplash.isActive();
        connect(splash, &QDialog::finished, this, [this] { hidden = QDateTime::currentMSecsSinceEpoch(); });
        // After 200 ms it tries Escape, reject() and close() in turn. survivedEscape records
        // whether the splash is still visible afterwards, which the test requires, so the splash
        // ends only through its own timer.
        QTimer::singleShot(200, splash, [this, splash] {
            QTest::keyClick(splash, Qt::Key_Escape);
            splash->reject();
            splash->close();
            survivedEscape = splash->isVisible();
        });
        return false;
    }
};
} // namespace

// Drives the real main window's Help menu with shell opening and message boxes hooked, so nothing
// is launched and no box blocks. Each test then inspects the URLs and texts that were captured.
class TestHelpMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void menuItems();
    void linksOpenTheirAddresses_data();
    void linksOpenTheirAddresses();
    void onlyWebAddressesAreOpened();
    void manualPathWithBlanks();
    void aboutBox_data();
    void aboutBox();
    void splashThenQuietCheck();

private:
    // Created for every test function by init and deleted by cleanup.
    TfrmMain *frm = nullptr;
    QList<QUrl> opened;
    // Texts the msg hook received; the hook answers false to each.
    QStringList boxes;
};

void TestHelpMenu::init()
{
    opened.clear();
    boxes.clear();
    shell::setHook([this](const QUrl &u) { opened << u; });
    msg::setHook([this](msg::Kind, const QString &t) {
        boxes << t;
        return false;
    });
    // The window is built only after both hooks are in place. Its splash is switched off so most
    // tests start without the timed splash, and the custom addresses replace whatever it loaded.
    frm = new TfrmMain;
    testwin::helpMenu(*frm).ShowSplash = false;
    testwin::helpMenu(*frm).setAddresses(custom());
}

void TestHelpMenu::cleanup()
{
    delete frm;
    // Hooks are cleared after the window is deleted, so lambdas capturing this are not left
    // installed past the test.
    shell::setHook({});
    msg::setHook({});
}

void TestHelpMenu::menuItems()
{
    QStringList items;
    // Lists each action of mnuAiuti as text|shortcut, with - for separators, and every one must be
    // enabled.
    for (QAction *a : ui::find<QMenu>(*frm, "mnuAiuti")->actions()) {
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('|') + a->shortcut().toString());
        QVERIFY(a->isEnabled());
    }
    QCOMPARE(items,
             QStringList({"Manuale del programma|Ctrl+D", "-", "Controllo aggiornamenti|", "-",
                          "Visita il sito Internet di Quindora|",
                          "Visita il sito Internet di Morvane Sistemi Informatici|",
                          "Visita il sito Internet di Lintravo|", "-", "Informazioni su Morvane Quindora|Ctrl+H"}));
}

void TestHelpMenu::linksOpenTheirAddresses_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("address");
    QTest::newRow("Quindora") << "mnuQuindora" << "https://prodotto.example.org/quindora";
    QTest::newRow("Morvane") << "mnuMorvane" << "https://produttore.example.org/";
    QTest::newRow("Lintravo") << "mnuLintravo" << "https://lintravo.example.org/";
}

void TestHelpMenu::linksOpenTheirAddresses()
{
    QFETCH(QString, action);
    QFETCH(QString, address);
    // Triggering the action directly must open exactly its own address, once, with no box.
    frm->findChild<QAction *>(action)->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl(address)});
    QVERIFY(boxes.isEmpty());
}

void TestHelpMenu::onlyWebAddressesAreOpened()
{
    HelpAddresses a = custom();
    // A file URL and a bare path must not reach the shell and raise no box either; they are
    // dropped silently.
    a.SitoLintravo = QStringLiteral("file:///bin/sh");
    a.SitoProdotto = QStringLiteral("/usr/bin/xterm");
    testwin::helpMenu(*frm).setAddresses(a);
    ui::find<QAction>(*frm, "mnuLintravo")->trigger();
    ui::find<QAction>(*frm, "mnuQuindora")->trigger();
    QVERIFY(opened.isEmpty());
    QVERIFY(boxes.isEmpty());
}

void TestHelpMenu::manualPathWithBlanks()
{
    QTemporaryDir dir;
    // The work folder has blanks in its names and is never created. The expected result is
    // WorkDir/Help/Quindora02.pdf opened as a local file with no error box, even though no manual
    // is installed.
    frm->catalogue().WorkDir = dir.filePath(QStringLiteral("Programmi di prova/Quindora 2"));
    frm->show();
    QVERIFY(QTest::qWaitForWindowActive(frm));
    // Ctrl+D from anywhere in the window, with no manual installed.
    QTest::keyClick(frm, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].isLocalFile());
    QCOMPARE(opened[0].toLocalFile(),
             dir.filePath(QStringLiteral("Programmi di prova/Quindora 2/Help/Quindora02.pdf")));
    QVERIFY(boxes.isEmpty());
    QVERIFY(frm->isVisible());
}

void TestHelpMenu::aboutBox_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("menu") << "menu";
    QTest::newRow("Ctrl+H") << "Ctrl+H";
    QTest::newRow("logo") << "logo";
}

void TestHelpMenu::aboutBox()
{
    QFETCH(QString, how);
    frm->show();
    QVERIFY(QTest::qWaitForWindowActive(frm));
    AboutProbe probe;
    QPointer<TfrmSplash> about;
    // The about box is modal, so opening it below returns only once it closes. This timer runs
    // inside that modal loop, records the window's state, clicks its web label and then schedules
    // reject().
    QTimer::singleShot(300, this, [&] {
        about = qobject_cast<TfrmSplash *>(QApplication::activeModalWidget());
        if (!about)
            return;
        probe.seen = true;
        probe.normalMode = !about->ShowSplash && about->LabelWeb->isVisible()
            && about->windowFlags().testFlag(Qt::WindowCloseButtonHint) && !about->TimerCloseSplash.isActive();
        probe.web = about->LabelWeb->text();
        for (QLabel *l : {about->cPrg1, about->lblPlatform, about->cPrg2, about->LabelVersion, about->Version,
                          about->LabelBuilds, about->Build, about->LabelDate, about->Date, about->LabelProduttore})
            probe.texts << l->text();
        // Measures the gap that the check below expects to be 5 pixels.
        probe.platformGap = about->lblPlatform->x() - (about->cPrg1->x() + about->cPrg1->width());
        probe.title = about->windowTitle();
        QTest::mouseClick(about->LabelWeb, Qt::LeftButton);
        // It stays open until the user closes it.
        QTimer::singleShot(200, about, [&] { about->reject(); });
    });
    // The three rows open the same about box through the menu action, through Ctrl+H on the window
    // and through a click on ImageLogo.
    if (how == QLatin1String("menu"))
        ui::find<QAction>(*frm, "mnuAbout")->trigger();
    else if (how == QLatin1String("Ctrl+H"))
        QTest::keyClick(frm, Qt::Key_H, Qt::ControlModifier);
    else
        QTest::mouseClick(ui::find<QLabel>(*frm, "ImageLogo"), Qt::LeftButton);
    QVERIFY(probe.seen);
    QVERIFY(probe.normalMode);
    QCOMPARE(probe.web, QStringLiteral("https://produttore.example.org/"));
    QCOMPARE(probe.texts, QStringList({"Quindora", "64 bit", "Keltrosa", "Version:", "v2.0.0", "Build:", "013",
                                       "Program date:", "15 Luglio 2022", "Morvane Sistemi Informatici"}));
    QCOMPARE(probe.platformGap, 5);
    QCOMPARE(probe.title, QString());
    // Clicking the web label opens the SitoProduttore address through the shell hook, and that is
    // the only URL opened.
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://produttore.example.org/"))});
    // Each opening makes a fresh window and destroys it on close.
    QVERIFY(about.isNull());
    QVERIFY(frm->findChildren<TfrmSplash *>().isEmpty());
}

void TestHelpMenu::splashThenQuietCheck()
{
    // The stub answers every request with 3, which interpret reads as UpToDate.
    StubHttp stub("3");
    HelpAddresses a = custom();
    a.ServizioAggiornamenti = stub.endpoint();
    testwin::helpMenu(*frm).setAddresses(a);
    testwin::helpMenu(*frm).ShowSplash = true;
    // SplashOnFirstShow is static, so the scope guard resets it even if a check fails, keeping
    // later tests free of the splash.
    TfrmMain::SplashOnFirstShow = true;
    auto restore = qScopeGuard([] { TfrmMain::SplashOnFirstShow = false; });

    // The watcher is installed before show() so it catches the splash's first Show event.
    SplashWatch seen;
    qApp->installEventFilter(&seen);
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    frm->show();
    // Waits up to 10 s for the single request of the quiet check to reach the stub.
    QTRY_VERIFY_WITH_TIMEOUT(stub.requests.size() == 1, 10000);
    QVERIFY(seen.shown);
    QVERIFY(seen.splashMode);
    QVERIFY(seen.survivedEscape);
    // The splash must appear between 0.9 and 5 s after show() and finish between 2.9 and 6 s after
    // appearing, despite the Escape attempt.
    QVERIFY2(seen.shown - start >= 900 && seen.shown - start < 5000, qPrintable(QString::number(seen.shown - start)));
    QVERIFY2(seen.hidden - seen.shown >= 2900 && seen.hidden - seen.shown < 6000,
             qPrintable(QString::number(seen.hidden - seen.shown)));
    // The check starts only once the splash is gone, and stays quiet about "up to date".
    QVERIFY(stub.arrivals[0] >= seen.hidden - 25);
    // An UpToDate answer raises no box during the quiet check.
    QVERIFY(boxes.isEmpty());
    // Once the splash is gone, the timer that shows it must be stopped and no TfrmSplash child may
    // be left behind.
    QVERIFY(!testwin::helpMenu(*frm).TimerShowSplash.isActive());
    QVERIFY(frm->findChildren<TfrmSplash *>().isEmpty());
    // Once per start.
    QTest::qWait(1500);
    // A further 1.5 s later the stub has still seen only one request.
    QCOMPARE(stub.requests.size(), 1);
}

// QTEST_MAIN builds a full QApplication, which the widgets need.
QTEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
