#include "settings/core/folders.h"

#include <QDir>
#include <QTest>

class TestFolders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noZero_data();
    void noZero();
    void folders();
    void workbookPaths();
};

void TestFolders::noZero_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("02") << "02" << "2";
    QTest::newRow("12") << "12" << "12";
    QTest::newRow("010 keeps one character") << "010" << "1";
    QTest::newRow("0") << "0" << "";
    QTest::newRow("empty") << "" << "";
}

void TestFolders::noZero()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(folders::NoZero(in), out);
}

void TestFolders::folders()
{
    const QChar s = QDir::separator();
    QCOMPARE(folders::workDirOf(QStringLiteral("/opt/Prog App/quindora")), QStringLiteral("/opt/Prog App").replace('/', s));
    const QString roaming = folders::roamingDir(QStringLiteral("/home/u/.config"));
    QCOMPARE(roaming, QStringLiteral("/home/u/.config") + s + "Morvane" + s + "Quindora2");
    QCOMPARE(folders::configDir(roaming), roaming + s + "cfg64" + s);
    QCOMPARE(folders::defaultConfigFile(roaming), roaming + s + "cfg64" + s + "Quindora.cfg");

    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-here");
    QCOMPARE(folders::appDataDir(), QDir::toNativeSeparators(QStringLiteral("/tmp/xdg-here")));
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(folders::appDataDir(), QDir::toNativeSeparators(QDir::homePath() + "/.config"));
}

void TestFolders::workbookPaths()
{
    QCOMPARE(folders::resolveWorkbookPath(QStringLiteral("Example.xlsx"), QStringLiteral("/opt/q")),
             QStringLiteral("/opt/q/Example.xlsx"));
    QCOMPARE(folders::resolveWorkbookPath(QStringLiteral("/data/c.xls"), QStringLiteral("/opt/q")),
             QStringLiteral("/data/c.xls"));
    QCOMPARE(folders::resolveWorkbookPath(QString(), QStringLiteral("/opt/q")), QString());
}

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
