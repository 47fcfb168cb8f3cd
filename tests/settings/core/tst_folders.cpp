/*
 * Checks the helpers that place the program's files. They derive the work, per-user, configuration
 * and data folders from given base paths and the XDG_CONFIG_HOME variable. They turn a typed or
 * pasted workbook name into a full path beside the program folder. They find the program folder
 * from the executable's place in a real folder tree. Expected paths are built with the native
 * separator, so the same checks hold on each platform.
 */
#include "settings/core/folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFolders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noZero_data();
    void noZero();
    void folders();
    void workbookPaths();
    void programFolder_data();
    void programFolder();
};

// The rows fix the exact results, including "010" giving "1" and "0" giving empty text.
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
    // workDirOf returns the folder that holds the given path, in native separators.
    QCOMPARE(folders::workDirOf(QStringLiteral("/opt/Prog App/quindora")), QStringLiteral("/opt/Prog App").replace('/', s));
    const QString roaming = folders::roamingDir(QStringLiteral("/home/u/.config"));
    QCOMPARE(roaming, QStringLiteral("/home/u/.config") + s + "Morvane" + s + "Quindora2");
    // configDir ends with a separator, while defaultConfigFile adds the file name inside that
    // folder.
    QCOMPARE(folders::configDir(roaming), roaming + s + "cfg64" + s);
    QCOMPARE(folders::defaultConfigFile(roaming), roaming + s + "cfg64" + s + "Quindora.cfg");

    // appDataDir follows XDG_CONFIG_HOME while it is set and falls back to ~/.config once it is
    // unset.
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-here");
    QCOMPARE(folders::appDataDir(), QDir::toNativeSeparators(QStringLiteral("/tmp/xdg-here")));
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(folders::appDataDir(), QDir::toNativeSeparators(QDir::homePath() + "/.config"));
}

// A relative name is joined to the given program folder, an absolute path is kept, and empty text
// stays empty. Pasted text loses surrounding blanks, line breaks and quotes. A file URL is
// percent-decoded, so %20 becomes a space and %C3%A0 becomes "à". A quoted relative name is still
// resolved against the folder.
void TestFolders::workbookPaths()
{
    QCOMPARE(folders::resolveWorkbookPath(QStringLiteral("Example.xlsx"), QStringLiteral("/opt/q")),
             QStringLiteral("/opt/q/Example.xlsx"));
    QCOMPARE(folders::resolveWorkbookPath(QStringLiteral("/data/c.xls"), QStringLiteral("/opt/q")),
             QStringLiteral("/data/c.xls"));
    QCOMPARE(folders::resolveWorkbookPath(QString(), QStringLiteral("/opt/q")), QString());
    // Pasted from a file manager or a mail: what is around the path goes.
    const QList<std::pair<QString, QString>> pasted{
        {QStringLiteral("  /data/c.xls \n"), QStringLiteral("/data/c.xls")},
        {QStringLiteral("\"/data/a b/c.xls\""), QStringLiteral("/data/a b/c.xls")},
        {QStringLiteral("file:///data/a%20b/c%C3%A0.xls"), QString::fromUtf8("/data/a b/cà.xls")},
        {QStringLiteral("\"Example.xlsx\""), QStringLiteral("/opt/q/Example.xlsx")},
    };
    for (const auto &[typed, file] : pasted)
        QCOMPARE(folders::resolveWorkbookPath(typed, QStringLiteral("/opt/q")), file);
}

// With the executable in X/bin, a sibling folder X/share/quindora is chosen when it exists as a
// folder. Otherwise the executable's own folder is used. A share folder for another program, or a
// regular file with the expected name, does not count.
void TestFolders::programFolder_data()
{
    QTest::addColumn<QStringList>("folders"); // made under a temporary root
    QTest::addColumn<QString>("file");    // made as an empty file, when given
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("expected");
    QTest::newRow("installed") << QStringList{"usr/bin", "usr/share/quindora"} << QString() << "usr/bin/quindora"
                               << "usr/share/quindora";
    QTest::newRow("build tree") << QStringList{"build/bin"} << QString() << "build/bin/quindora" << "build/bin";
    QTest::newRow("another program's share") << QStringList{"opt/bin", "opt/share/other"} << QString()
                                             << "opt/bin/quindora" << "opt/bin";
    QTest::newRow("a file named like the folder") << QStringList{"p/bin", "p/share"} << "p/share/quindora"
                                                  << "p/bin/quindora" << "p/bin";
}

void TestFolders::programFolder()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, file);
    QFETCH(QString, exe);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The folders and the file are made for real under a temporary root, because the result
    // depends on what exists on disk.
    for (const QString &f : folders)
        QVERIFY(QDir(root.path()).mkpath(f));
    if (!file.isEmpty()) {
        QFile made(root.filePath(file));
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    QCOMPARE(folders::programFolderOf(QDir::toNativeSeparators(root.filePath(exe))),
             QDir::toNativeSeparators(root.filePath(expected)));
}

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
