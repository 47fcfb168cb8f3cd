// The update check of the real main window against the real service on 127.0.0.1,
// from the menu (every outcome told) and quiet (only a newer version offered).
#include "support/mainwindow.h"
#include "app/ui/forms.h"
#include "widgets/messageboxes.h"
#include "app/ui/tfrmmain.h"
#include "help/core/installationcodes.h"
#include "help/ui/helpmenu.h"
#include "widgets/shellopen.h"
#include "help/ui/tfrmmainphpcom.h"
#include "help/ui/updatecheck.h"
#include "catalogue/ui/loadsequence.h"
#include "settings/ui/configpanel.h"
#include "servicefixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Type A offers build 020100. The window sends build 020000 (see requestOnTheWire), so this
// configuration makes the service answer with an offer of 2.1.0. The three configurations below
// give, in the same way: an equal build (up to date), only a type B (no update for type A), and
// the set switched off.
const QByteArray Newer = "[A]\nversion = 2.1.0\nbuild = 020100\n";
const QByteArray Newest = "[A]\nversion = 2.0.0\nbuild = 020000\n";
const QByteArray OtherType = "[B]\nversion = 1.0.0\nbuild = 010000\n";
const QByteArray Unavailable = "available = no\n" + Newer;
// The exact confirmation text the window must show for 2.1.0, including its "\n\r\n\r" between the
// two sentences. serviceAnswers, oddAnswers and offerWaitsForTheStartLettura compare against it
// verbatim.
const QString Offer210 =
    QStringLiteral("E' disponibile la nuova versione 2.1.0.\n\r\n\rRichiamo la pagina di download?");

// Stands in for the desktop's handler of file addresses: records what it is asked to open.
class FileOpener : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to open, in call order. It stays empty unless some click in the box reaches
    // the desktop's file handler.
    QList<QUrl> asked;
public Q_SLOTS:
    // QDesktopServices::setUrlHandler calls this by its name "open", so it must stay a slot with
    // exactly that name and signature.
    void open(const QUrl &url) { asked << url; }
};

// One message the window would have shown, as captured by the msg hook installed in init.
struct Box
{
    msg::Kind kind;
    QString text;
};
} // namespace

// Each test function gets a fresh real TfrmMain from init. Message boxes and shell opens go to
// hooks instead of the screen, except where a test clears the msg hook to inspect the real
// QMessageBox.
class TestUpdateCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void serviceAnswers_data();
    void serviceAnswers();
    void yesOpensTheDownloadPage();
    void oddAnswers_data();
    void oddAnswers();
    void requestOnTheWire_data();
    void requestOnTheWire();
    void transferFailures_data();
    void transferFailures();
    void slowAnswerLeavesTheWindowWorking_data();
    void slowAnswerLeavesTheWindowWorking();
    void closingDuringASlowAnswer();
    void askedWhileTheQuietCheckWaits();
    void versionWithMarkupIsPlainText();
    void offerWaitsForTheStartLettura();
    void offerFitsTheScreen();

private:
    // Starts one check, from the menu action when menu is true, otherwise the quiet path. It then
    // waits up to 20 s for UpdateCheck::finished.
    void check(bool menu);
    void pointAt(const QString &endpoint);

    // Created in init and deleted in cleanup, so no state carries over between test functions.
    TfrmMain *frm = nullptr;
    // Every message the program tried to show, in order; its size is the count of boxes a test
    // expects.
    QList<Box> boxes;
    // URLs the program asked the shell to open; only a Yes to the offer should add one.
    QList<QUrl> opened;
    // What the msg hook answers to every box. False means each confirmation is answered No.
    bool answerYes = false;
};

void TestUpdateCheck::init()
{
    boxes.clear();
    opened.clear();
    answerYes = false;
    // Replaces every message box with a record. The returned bool is the user's answer, so
    // confirmations resolve at once without a modal loop.
    msg::setHook([this](msg::Kind k, const QString &t) {
        boxes << Box{k, t};
        return answerYes;
    });
    // The shell hook only records the URL, so a Yes never launches anything.
    shell::setHook([this](const QUrl &u) { opened << u; });
    frm = new TfrmMain;
    // 15 s is below the 20 s that check() waits, so a check that times out still emits finished
    // inside the wait. transferFailures lowers this to 400 ms.
    testwin::updateCheck(*frm).connection().timeoutMs = 15000;
}

void TestUpdateCheck::cleanup()
{
    delete frm;
    // Resetting both hooks hands boxes and shell opens back to their real handlers for the next
    // test function.
    msg::setHook({});
    shell::setHook({});
}

void TestUpdateCheck::pointAt(const QString &endpoint)
{
    HelpAddresses a;
    a.ServizioAggiornamenti = endpoint;
    // The page a Yes to the offer must open; yesOpensTheDownloadPage compares against exactly this
    // URL.
    a.PaginaDownload = QStringLiteral("https://download.example.org/quindora");
    testwin::helpMenu(*frm).setAddresses(a);
}

void TestUpdateCheck::check(bool menu)
{
    // The spy exists before the check is started, so a finished emitted during the trigger call
    // itself is still counted.
    QSignalSpy done(&testwin::updateCheck(*frm), &UpdateCheck::finished);
    // The quiet check is started by calling the slot with the help menu's TimerShowSplash as
    // sender. The told check goes through the menu action.
    if (menu)
        ui::find<QAction>(*frm, "mnuControlloAggiornamenti")->trigger();
    else
        testwin::updateCheck(*frm).mnuControlloAggiornamentiClick(&testwin::helpMenu(*frm).TimerShowSplash);
    QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 20000);
}

void TestUpdateCheck::serviceAnswers_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("endpointTail");
    QTest::addColumn<bool>("menu");
    // An empty shown means no box may appear at all.
    QTest::addColumn<QString>("shown"); // "" = nothing
    const QString faulty = QStringLiteral("Problemi nella richiesta di aggiornamento. Contattare l'assistenza.");
    const QString na = QStringLiteral("Servizio di aggiornamento non disponibile.");
    const QString none = QStringLiteral("Aggiornamento non disponibile.");
    const QString latest = QStringLiteral("Il programma è già aggiornato all'ultima versione.");
    // An endpoint that already carries a query makes the service see an unknown key.
    for (bool menu : {true, false}) {
        const char *mode = menu ? "menu" : "quiet";
        // The service sees "x" as an unknown key and answers "0" (see TestUpdateService's "unknown
        // key" row). In menu mode that becomes the faulty-request message; in quiet mode it shows
        // nothing.
        QTest::addRow("0 faulty, %s", mode) << Newer << "?x=1" << menu << (menu ? faulty : QString());
        QTest::addRow("1 unavailable, %s", mode) << Unavailable << "" << menu << (menu ? na : QString());
        QTest::addRow("2 no update, %s", mode) << OtherType << "" << menu << (menu ? none : QString());
        QTest::addRow("3 up to date, %s", mode) << Newest << "" << menu << (menu ? latest : QString());
        // A newer version is offered in both modes; it is the only outcome the quiet check tells.
        QTest::addRow("4 newer, %s", mode) << Newer << "" << menu << Offer210;
    }
}

void TestUpdateCheck::serviceAnswers()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, endpointTail);
    QFETCH(bool, menu);
    QFETCH(QString, shown);
    ServiceFixture service;
    QString error;
    // start reports why the service could not come up through error, and the message goes into the
    // failure.
    QVERIFY2(service.start(config, &error), qPrintable(error));
    pointAt(service.endpoint + endpointTail);
    check(menu);
    // One log line means exactly one request reached the service. QTRY waits because the log may
    // be written after the answer arrives.
    QTRY_VERIFY(service.log().count('\n') == 1);
    if (shown.isEmpty()) {
        QCOMPARE(boxes.size(), 0);
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, shown);
        // Only the offer asks a question (Confirmation). Every other outcome the menu check tells
        // is Information.
        QCOMPARE(boxes[0].kind, shown == Offer210 ? msg::Kind::Confirmation : msg::Kind::Information);
    }
    // No (the default) closes the offer and nothing else happens.
    QCOMPARE(opened.size(), 0);
}

void TestUpdateCheck::yesOpensTheDownloadPage()
{
    ServiceFixture service;
    QVERIFY(service.start(Newer));
    pointAt(service.endpoint);
    // The hook now answers Yes, so the offer must lead to exactly one shell open of
    // PaginaDownload.
    answerYes = true;
    check(false);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://download.example.org/quindora"))});
}

void TestUpdateCheck::oddAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("shown");
    // The outcome is read from the body's leading character. Rows with an empty shown expect no
    // box even from the menu.
    QTest::newRow("0 and a line break, menu") << QByteArray("0\r\n") << true << "";
    QTest::newRow("0 and a line feed, menu") << QByteArray("0\n") << true << "";
    QTest::newRow("empty, menu") << QByteArray() << true << "";
    // Text after the leading 3 does not hide the outcome: it is still told as up to date.
    QTest::newRow("3 and text, menu") << QByteArray("3 ultima") << true
                                      << "Il programma è già aggiornato all'ultima versione.";
    QTest::newRow("3 and text, quiet") << QByteArray("3 ultima") << false << "";
    QTest::newRow("2 and text, menu") << QByteArray("2\r\n") << true << "Aggiornamento non disponibile.";
    QTest::newRow("html page, menu") << QByteArray("<html>errore</html>") << true << "";
    // Without [ENDVER] the version comes out empty, yet the offer is still made with an empty
    // version.
    QTest::newRow("no end marker, quiet")
        << QByteArray("4[VER]2.1.0") << false
        << "E' disponibile la nuova versione .\n\r\n\rRichiamo la pagina di download?";
    // The byte 0xE8 must reach the box as è, so the body is decoded as Windows-1252, not UTF-8.
    QTest::newRow("Windows-1252 version, menu")
        << QByteArray("4[VER]2.1\xe8[ENDVER]") << true
        << QStringLiteral("E' disponibile la nuova versione 2.1è.\n\r\n\rRichiamo la pagina di download?");
}

void TestUpdateCheck::oddAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, menu);
    QFETCH(QString, shown);
    // The stub answers every request with body and records the raw requests.
    StubHttp stub(body);
    pointAt(stub.endpoint());
    check(menu);
    QCOMPARE(stub.requests.size(), 1);
    QCOMPARE(boxes.size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QCOMPARE(boxes[0].text, shown);
    QCOMPARE(opened.size(), 0);
}

void TestUpdateCheck::requestOnTheWire_data()
{
    QTest::addColumn<QList<QByteArray>>("adapters");
    QTest::addColumn<QString>("codpc");
    // With no network adapters the program sends codpc "-".
    QTest::newRow("no adapters") << QList<QByteArray>{} << "-";
    // Each adapter is numbered from 1 and written in upper-case hex. For example, 0011223344aa
    // becomes "1_0011223344AA", then "_2_" and the second adapter.
    QTest::newRow("two adapters") << QList<QByteArray>{QByteArray::fromHex("0011223344aa"),
                                                       QByteArray::fromHex("a0b1c2d3e4f5")}
                                  << "1_0011223344AA_2_A0B1C2D3E4F5";
}

void TestUpdateCheck::requestOnTheWire()
{
    QFETCH(QList<QByteArray>, adapters);
    QFETCH(QString, codpc);
    StubHttp stub("3");
    // The blanks around the endpoint must be trimmed by the program; otherwise the request would
    // not reach the stub and the count below would be 0.
    pointAt(QStringLiteral("  ") + stub.endpoint() + QStringLiteral(" "));
    // Replaces the machine's real adapters, so codpc is fixed by the row.
    testwin::updateCheck(*frm).macAddressSource = [adapters] { return adapters; };
    check(true);
    QCOMPARE(stub.requests.size(), 1);
    // psw and codusr are not chosen by the test; they are read from the installation codes in the
    // window's RoamingDir.
    const InstallationCodes codes = InstallationCodes::loadOrCreate(frm->settings().RoamingDir);
    QVERIFY(codes.valid());
    using Item = QPair<QString, QString>;
    // QCOMPARE on the list checks key order as well as values: psw, codusr, codpc, tiposw, build.
    const QList<Item> expected{{"psw", codes.psw}, {"codusr", codes.codusr}, {"codpc", codpc},
                               {"tiposw", "A"}, {"build", "020000"}};
    QCOMPARE(stub.queryItems(), expected);
    QVERIFY(stub.requests[0].startsWith("GET /quindora/aggiornamenti?psw="));
    QVERIFY(stub.requests[0].contains("\r\nUser-Agent: WinInetComponentSuite\r\n"));
}

void TestUpdateCheck::transferFailures_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("failure");
    // Six rows: each of three transfer failures, told from the menu and quiet.
    for (bool menu : {true, false})
        for (const char *failure : {"refused", "no answer", "cut short"})
            QTest::addRow("%s, %s", failure, menu ? "menu" : "quiet") << menu << QString::fromLatin1(failure);
}

void TestUpdateCheck::transferFailures()
{
    QFETCH(bool, menu);
    QFETCH(QString, failure);
    // A body that is never complete, for the rows where the stub answers at all.
    StubHttp stub("4[VER]");
    stub.silent = failure == QLatin1String("no answer");
    stub.cutShort = failure == QLatin1String("cut short");
    pointAt(failure == QLatin1String("refused")
                ? QStringLiteral("http://127.0.0.1:%1/quindora/aggiornamenti").arg(refusedPort())
                : stub.endpoint());
    // The 400 ms here is what the no-answer message reports as "0.4 secondi".
    testwin::updateCheck(*frm).connection().timeoutMs = 400;
    QElapsedTimer t;
    t.start();
    check(menu);
    // Each failure must end the check well before 5 s, so none waits on the 15 s timeout set in
    // init.
    QVERIFY(t.elapsed() < 5000);
    // A quiet check tells no failure at all.
    if (!menu) {
        QCOMPARE(boxes.size(), 0);
        return;
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].kind, msg::Kind::Error);
    const InstallationCodes codes = InstallationCodes::loadOrCreate(frm->settings().RoamingDir);
    // The error text must not echo the request's query, or the password and user code would appear
    // in the box.
    QVERIFY2(!boxes[0].text.contains(codes.psw) && !boxes[0].text.contains(codes.codusr), qPrintable(boxes[0].text));
    // Refused and cut-short failures are told with different leading error numbers, 1 and 2.
    if (failure == QLatin1String("refused"))
        QVERIFY2(boxes[0].text.startsWith(QStringLiteral("Errore 1: ")), qPrintable(boxes[0].text));
    else if (failure == QLatin1String("cut short"))
        QVERIFY2(boxes[0].text.startsWith(QStringLiteral("Errore 2: ")), qPrintable(boxes[0].text));
    else
        QCOMPARE(boxes[0].text, QStringLiteral("Il servizio di aggiornamento non ha risposto entro 0.4 secondi."));
}

void TestUpdateCheck::slowAnswerLeavesTheWindowWorking_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("menu") << true;
    QTest::newRow("quiet") << false;
}

void TestUpdateCheck::slowAnswerLeavesTheWindowWorking()
{
    QFETCH(bool, menu);
    StubHttp stub("3");
    // The stub waits 5 s before answering, which gives the time to use the window below.
    stub.delayMs = 5000;
    pointAt(stub.endpoint());
    frm->show();
    QVERIFY(QTest::qWaitForWindowActive(frm));
    QSignalSpy done(&testwin::updateCheck(*frm), &UpdateCheck::finished);
    QElapsedTimer t;
    t.start();
    if (menu)
        ui::find<QAction>(*frm, "mnuControlloAggiornamenti")->trigger();
    else
        testwin::updateCheck(*frm).mnuControlloAggiornamentiClick(&testwin::helpMenu(*frm).TimerShowSplash);
    // Starting the check must return within 1 s; the request goes on while the event loop runs.
    QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
    QTRY_COMPARE(stub.requests.size(), 1);

    // While the answer is on its way the window takes keys and clicks.
    QTest::keyClick(frm, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(testwin::configPanel(*frm).isVisible());
    QTest::mouseClick(testwin::configPanel(*frm).btnChiudiVisualizzazione, Qt::LeftButton);
    QVERIFY(testwin::configPanel(*frm).isHidden());
    // The stub has not answered yet, so the steps above ran during the wait, not after it.
    QCOMPARE(stub.answered, 0);
    QVERIFY(testwin::updateCheck(*frm).running());
    // Only a check asked for shows that it is waiting.
    if (menu) {
        // The told check shows a wait cursor for its whole duration; the quiet one shows none.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    } else {
        QVERIFY(!QApplication::overrideCursor());
    }
    QVERIFY(boxes.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 10000);
    // finished must not come before about the stub's 5 s delay, with 500 ms slack for timer
    // granularity.
    QVERIFY(t.elapsed() >= 4500);
    // The wait cursor is removed once the check ends.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(boxes.size(), menu ? 1 : 0);
    if (menu)
        QCOMPARE(boxes[0].text, QStringLiteral("Il programma è già aggiornato all'ultima versione."));
}

void TestUpdateCheck::closingDuringASlowAnswer()
{
    StubHttp stub("4[VER]2.1.0[ENDVER]");
    stub.delayMs = 5000;
    pointAt(stub.endpoint());
    frm->show();
    QVERIFY(QTest::qWaitForWindowActive(frm));
    ui::find<QAction>(*frm, "mnuControlloAggiornamenti")->trigger();
    QTRY_COMPARE(stub.requests.size(), 1);
    // "Uscita dal programma" while the check waits: the window closes at once.
    ui::find<QAction>(*frm, "mnuUscita")->trigger();
    QVERIFY(!frm->isVisible());
    QVERIFY(!testwin::updateCheck(*frm).running());
    QVERIFY(!QApplication::overrideCursor());
    // What the service says afterwards reaches nobody.
    QTest::qWait(5500);
    QVERIFY(boxes.isEmpty());
    QVERIFY(opened.isEmpty());
}

void TestUpdateCheck::askedWhileTheQuietCheckWaits()
{
    StubHttp stub("3");
    // 1.5 s gives time to ask from the menu while the quiet request is still pending.
    stub.delayMs = 1500;
    pointAt(stub.endpoint());
    frm->show();
    QVERIFY(QTest::qWaitForWindowActive(frm));
    QSignalSpy done(&testwin::updateCheck(*frm), &UpdateCheck::finished);
    testwin::updateCheck(*frm).mnuControlloAggiornamentiClick(&testwin::helpMenu(*frm).TimerShowSplash);
    QTRY_COMPARE(stub.requests.size(), 1);
    // Asked from the menu meanwhile: no second request, the running one tells its outcome.
    ui::find<QAction>(*frm, "mnuControlloAggiornamenti")->trigger();
    QVERIFY(QApplication::overrideCursor());
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
    QCOMPARE(stub.requests.size(), 1);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Il programma è già aggiornato all'ultima versione."));
    QVERIFY(!QApplication::overrideCursor());
}

void TestUpdateCheck::versionWithMarkupIsPlainText()
{
    StubHttp stub("4[VER]<a href='file:///etc/passwd'>x</a>[ENDVER]");
    pointAt(stub.endpoint());
    // The real QMessageBox is needed here, so the label's text format can be checked and clicked.
    msg::setHook({}); // the real box
    FileOpener desktop;
    // Routes file URLs to desktop, so a link in the box that reacted to a click would show up in
    // asked.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    // Removes the handler even when a check below returns early, since desktop dies at the end of
    // this function.
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    frm->show();
    QVERIFY(QTest::qWaitForWindowActive(frm));

    QString shown;
    bool plain = false;
    bool seen = false;
    QTimer poll;
    // The real box runs its own modal loop inside check(), so a timer inspects it. seen limits the
    // work to the first box found.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        seen = true;
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = label->text();
        plain = label->textFormat() == Qt::PlainText;
        // Clicks over the whole text, where a link would be.
        for (int y = 2; y < label->height(); y += 4)
            for (int x = 2; x < label->width(); x += 4)
                QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, y));
        // Answers No, so the offer itself opens nothing either.
        box->button(QMessageBox::No)->click();
    });
    poll.start(50);
    check(true);
    QVERIFY(seen);
    // The markup must appear as literal characters, proving it was not rendered.
    QCOMPARE(shown, QStringLiteral("E' disponibile la nuova versione <a href='file:///etc/passwd'>x</a>.\n\r\n\r"
                                   "Richiamo la pagina di download?"));
    QCOMPARE(desktop.asked, QList<QUrl>{});
    QCOMPARE(opened, QList<QUrl>{});
    QVERIFY(plain);
}

void TestUpdateCheck::offerWaitsForTheStartLettura()
{
    // "Leggi il catalogo all'avvio": the quiet check and "Lettura" start together, and the
    // answer comes while the load lets events run.
    StubHttp stub("4[VER]2.1.0[ENDVER]");
    pointAt(stub.endpoint());
    // A catalogue with a header and two rows, which the status bar reports as "Articoli
    // selezionati: 2".
    QTemporaryDir dir;
    QFile cat(dir.filePath("listino.csv"));
    QVERIFY(cat.open(QIODevice::WriteOnly));
    cat.write("Codice;Descrizione\nA1;uno\nA2;due\n");
    cat.close();
    frm->show();
    testwin::configPanel(*frm).FilenameEdit1->setText(cat.fileName());
    // Only the first file is loaded.
    testwin::configPanel(*frm).FilenameEdit2->clear();
    LoadSequence &load = testwin::loadSequence(*frm);
    int shownDuringLoad = -1;
    // Starts the quiet check once the workbook is read and lets events run until it ends.
    // shownDuringLoad keeps the box count at that moment, or -1 if the check did not end within 10
    // s.
    connect(&load, &LoadSequence::workbookRead, this, [&] {
        testwin::updateCheck(*frm).mnuControlloAggiornamentiClick(&testwin::helpMenu(*frm).TimerShowSplash);
        const bool arrived = QTest::qWaitFor([&] { return !testwin::updateCheck(*frm).running(); }, 10000);
        shownDuringLoad = arrived ? int(boxes.size()) : -1;
    });
    QSignalSpy loaded(&load, &LoadSequence::loaded);
    QTest::mouseClick(ui::find<QToolButton>(*frm, "sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(stub.answered, 1);
    // The answer arrived during the load (answered is 1) but no box came, so the offer is held
    // until loading finishes.
    QCOMPARE(shownDuringLoad, 0);
    QCOMPARE(ui::find<QLabel>(*frm, "StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 2"));
    // Once the catalogue is in, the offer is made.
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, Offer210);
}

void TestUpdateCheck::offerFitsTheScreen()
{
    // A version text of 80 KB, as a faulty or hostile service may send.
    const QByteArray version = QByteArray("2.1.0-") + QByteArray(80 * 1024, 'x');
    StubHttp stub("4[VER]" + version + "[ENDVER]");
    pointAt(stub.endpoint());
    frm->show();
    // The real box is needed to measure its geometry on screen.
    msg::setHook({});
    QRect box, screen;
    QStringList buttonsOff;
    QString details;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        look.stop();
        box = shown->frameGeometry();
        screen = shown->screen()->availableGeometry();
        for (QAbstractButton *b : shown->buttons()) {
            const QRect place(b->mapToGlobal(QPoint(0, 0)), b->size());
            // Collects the text of each visible button not entirely on the available screen area.
            if (b->isVisible() && !screen.contains(place))
                buttonsOff << b->text();
        }
        details = shown->detailedText();
        // Closing the box without Yes; the check must then open nothing.
        shown->reject();
    });
    look.start(20);
    check(false);
    look.stop();
    QVERIFY(box.isValid());
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                  .arg(box.width()).arg(box.height()).arg(box.x()).arg(box.y())));
    QVERIFY2(buttonsOff.isEmpty(), qPrintable(buttonsOff.join(QLatin1Char(' '))));
    // Nothing of it is lost: the whole text is in the box's details.
    QVERIFY(details.startsWith(QStringLiteral("E' disponibile la nuova versione ") + QString::fromLatin1(version) + '.'));
    QVERIFY(details.endsWith(QStringLiteral("Richiamo la pagina di download?")));
    QCOMPARE(opened.size(), 0);
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
