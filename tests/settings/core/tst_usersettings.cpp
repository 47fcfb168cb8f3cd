// The per-user options of a counter or a kiosk read back from the file they were
// written to, and what a hand-edited file makes of them.
#include "settings/core/usersettings.h"
#include "settings/core/folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestUserSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void readBack();
    void columnWidthsByTitle_data();
    void columnWidthsByTitle();
    void handEditedFile_data();
    void handEditedFile();
};

namespace {
// Makes sure the config folder under dir exists before a UserSettings reads or writes there. It
// returns dir itself rather than the config folder, because that is the root the settings are
// built from.
QString roaming(const QTemporaryDir &dir)
{
    QDir().mkpath(folders::configDir(dir.path()));
    return dir.path();
}
} // namespace

// A fresh folder holds no file, so each getter must return its empty value: false, 0, a null
// QRect, an empty list, and width 0 for a title never stored.
void TestUserSettings::defaults()
{
    QTemporaryDir dir;
    const UserSettings s(roaming(dir));
    QCOMPARE(s.avviaSchermoIntero(), false);
    QCOMPARE(s.ripristinoMinuti(), 0);
    QCOMPARE(s.windowGeometry(), QRect());
    QCOMPARE(s.windowMaximized(), false);
    QCOMPARE(s.dividerSizes(QStringLiteral("ScreenSplitter")), QList<int>());
    QCOMPARE(s.columnWidth(QStringLiteral("Codice")), 0);
}

// The inner block ends the first instance before the second is built, so the values must be on
// disk by then. The second instance can only have read them from the file.
void TestUserSettings::readBack()
{
    QTemporaryDir dir;
    {
        UserSettings s(roaming(dir));
        s.setAvviaSchermoIntero(true);
        s.setRipristinoMinuti(15);
        // Geometry and the maximized flag are stored by one call and read back separately.
        s.setWindowPlace(QRect(104, 130, 1100, 760), true);
        s.setDividerSizes(QStringLiteral("SplitterConfronto"), {180, 420});
    }
    const UserSettings s(roaming(dir));
    QCOMPARE(s.avviaSchermoIntero(), true);
    QCOMPARE(s.ripristinoMinuti(), 15);
    QCOMPARE(s.windowGeometry(), QRect(104, 130, 1100, 760));
    QCOMPARE(s.windowMaximized(), true);
    QCOMPARE(s.dividerSizes(QStringLiteral("SplitterConfronto")), QList<int>({180, 420}));
}

// Titles hold characters a settings file treats specially: a slash as a group separator, equals,
// semicolons, brackets, backslashes and non-ASCII letters. Each must come back unchanged as a key.
void TestUserSettings::columnWidthsByTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << QStringLiteral("Potenza");
    QTest::newRow("a slash, a group in the file") << QStringLiteral("Larghezza/Altezza (mm)");
    QTest::newRow("equals, semicolon, brackets") << QStringLiteral("Prezzo = [€]; IVA");
    QTest::newRow("backslash and accents") << QStringLiteral("Città\\Paese àèìòù");
    QTest::newRow("markers of a title") << QStringLiteral("[b:Codice] #1");
}

// A second width is stored beside the first, to show that one title does not overwrite or hide
// another.
void TestUserSettings::columnWidthsByTitle()
{
    QFETCH(QString, title);
    QTemporaryDir dir;
    {
        UserSettings s(roaming(dir));
        s.setColumnWidth(title, 217);
        s.setColumnWidth(QStringLiteral("Altro"), 90);
    }
    const UserSettings s(roaming(dir));
    // For "Potenza", the probe title is "POTENZA" and must read 0. For a title already all in
    // capitals, toUpper would give the same string, so a trailing space is added instead.
    QCOMPARE(s.columnWidth(title), 217);
    QCOMPARE(s.columnWidth(QStringLiteral("Altro")), 90);
    // A title differing in case or by a space is another column.
    QCOMPARE(s.columnWidth(title.toUpper() == title ? title + QLatin1Char(' ') : title.toUpper()), 0);
}

// Each row gives the raw bytes of the file, the minutes expected and the divider sizes expected.
// Bad values read as off (0) or as no sizes; they are not clamped. For example, 999999 exceeds a
// day's 1440 minutes and -5 is below zero, so both give 0. One bad element drops the whole divider
// list: "400,alto" gives an empty list, not {400}.
void TestUserSettings::handEditedFile_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QList<int>>("divider");
    QTest::newRow("minutes as written") << QByteArray("[Uso]\nRipristinaDopoMinuti=7\n") << 7 << QList<int>();
    QTest::newRow("minutes not a number: off") << QByteArray("[Uso]\nRipristinaDopoMinuti=cinque\n") << 0
                                               << QList<int>();
    QTest::newRow("negative minutes: off") << QByteArray("[Uso]\nRipristinaDopoMinuti=-5\n") << 0 << QList<int>();
    QTest::newRow("more than a day: off") << QByteArray("[Uso]\nRipristinaDopoMinuti=999999\n") << 0 << QList<int>();
    QTest::newRow("divider with a word in it: none")
        << QByteArray("[Divisori]\nScreenSplitter=\"400,alto\"\n") << 0 << QList<int>();
    QTest::newRow("divider negative: none") << QByteArray("[Divisori]\nScreenSplitter=\"400,-3\"\n") << 0
                                            << QList<int>();
    QTest::newRow("divider as written") << QByteArray("[Divisori]\nScreenSplitter=\"400,230\"\n") << 0
                                        << QList<int>({400, 230});
}

// The file is written at UserSettings::fileOf before any UserSettings exists, so the first
// instance sees only these hand-written bytes. roaming() also creates the folder, so the open can
// succeed.
void TestUserSettings::handEditedFile()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, minutes);
    QFETCH(QList<int>, divider);
    QTemporaryDir dir;
    QFile f(UserSettings::fileOf(roaming(dir)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(lines);
    f.close();
    // dir.path() is the same root that roaming() returned above.
    const UserSettings s(dir.path());
    QCOMPARE(s.ripristinoMinuti(), minutes);
    QCOMPARE(s.dividerSizes(QStringLiteral("ScreenSplitter")), divider);
}

// No widgets are needed, so a core application is enough.
QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
