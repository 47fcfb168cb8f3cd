// The catalogues read last as the per-user file keeps them: written by the program and
// read back by the next start, or edited by hand.
#include "settings/core/recentfiles.h"
#include "settings/core/usersettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestRecentCatalogues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keptAcrossAStart_data();
    void keptAcrossAStart();
    void editedByHand_data();
    void editedByHand();
};

void TestRecentCatalogues::keptAcrossAStart_data()
{
    // Paths are listed in the order they were read, and kept is the expected list, most recent
    // first.
    QTest::addColumn<QStringList>("read"); // in the order they were read
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("most recent first") << QStringList{"/c/a.xlsx", "/c/b.ods"} << QStringList{"/c/b.ods", "/c/a.xlsx"};
    QTest::newRow("read again moves up, once")
        << QStringList{"/c/a.xlsx", "/c/b.ods", "/c/a.xlsx"} << QStringList{"/c/a.xlsx", "/c/b.ods"};
    QTest::newRow("the same file by another name")
        << QStringList{"/c/a.xlsx", "/c/sub/../a.xlsx", "/c/./b.csv"} << QStringList{"/c/b.csv", "/c/a.xlsx"};
    QTest::newRow("five at most") << QStringList{"/1.xls", "/2.xls", "/3.xls", "/4.xls", "/5.xls", "/6.xls"}
                                  << QStringList{"/6.xls", "/5.xls", "/4.xls", "/3.xls", "/2.xls"};
    QTest::newRow("commas, quotes and spaces in names")
        << QStringList{"/c/Rossi, Bianchi.xlsx", "/c/\"Listino\" 2027.txt"}
        << QStringList{"/c/\"Listino\" 2027.txt", "/c/Rossi, Bianchi.xlsx"};
}

// The inner block ends the first UserSettings before fresh ones read the same home folder, so the
// comparison covers what survives a restart. withFirst moves a path to the front without repeating
// it, and keeps at most five.
void TestRecentCatalogues::keptAcrossAStart()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, kept);
    QTemporaryDir home;
    {
        UserSettings settings(home.path());
        for (const QString &file : read)
            settings.setRecentCatalogues(recent::withFirst(settings.recentCatalogues(), file));
    }
    QStringList expected;
    // Stored paths are absolute and cleaned, so "/c/sub/../a.xlsx" and "/c/./b.csv" match
    // "/c/a.xlsx" and "/c/b.csv".
    for (const QString &file : kept)
        expected << QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    QCOMPARE(UserSettings(home.path()).recentCatalogues(), expected);
    // Reading catalogues never turns on the start-up read option, so it stays false.
    QVERIFY(!UserSettings(home.path()).leggiCatalogoAllAvvio());
}

// Recenti is a comma-separated list under [Cataloghi]. As the rows show, blanks around entries go,
// empty entries and repeats are dropped, only the first five are kept, and "Recenti=" gives an
// empty list.
void TestRecentCatalogues::editedByHand_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("read");
    QTest::newRow("blanks and repeats")
        << QByteArray("Recenti=/c/a.xlsx, , /c/a.xlsx, /c/b.xlsx") << QStringList{"/c/a.xlsx", "/c/b.xlsx"};
    QTest::newRow("more than five") << QByteArray("Recenti=/1.xls, /2.xls, /3.xls, /4.xls, /5.xls, /6.xls")
                                    << QStringList{"/1.xls", "/2.xls", "/3.xls", "/4.xls", "/5.xls"};
    QTest::newRow("one file") << QByteArray("Recenti=/c/a.xlsx") << QStringList{"/c/a.xlsx"};
    QTest::newRow("empty") << QByteArray("Recenti=") << QStringList{};
}

void TestRecentCatalogues::editedByHand()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, read);
    QTemporaryDir home;
    // fileOf names the per-user file under the given home, and its folder is made before the file
    // is written by hand.
    const QString path = UserSettings::fileOf(home.path());
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is written by hand: the line under test, then a start-up section that turns on
    // LeggiCatalogo. That flag must read back too, showing the edited list did not upset the rest
    // of the file.
    f.write("[Cataloghi]\n" + line + "\n[Avvio]\nLeggiCatalogo=true\n");
    f.close();
    const UserSettings settings(home.path());
    QCOMPARE(settings.recentCatalogues(), read);
    QVERIFY(settings.leggiCatalogoAllAvvio());
}

QTEST_GUILESS_MAIN(TestRecentCatalogues)
#include "tst_recentcatalogues.moc"
