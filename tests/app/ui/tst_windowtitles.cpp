// The titles the desktop shows for the program's windows: the program's own, with
// nothing appended by the window system. The desktop platforms (X11, Windows) all
// make the shown title from the window's title by the platform layer's one rule,
// which is read here for the real windows of the real application object.
#include "support/mainwindow.h"
#include "app/ui/application.h"
#include "app/ui/forms.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/ui/loadsequence.h"
#include "search/ui/tfrmchoose.h"
#include "search/ui/tfrmrange.h"
#include "settings/ui/configpanel.h"
#include "support/controls.h"
#include "widgets/messageboxes.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <qpa/qplatformwindow.h>

namespace {
// Derived only to reach QPlatformWindow's protected static formatWindowTitle and never
// instantiated; a widget without a native window gives "(no window)", so the comparison fails with
// readable text.
struct DesktopTitle : QPlatformWindow
{
    static QString of(const QWidget *w)
    {
        return w->windowHandle() ? formatWindowTitle(w->windowHandle()->title(), QStringLiteral(" \u2014 "))
                                 : QStringLiteral("(no window)");
    }
};

QString fixture(const char *name)
{
    return QStringLiteral(QUINDORA_FIXTURES "/search/") + QString::fromLatin1(name);
}
} // namespace

class TestWindowTitles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void mainWindowBeforeAndAfterLettura();
    void dialogs_data();
    void dialogs();
    void messageBoxes_data();
    void messageBoxes();

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

// Runs before each test function: every function gets a new, empty configuration folder, and the
// previous one is deleted when it is replaced.
void TestWindowTitles::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
}

void TestWindowTitles::mainWindowBeforeAndAfterLettura()
{
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Before any catalogue is read, the title is the program's alone.
    QCOMPARE(DesktopTitle::of(&w), QStringLiteral("Quindora 64 bit - Keltrosa - v2.0.0"));
    // The desktop still finds the program's entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("it.morvane.quindora"));

    msg::setHook([](msg::Kind, const QString &) { return false; });
    testwin::configPanel(w).FilenameEdit1->setText(fixture("colori.xlsx"));
    testwin::configPanel(w).FilenameEdit2->setText(fixture("colori_regole.xlsx"));
    QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);
    // The click starts the load; QTRY_COMPARE waits until the load sequence's loaded signal has
    // come once.
    QTest::mouseClick(ui::find<QToolButton>(w, "sbLoad"), Qt::LeftButton);
    QTRY_COMPARE(loaded.size(), 1);
    msg::setHook({});
    // After the load, the catalogue's path is appended after " - ".
    QCOMPARE(DesktopTitle::of(&w), QStringLiteral("Quindora 64 bit - Keltrosa - v2.0.0 - ") + fixture("colori.xlsx"));
}

void TestWindowTitles::dialogs_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("title");
    QTest::newRow("range") << 0 << "Impostazione del range di ricerca";
    QTest::newRow("release") << 1 << "Impostazione parametri di ricerca";
}

void TestWindowTitles::dialogs()
{
    QFETCH(int, which);
    QFETCH(QString, title);
    TfrmMain w;
    w.show();
    // 0 picks frmRange, any other value frmChoose.
    QDialog *d = ui::topLevel<QDialog>(which == 0 ? "frmRange" : "frmChoose");
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QString shown = DesktopTitle::of(d);
    // Hidden before QCOMPARE, which returns on failure, so a failing row does not leave the dialog
    // shown for the next one.
    d->hide();
    QCOMPARE(shown, title);
}

void TestWindowTitles::messageBoxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("information") << int(msg::Kind::Information) << "Informazione";
    QTest::newRow("error") << int(msg::Kind::Error) << "Errore";
    QTest::newRow("confirmation") << int(msg::Kind::Confirmation) << "Conferma";
}

void TestWindowTitles::messageBoxes()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QString shown;
    // The zero timer fires once an event loop runs, that is inside the box msg::show opens;
    // rejecting the box lets msg::show return, and only then is `shown` compared.
    QTimer::singleShot(0, this, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        shown = DesktopTitle::of(box);
        box->reject();
    });
    // The kind is kept in the data as an int and turned back into msg::Kind here.
    msg::show(&w, msg::Kind(kind), QStringLiteral("Testo"));
    QCOMPARE(shown, title);
}

int main(int argc, char **argv)
{
    // The program's own application object, so the windows get the same titles and desktop entry
    // as in the program.
    Application app(argc, argv);
    TestWindowTitles test;
    const int rc = QTest::qExec(&test, argc, argv);
    // Forms are destroyed after the tests but while `app` still exists.
    forms::destroyAll();
    return rc;
}

#include "tst_windowtitles.moc"
