/*
 * Checks the string helpers of util/core/strfun.h with Qt Test. helpers_data lists rows that each
 * name a helper, its arguments and the expected result, and helpers calls that helper by name and
 * compares. trimAndCase calls Trim, UpperAZ and SameName directly.
 */
#include "util/core/strfun.h"

#include <QDir>
#include <QTest>

using namespace util;

class TestStrFun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpers_data();
    void helpers();
    void trimAndCase();
};

void TestStrFun::helpers_data()
{
    QTest::addColumn<QString>("fn");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // Slash appends the platform separator, so the expected value of "Slash adds" changes with the
    // system the test runs on.
    const QString sep = QDir::separator();

    QTest::newRow("Slash adds") << "Slash" << QStringList{"/opt/app/data"} << "/opt/app/data" + sep;
    QTest::newRow("Slash keeps backslash") << "Slash" << QStringList{"C:\\data\\"} << "C:\\data\\";
    QTest::newRow("Slash keeps slash") << "Slash" << QStringList{"data/"} << "data/";
    // An empty path becomes the separator alone, not an empty string.
    QTest::newRow("Slash of empty") << "Slash" << QStringList{""} << sep;

    QTest::newRow("AltoBasso blanks and !") << "AltoBasso" << QStringList{"  !Note \t"} << "Note";
    QTest::newRow("AltoBasso #") << "AltoBasso" << QStringList{"#Code"} << "Code";
    QTest::newRow("AltoBasso keeps +") << "AltoBasso" << QStringList{"+Peso"} << "+Peso";
    QTest::newRow("AltoBasso keeps >") << "AltoBasso" << QStringList{">Colore"} << ">Colore";
    QTest::newRow("AltoBasso only first !") << "AltoBasso" << QStringList{"!!x"} << "!x";
    QTest::newRow("AltoBasso blank after !") << "AltoBasso" << QStringList{"! x"} << " x";
    QTest::newRow("AltoBasso empty") << "AltoBasso" << QStringList{""} << "";

    QTest::newRow("CopyThru version") << "CopyThru" << QStringList{"4[VER]2.1.0[ENDVER]", "[VER]", "[ENDVER]"} << "2.1.0";
    QTest::newRow("CopyThru no end") << "CopyThru" << QStringList{"4[VER]2.1.0", "[VER]", "[ENDVER]"} << "";
    // s1 missing: the search for s2 starts at the position equal to the length of s1.
    QTest::newRow("CopyThru no start") << "CopyThru" << QStringList{"abcdefg[ENDVER]x", "[VER]", "[ENDVER]"} << "efg";
    // A text shorter than the start marker gives an empty result.
    QTest::newRow("CopyThru short text") << "CopyThru" << QStringList{"ab", "[VER]", "[ENDVER]"} << "";

    QTest::newRow("SubstStr line feeds") << "SubstStr" << QStringList{"a\nb\nc", "\n", "$"} << "a$b$c";
    QTest::newRow("SubstStr remove CR") << "SubstStr" << QStringList{"a\r\nb\r", "\r", ""} << "a\nb";
    // Matches are replaced left to right without overlap: in "aaa" the first "aa" becomes "b" and
    // the last "a" stays, giving "ba".
    QTest::newRow("SubstStr no overlap") << "SubstStr" << QStringList{"aaa", "aa", "b"} << "ba";
    QTest::newRow("SubstStr case matters") << "SubstStr" << QStringList{"aA", "a", "x"} << "xA";
}

void TestStrFun::helpers()
{
    QFETCH(QString, fn);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QString got;
    // Any name other than the first three falls through to SubstStr, so a misspelled name in the
    // data runs SubstStr.
    if (fn == "Slash")
        got = Slash(args[0]);
    else if (fn == "AltoBasso")
        got = AltoBasso(args[0]);
    else if (fn == "CopyThru")
        got = CopyThru(args[0], args[1], args[2]);
    else
        got = SubstStr(args[0], args[1], args[2]);
    QCOMPARE(got, expected);
}

void TestStrFun::trimAndCase()
{
    // Besides blanks, Trim drops the leading control character and the trailing tab, CR and LF,
    // and keeps the inner blank.
    QCOMPARE(Trim(QStringLiteral("\x01 a b\t\r\n")), QStringLiteral("a b"));
    // UpperAZ raises only a to z, so the accented letters and the dash stay as they are.
    QCOMPARE(UpperAZ(QStringLiteral("àbc-zé")), QStringLiteral("àBC-Zé"));
    QVERIFY(SameName(QStringLiteral(" Peso "), QStringLiteral("peso")));
    // SameName ignores outer blanks and case, but an inner blank still makes two names differ.
    QVERIFY(!SameName(QStringLiteral("Peso"), QStringLiteral("Pes o")));
}

QTEST_GUILESS_MAIN(TestStrFun)
#include "tst_strfun.moc"
