// The main window on small and scaled screens: it opens inside the screen's free
// area, menu and tool bar included. Each screen needs a platform of its own, so each
// row starts this program again on an offscreen screen of that size and reads back
// where the real window opened.
#include "support/mainwindow.h"
#include "app/ui/application.h"
#include "app/ui/tfrmmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The child sees this variable set by opensInsideTheScreen, and main then runs reportPlacement
// instead of the tests, so one executable is both the test and the program it measures.
const char *const ReportVariable = "QUINDORA_PLACEMENT_REPORT";

// Four numbers in the order x, y, width, height; rectOf reads them back in that same order.
QJsonArray rectJson(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QRect rectOf(const QJsonValue &v)
{
    const QJsonArray a = v.toArray();
    return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
}

// The widget's rectangle in screen coordinates, its top-left mapped to global with its own size,
// so that menu, tool bar and status compare against the screen's available geometry in one
// coordinate system.
QRect globalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The child: the real application and main window on the screen it was given.
int reportPlacement(int argc, char **argv)
{
    // The program's own application object, so whatever it sets up at start is in place before the
    // window is built.
    Application app(argc, argv);
    TfrmMain w;
    w.show();
    // An exit code of 2 makes the parent's check of exit code 0 fail.
    if (!QTest::qWaitForWindowExposed(&w))
        return 2;
    // Lets pending events run for 50 ms before the geometry is read.
    QTest::qWait(50);
    const QJsonObject report{
        {"available", rectJson(w.screen()->availableGeometry())},
        {"frame", rectJson(w.frameGeometry())},
        {"client", rectJson(w.geometry())},
        {"minimum", QJsonArray{w.minimumWidth(), w.minimumHeight()}},
        {"menu", rectJson(globalRect(w.menuBar()))},
        {"toolbar", rectJson(globalRect(ui::find<QWidget>(w, "ButtonsPanel")))},
        {"status", rectJson(globalRect(ui::find<QLabel>(w, "StatusPanel1")))},
    };
    // Only this compact JSON goes to standard output: the parent parses all of it as one object,
    // so any other text written there would leave the object empty.
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensInsideTheScreen_data();
    void opensInsideTheScreen();
};

void TestWindowPlacement::opensInsideTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");           // 144 is 150 % of the base 96
    QTest::addColumn<QByteArray>("scale");  // QT_SCALE_FACTOR, the user's own scaling
    QTest::addColumn<QSize>("client");      // the size it should open with
    QTest::newRow("1920x1080: designed size") << QSize(1920, 1080) << 96 << QByteArray() << QSize(1330, 900);
    QTest::newRow("1024x768 laptop") << QSize(1024, 768) << 96 << QByteArray() << QSize(1020, 764);
    QTest::newRow("1366x768 laptop") << QSize(1366, 768) << 96 << QByteArray() << QSize(1330, 764);
    // 144 dpi against the base of 96 is a scale of 1.5, as is the next row's QT_SCALE_FACTOR, so
    // both expect the same size; the 1920x1080 screen is then 1280x720 in device-independent
    // pixels.
    QTest::newRow("1920x1080 at 150 %") << QSize(1920, 1080) << 144 << QByteArray() << QSize(1278, 718);
    QTest::newRow("1920x1080, scale factor 1.5") << QSize(1920, 1080) << 96 << QByteArray("1.5") << QSize(1278, 718);
}

void TestWindowPlacement::opensInsideTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(QByteArray, scale);
    QFETCH(QSize, client);
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // One screen at 0,0 for the offscreen platform, its logical dpi set against a base of 96.
    const QJsonObject shape{{"name", "Schermo"}, {"x", 0}, {"y", 0}, {"width", screen.width()},
                            {"height", screen.height()}, {"logicalDpi", dpi}, {"logicalBaseDpi", 96}};
    config.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{shape}}}).toJson());
    config.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ReportVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
    // The child's configuration folder is the empty temporary directory, so it starts with no
    // saved settings.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    // A QT_SCALE_FACTOR inherited from the environment is removed, or it would also scale the rows
    // that expect no scaling.
    if (scale.isEmpty())
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    else
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    child.setProcessEnvironment(env);
    // This same executable, with no arguments; the report variable makes its main run
    // reportPlacement.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QJsonObject r = QJsonDocument::fromJson(child.readAllStandardOutput()).object();
    // An empty object means the output was no JSON object; the child's standard error is shown
    // instead.
    QVERIFY2(!r.isEmpty(), child.readAllStandardError().constData());

    const QRect available = rectOf(r["available"]);
    const QRect frame = rectOf(r["frame"]);
    const QString where = QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                              .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                              .arg(available.width()).arg(available.height());
    // The frame includes the window system's decorations, so the whole window, not just its client
    // area, must fit.
    QVERIFY2(available.contains(frame), qPrintable(where));
    for (const char *part : {"menu", "toolbar", "status"})
        QVERIFY2(available.contains(rectOf(r[part])), part);
    QCOMPARE(rectOf(r["client"]).size(), client);
    // Centred in the free area.
    QVERIFY(qAbs(frame.left() - available.left() - (available.right() - frame.right())) <= 1);
    QVERIFY(qAbs(frame.top() - available.top() - (available.bottom() - frame.bottom())) <= 1);
    const QJsonArray minimum = r["minimum"].toArray();
    // A minimum size larger than the expected client size would keep the window from opening at
    // that size.
    QVERIFY(minimum[0].toInt() <= client.width() && minimum[1].toInt() <= client.height());
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(ReportVariable))
        return reportPlacement(argc, argv);
    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
