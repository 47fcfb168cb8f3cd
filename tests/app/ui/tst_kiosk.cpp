// A counter or a kiosk, through the real main window: "Schermo intero" (F11) and the
// option to start with it; the place, the dividers and the column widths the user left
// found again by the next window on the same per-user folder, and a place the screens
// no longer hold brought back; the restore after the chosen minutes without use.
#include "support/mainwindow.h"
#include "app/ui/idlerestore.h"
#include "search/ui/linklabel.h"
#include "settings/core/usersettings.h"
#include "widgets/messageboxes.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QTimer>
#include <QFile>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QFileInfo>
#include <QTest>

namespace {
// A drag with the left button, as the window system delivers it.
void drag(QWidget *w, QPoint from, QPoint to)
{
    const auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

QString roamingDir()
{
    return folders::roamingDir(folders::appDataDir());
}
} // namespace

class TestKiosk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void f11TogglesFullScreen();
    void f11KeepsMaximised();
    void fullScreenWithoutWindowManager();
    void startsFullScreenWhenChosen();
    void placeSurvivesRestart();
    void maximisedSurvivesRestart();
    void placeOffTheScreensComesBack_data();
    void placeOffTheScreensComesBack();
    void dividerSurvivesRestart();
    void columnWidthsByTitle();
    void idleRestoresAfterTheInterval();
    void idleIsPutOffByInput();
    void idleClosesAnOpenDialog();
    void idleDoesNothingWhenOff();
    void tabletSizes_data();
    void tabletSizes();

private:
    // A new main window on the test's per-user folder, shown.
    TfrmMain &open();
    // Closes the window as the user does, so that it keeps what it keeps.
    void closeWindow();
    template <typename T = QWidget>
    T *ctl(const char *name) { return ui::find<T>(*m_frm, name); }
    QAction *action(const char *name) { return ui::find<QAction>(*m_frm, name); }
    void lettura(const QString &fixture);
    // The window's quick search narrows the grid to one article: the state a restore
    // undoes. `field`: the first quick-search field, or the second.
    void searchByCode(const QString &code, const char *field = "EditCodice");
    // A window narrowed to one article by a quick search, then left alone with
    // "2 minuti" chosen in the menu and minutes `minuteMs` long; m_restores gets the
    // time of each restore since the choice.
    IdleRestore &searchedThenLeft(int minuteMs);

    std::unique_ptr<TfrmMain> m_frm;
    QTemporaryDir m_dir;
    QStringList m_boxes;
    QElapsedTimer m_spell;
    QList<qint64> m_restores;
};

void TestKiosk::initTestCase()
{
    TfrmMain::KeepPlaceOnClose = true;
}

void TestKiosk::init()
{
    QFile::remove(UserSettings::fileOf(roamingDir()));
    testwin::keepBoxes(m_boxes, true);
}

void TestKiosk::cleanup()
{
    if (m_frm)
        closeWindow();
    msg::setHook({});
}

TfrmMain &TestKiosk::open()
{
    m_frm = std::make_unique<TfrmMain>();
    m_frm->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(m_frm.get())); }();
    return *m_frm;
}

void TestKiosk::closeWindow()
{
    m_frm->close();
    m_frm.reset();
}

void TestKiosk::lettura(const QString &fixture)
{
    const QString copy = m_dir.filePath(QFileInfo(fixture).fileName());
    if (!QFileInfo::exists(copy))
        QVERIFY(QFile::copy(fixture, copy));
    testwin::configPanel(*m_frm).FilenameEdit1->setText(copy);
    testwin::configPanel(*m_frm).FilenameEdit2->clear();
    QSignalSpy loaded(&testwin::loadSequence(*m_frm), &LoadSequence::loaded);
    QTest::mouseClick(ctl<QToolButton>("sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.size(), 1);
}

void TestKiosk::searchByCode(const QString &code, const char *field)
{
    QLineEdit *edit = ctl<QLineEdit>(field);
    edit->setFocus();
    QTest::keyClicks(edit, code);
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(ctl<QLabel>("StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 1"));
}

void TestKiosk::f11TogglesFullScreen()
{
    TfrmMain &w = open();
    const QRect normal = w.geometry();
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    QVERIFY(action("mnuSchermoIntero")->isChecked());
    QTRY_COMPARE(w.frameGeometry(), w.screen()->geometry());
    // The menu stays: a finger finds "Visualizza" to leave, as F11 does.
    QVERIFY(w.menuBar()->isVisible());
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(!w.isFullScreen());
    QVERIFY(!action("mnuSchermoIntero")->isChecked());
    QTRY_COMPARE(w.geometry(), normal);
}

void TestKiosk::f11KeepsMaximised()
{
    TfrmMain &w = open();
    w.showMaximized();
    QTRY_VERIFY(w.isMaximized());
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    action("mnuSchermoIntero")->trigger();
    QTRY_VERIFY(!w.isFullScreen());
    QVERIFY(w.isMaximized());
}

void TestKiosk::fullScreenWithoutWindowManager()
{
    // A kiosk's bare X server: the test runs again in a child on an X server of its own
    // with no window manager, where a request for full screen is only a flag.
    if (qEnvironmentVariableIsSet("QUINDORA_BARE_X")) {
        TfrmMain &w = open();
        const QRect normal = w.geometry();
        QVERIFY(normal != w.screen()->geometry());
        // The menu item: with no window manager no window is active for F11 to reach.
        action("mnuSchermoIntero")->trigger();
        QTRY_VERIFY(w.isFullScreen());
        QTRY_COMPARE(w.frameGeometry(), w.screen()->geometry());
        QVERIFY(action("mnuSchermoIntero")->isChecked());
        action("mnuSchermoIntero")->trigger();
        QTRY_VERIFY(!w.isFullScreen());
        QVERIFY(!action("mnuSchermoIntero")->isChecked());
        QTRY_COMPARE(w.geometry(), normal);
        return;
    }
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed");
    int display = 90;
    while (display < 120 && QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
        ++display;
    QProcess server;
    server.start(xvfb, {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(server.waitForStarted());
    const auto stop = qScopeGuard([&] {
        server.terminate();
        server.waitForFinished(5000);
    });
    QVERIFY(QTest::qWaitFor(
        [&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QUINDORA_BARE_X"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("fullScreenWithoutWindowManager")});
    QVERIFY(child.waitForFinished(120000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
}

void TestKiosk::startsFullScreenWhenChosen()
{
    open();
    QVERIFY(!m_frm->isFullScreen());
    action("mnuAvviaSchermoIntero")->trigger();
    closeWindow();

    QVERIFY(open().isFullScreen());
    QVERIFY(action("mnuSchermoIntero")->isChecked());
    QVERIFY(action("mnuAvviaSchermoIntero")->isChecked());
    // Left with F11, it still starts full screen: the option is what counts.
    QTest::keyClick(m_frm.get(), Qt::Key_F11);
    QTRY_VERIFY(!m_frm->isFullScreen());
    closeWindow();
    QVERIFY(open().isFullScreen());
    action("mnuAvviaSchermoIntero")->trigger();
    closeWindow();
    QVERIFY(!open().isFullScreen());
}

void TestKiosk::placeSurvivesRestart()
{
    TfrmMain &first = open();
    const QRect left(150, 120, 1100, 760);
    first.setGeometry(left);
    QTRY_COMPARE(first.geometry(), left);
    closeWindow();
    TfrmMain &second = open();
    QTRY_COMPARE(second.geometry(), left);
    QVERIFY(!second.isMaximized());
}

void TestKiosk::maximisedSurvivesRestart()
{
    TfrmMain &first = open();
    const QRect left(150, 120, 1100, 760);
    first.setGeometry(left);
    first.showMaximized();
    QTRY_VERIFY(first.isMaximized());
    closeWindow();
    TfrmMain &second = open();
    QTRY_VERIFY(second.isMaximized());
    second.showNormal();
    QTRY_COMPARE(second.geometry(), left);
}

void TestKiosk::placeOffTheScreensComesBack_data()
{
    QTest::addColumn<QRect>("remembered");
    // The test's screen is 1920 x 1080.
    QTest::newRow("on a second monitor, now gone") << QRect(2100, 200, 1100, 760);
    QTest::newRow("above and left of the screen") << QRect(-900, -500, 1100, 760);
    QTest::newRow("left by a larger screen") << QRect(100, 80, 2500, 1400);
    QTest::newRow("only the title bar below the bottom") << QRect(300, 1075, 1100, 760);
}

void TestKiosk::placeOffTheScreensComesBack()
{
    QFETCH(QRect, remembered);
    {
        QDir().mkpath(folders::configDir(roamingDir()));
        UserSettings values(roamingDir());
        values.setWindowPlace(remembered, false);
    }
    TfrmMain &w = open();
    const QRect available = w.screen()->availableGeometry();
    QTRY_VERIFY2(available.contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(w.frameGeometry().x()).arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width()).arg(w.frameGeometry().height())));
    QVERIFY(available.contains(QRect(w.menuBar()->mapToGlobal(QPoint(0, 0)), w.menuBar()->size())));
    // Kept as large as it was where the screen holds it.
    const int frameWidth = w.frameGeometry().width() - w.width();
    QCOMPARE(w.width(), std::min(remembered.width(), available.width() - frameWidth));
}

void TestKiosk::dividerSurvivesRestart()
{
    open();
    auto *splitter = ctl<QSplitter>("ScreenSplitter");
    QWidget *grid = ctl("PanelSG");
    const int before = grid->height();
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint mid(handle->width() / 2, handle->height() / 2);
    drag(handle, mid, mid - QPoint(0, 150));
    const int dragged = grid->height();
    QVERIFY2(dragged >= before + 100, qPrintable(QString::number(dragged)));
    closeWindow();
    open();
    QTRY_COMPARE(ctl("PanelSG")->height(), dragged);
}

void TestKiosk::columnWidthsByTitle()
{
    const QString ordine = QStringLiteral(QUINDORA_FIXTURES "/search/ordine.xlsx");
    open();
    m_frm->settings().TabletAspect = false;
    lettura(ordine);
    QHeaderView *header = ctl<QTableView>("SG")->horizontalHeader();
    const int produttore = 1; // "Produttore"
    const int before = header->sectionSize(produttore);
    const int edge = header->sectionViewportPosition(produttore) + before - 1;
    drag(header->viewport(), QPoint(edge, header->height() / 2), QPoint(edge + 120, header->height() / 2));
    QCOMPARE(header->sectionSize(produttore), before + 120);
    // A new search shows the grid's rows again: the width the user gave stays.
    searchByCode(QStringLiteral("A01"));
    QCOMPARE(header->sectionSize(produttore), before + 120);
    closeWindow();

    open();
    m_frm->settings().TabletAspect = false;
    lettura(ordine);
    header = ctl<QTableView>("SG")->horizontalHeader();
    QCOMPARE(header->sectionSize(produttore), before + 120);
    QCOMPARE(header->sectionSize(0), before);
    // Another catalogue: its second column has another title, and its own width.
    lettura(QStringLiteral(QUINDORA_FIXTURES "/catalogue/catalogue_without_rules.xlsx"));
    QCOMPARE(m_frm->catalogue().SG.title(1), QStringLiteral("Codice"));
    QCOMPARE(header->sectionSize(1), before);
}

IdleRestore &TestKiosk::searchedThenLeft(int minuteMs)
{
    open();
    lettura(QStringLiteral(QUINDORA_FIXTURES "/search/ordine.xlsx"));
    searchByCode(QStringLiteral("A01"));
    m_restores.clear();
    auto *idle = ui::find<IdleRestore>(*m_frm, "idleRestore");
    m_spell.start();
    connect(idle, &IdleRestore::restoreDue, m_frm.get(), [this] { m_restores << m_spell.elapsed(); });
    idle->setMinuteLength(minuteMs);
    action("mnuRipristinaDopo2")->trigger();
    return *idle;
}

void TestKiosk::idleRestoresAfterTheInterval()
{
    searchedThenLeft(150);
    QTRY_COMPARE_WITH_TIMEOUT(m_restores.size(), 1, 5000);
    // Two minutes of 150 ms: not before.
    QVERIFY2(m_restores.first() >= 300, qPrintable(QString::number(m_restores.first())));
    // What "Ripristina" does: the whole catalogue again.
    QCOMPARE(ctl<QLineEdit>("EditCodice")->text(), QString());
    QTRY_COMPARE(ctl<QLabel>("StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 9"));
    // Once per spell without use.
    QTest::qWait(700);
    QCOMPARE(m_restores.size(), 1);
}

void TestKiosk::idleIsPutOffByInput()
{
    searchedThenLeft(200);
    // A key every few hundredths of the 400 ms, for three intervals.
    QElapsedTimer gap;
    qint64 longest = 0;
    gap.start();
    while (m_spell.elapsed() < 1200) {
        QTest::keyClick(ctl<QTableView>("SG"), Qt::Key_Down);
        longest = std::max(longest, gap.restart());
        QTest::qWait(30);
    }
    if (longest >= 400)
        QSKIP("The machine stalled longer than the interval between two keys");
    QCOMPARE(m_restores.size(), 0);
    QCOMPARE(ctl<QLineEdit>("EditCodice")->text(), QStringLiteral("A01"));
    QTRY_COMPARE_WITH_TIMEOUT(m_restores.size(), 1, 5000);
    QVERIFY(m_restores.first() >= 1200 + 400 - 50);
}

void TestKiosk::idleClosesAnOpenDialog()
{
    searchedThenLeft(100);
    QTRY_VERIFY(ctl<QPushButton>("btnSblocca")->isVisible());
    // The release dialog, left open: after the interval it closes as its "Annulla" would,
    // and the restore follows. Should it stay, the test closes it a while later.
    QString stillOpen;
    QTimer rescue;
    rescue.setSingleShot(true);
    connect(&rescue, &QTimer::timeout, this, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            stillOpen = d->objectName();
            d->reject();
        }
    });
    rescue.start(3000);
    QTest::mouseClick(ctl<QPushButton>("btnSblocca"), Qt::LeftButton);
    QCOMPARE(stillOpen, QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_restores.size(), 1, 5000);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(ctl<QLineEdit>("EditCodice")->text(), QString());
    QTRY_COMPARE(ctl<QLabel>("StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 9"));
}

void TestKiosk::idleDoesNothingWhenOff()
{
    searchedThenLeft(50);
    action("mnuRipristinaDopo0")->trigger();
    QVERIFY(action("mnuRipristinaDopo0")->isChecked());
    QTest::qWait(600);
    QCOMPARE(m_restores.size(), 0);
    QCOMPARE(ctl<QLineEdit>("EditCodice")->text(), QStringLiteral("A01"));
    // And the choice is the user's next time too.
    closeWindow();
    open();
    QCOMPARE(ui::find<IdleRestore>(*m_frm, "idleRestore")->minutes(), 0);
}

namespace {
// What a finger misses in `root` and the controls in it: a button narrower or lower than
// a finger; a list row lower, or its text smaller than 14 pt; a field's text as small.
QStringList tooSmall(QWidget *root)
{
    QStringList faults;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    for (QWidget *w : all) {
        if (!w->isVisible())
            continue;
        const QString name = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                                                 w->objectName());
        const bool text = qobject_cast<QAbstractItemView *>(w) || qobject_cast<QComboBox *>(w)
                          || qobject_cast<QLineEdit *>(w);
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && (b->width() < 40 || b->height() < 40))
            faults << name + QStringLiteral(" %1x%2").arg(b->width()).arg(b->height());
        if (auto *v = qobject_cast<QAbstractItemView *>(w);
            v && !qobject_cast<QHeaderView *>(w) && v->model() && v->model()->rowCount() > 0) {
            const auto *table = qobject_cast<QTableView *>(w);
            const int row = table ? table->rowHeight(0) : v->visualRect(v->model()->index(0, 0)).height();
            if (row < 40)
                faults << name + QStringLiteral(" row %1").arg(row);
        }
        if (text && QFontInfo(w->font()).pointSizeF() < 14)
            faults << name + QStringLiteral(" %1 pt").arg(QFontInfo(w->font()).pointSizeF());
    }
    return faults;
}
} // namespace

void TestKiosk::tabletSizes_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("search parameters") << QStringLiteral("ScreenPanel");
    QTest::newRow("catalogue grid") << QStringLiteral("SG");
    QTest::newRow("tool bar") << QStringLiteral("ButtonsPanel");
    QTest::newRow("gallery") << QStringLiteral("PanelShowArticoli");
    QTest::newRow("product sheet") << QStringLiteral("SheetPanel");
    QTest::newRow("comparison") << QStringLiteral("ScrollBoxConfronto");
    QTest::newRow("tablet list dialog") << QStringLiteral("frmTabletInput");
    QTest::newRow("range dialog") << QStringLiteral("frmRange");
    QTest::newRow("release dialog") << QStringLiteral("frmChoose");
    QTest::newRow("message box") << QStringLiteral("msgBox");
}

void TestKiosk::tabletSizes()
{
    QFETCH(QString, where);
    open();
    // The first start's aspect, on the sample catalogue and its rules.
    QVERIFY(m_frm->settings().TabletAspect);
    testwin::configPanel(*m_frm).FilenameEdit1->setText(QStringLiteral(QUINDORA_BIN_DIR "/Example.xlsx"));
    testwin::configPanel(*m_frm).FilenameEdit2->setText(QStringLiteral(QUINDORA_BIN_DIR "/Config.xlsx"));
    QSignalSpy loaded(&testwin::loadSequence(*m_frm), &LoadSequence::loaded);
    QTest::mouseClick(ctl<QToolButton>("sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.size(), 1);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
    QVERIFY(testwin::parameterPanel(*m_frm).hasParameter(0));
    if (QWidget *root = m_frm->findChild<QWidget *>(where)) {
        // Each view as a finger opens it.
        if (where == QLatin1String("PanelShowArticoli")) {
            QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
        } else if (where == QLatin1String("SheetPanel") || where == QLatin1String("ScrollBoxConfronto")) {
            testwin::productSheet(*m_frm).openFromGrid(1);
            if (where == QLatin1String("ScrollBoxConfronto")) {
                QTest::mouseClick(ctl<QToolButton>("sbAdd"), Qt::LeftButton);
                QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
            }
        }
        QTRY_VERIFY(root->isVisible());
        // The tool bar shows with every view, and some of its buttons with one only.
        const QStringList faults = tooSmall(root) + tooSmall(ctl("ButtonsPanel"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        return;
    }
    // The dialog as the tablet aspect opens it, looked at while it waits for the answer.
    QStringList faults;
    bool seen = false;
    // The click may let other events run before the dialog opens: the look waits for it.
    QTimer look;
    const auto clickToOpen = [&](QWidget *control) {
        QElapsedTimer waited;
        waited.start();
        connect(&look, &QTimer::timeout, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog && waited.elapsed() < 5000)
                return;
            look.stop();
            seen = dialog && dialog->objectName() == where;
            if (dialog) {
                faults = tooSmall(dialog);
                static_cast<QDialog *>(dialog)->reject();
            }
        });
        look.start(20);
        QTest::mouseClick(control, Qt::LeftButton);
        look.stop();
    };
    ParameterPanel &P = testwin::parameterPanel(*m_frm);
    // The first parameter that offers what the dialog needs.
    const auto first = [&P](auto offers) {
        int c = 0;
        while (c < MaxItems && !(P.hasParameter(c) && offers(P.parameter(c))))
            ++c;
        return c;
    };
    if (where == QLatin1String("frmTabletInput")) {
        clickToOpen(P.parameter(first([](const Parameter &p) { return p.tablet && p.tablet->isEnabled(); })).tablet);
    } else if (where == QLatin1String("frmRange")) {
        clickToOpen(P.parameter(first([](const Parameter &p) { return p.range->isVisible(); })).range);
    } else if (where == QLatin1String("msgBox")) {
        // The box that says an article went into the comparison, shown for real.
        testwin::productSheet(*m_frm).openFromGrid(1);
        msg::setHook({});
        clickToOpen(ctl<QToolButton>("sbAdd"));
    } else {
        searchByCode(m_frm->catalogue().SG.cell(m_frm->catalogue().Search2, 1), "EditProduttore");
        QTRY_VERIFY(ctl<QPushButton>("btnSblocca")->isVisible());
        clickToOpen(ctl<QPushButton>("btnSblocca"));
    }
    QVERIFY(seen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestKiosk)
#include "tst_kiosk.moc"
