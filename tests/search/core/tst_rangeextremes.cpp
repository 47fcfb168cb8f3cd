/*
 * Tests three number helpers: readWholeNumber reads a cell's text as a number only when the whole
 * text is one, rangeExtremes takes the lowest and highest numbers in a list of entries, and
 * wb::numberText writes a double back as cell text. Each check is data-driven: a _data slot adds
 * rows and the matching slot fetches and compares them. The extremes test prints its results with
 * numberText under an Italian locale, so it depends on the formatting rules that the format rows
 * pin down.
 */
#include "search/core/rangeextremes.h"

#include "catalogue/core/celltext.h"

#include <QTest>

using namespace search;

class TestRangeExtremes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeNumber_data();
    void wholeNumber();
    void extremes_data();
    void extremes();
    void format_data();
    void format();
};

void TestRangeExtremes::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    // Both a decimal comma and a decimal point are accepted, with or without blanks around, an
    // exponent or a sign, but nothing may be left over: "12 mm" is refused.
    QTest::newRow("integer") << "10" << true << 10.0;
    QTest::newRow("decimal comma") << "2,5" << true << 2.5;
    QTest::newRow("decimal point") << "2.5" << true << 2.5;
    QTest::newRow("blanks around") << "  -3,25 \t" << true << -3.25;
    QTest::newRow("plus sign") << "+7" << true << 7.0;
    QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
    QTest::newRow("signed exponent") << "25e-1" << true << 2.5;
    QTest::newRow("no integer part") << ",5" << true << 0.5;
    QTest::newRow("no fraction digits") << "5," << true << 5.0;
    QTest::newRow("dash") << "-" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("word") << "n.d." << false << 0.0;
    QTest::newRow("unit after") << "12 mm" << false << 0.0;
    // With both marks present, the point is read as grouping and the comma as the decimal mark,
    // giving 1234.5.
    QTest::newRow("thousands and a decimal comma") << "1.234,5" << true << 1234.5;
    QTest::newRow("exponent without digits") << "3e" << false << 0.0;
    QTest::newRow("sign alone") << "+" << false << 0.0;
    QTest::newRow("point alone") << "," << false << 0.0;
    QTest::newRow("infinity spelled") << "inf" << false << 0.0;
    // A value that overflows a double is refused and does not become infinity.
    QTest::newRow("overflow") << "1e999" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
}

void TestRangeExtremes::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> n = readWholeNumber(text);
    QCOMPARE(n.has_value(), isNumber);
    // The value is checked only for accepted rows, because a refused text leaves the optional
    // empty.
    if (isNumber)
        QCOMPARE(*n, value);
}

void TestRangeExtremes::extremes_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("highest");

    QTest::newRow("mixed list") << QStringList{"-", "10", "100", "2,5", "n.d."} << "2,5" << "100";
    // With no number among the entries, the extremes stay at their start values, so the lowest,
    // 999999999, lies above the highest.
    QTest::newRow("no number") << QStringList{"-", "n.d.", "rosso"} << "999999999" << "-999999999";
    QTest::newRow("empty list") << QStringList{} << "999999999" << "-999999999";
    QTest::newRow("negatives") << QStringList{"-0,5", "-12", "3"} << "-12" << "3";
    QTest::newRow("one value") << QStringList{"7,25"} << "7,25" << "7,25";
    // Sorted as text the list runs 10, 9; the extremes are numeric.
    QTest::newRow("text order") << QStringList{"10", "9"} << "9" << "10";
    // Values beyond the start values still replace them: -3e9 is below -999999999 and 2e9 is above
    // 999999999.
    QTest::newRow("beyond the start values") << QStringList{"2e9", "-3e9"} << "-3000000000" << "2000000000";
}

void TestRangeExtremes::extremes()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);
    // The Italian locale makes the expected texts use a decimal comma.
    const QLocale it(QLocale::Italian, QLocale::Italy);
    const RangeExtremes r = rangeExtremes(entries);
    QCOMPARE(wb::numberText(r.nMin, it), lowest);
    QCOMPARE(wb::numberText(r.nMax, it), highest);
}

void TestRangeExtremes::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("italian");
    QTest::addColumn<QString>("english");

    QTest::newRow("integer") << 100.0 << "100" << "100";
    QTest::newRow("fraction") << 2.5 << "2,5" << "2.5";
    // No thousands separator is written, even under a locale that has one.
    QTest::newRow("no group separator") << 1234567.0 << "1234567" << "1234567";
    // The sum is 0.30000000000000004 as a double; rounded to fifteen significant digits it prints
    // as 0,3.
    QTest::newRow("fifteen digits") << 0.1 + 0.2 << "0,3" << "0.3";
    QTest::newRow("start value") << -999999999.0 << "-999999999" << "-999999999";
    // Negative zero prints without its sign.
    QTest::newRow("negative zero") << -0.0 << "0" << "0";
    // The value keeps fifteen significant digits, so the fraction is rounded to 123457.
    QTest::newRow("fifteen significant") << 123456789.123456789 << "123456789,123457" << "123456789.123457";
    // As the cells write them: no "+" and no leading zero in the exponent.
    QTest::newRow("large exponent") << 1.5e20 << "1,5E20" << "1.5E20";
    QTest::newRow("small exponent") << -1e-7 << "-1E-7" << "-1E-7";
}

void TestRangeExtremes::format()
{
    QFETCH(double, value);
    QFETCH(QString, italian);
    QFETCH(QString, english);
    QCOMPARE(wb::numberText(value, QLocale(QLocale::Italian, QLocale::Italy)), italian);
    QCOMPARE(wb::numberText(value, QLocale(QLocale::English, QLocale::UnitedStates)), english);
}

QTEST_GUILESS_MAIN(TestRangeExtremes)
#include "tst_rangeextremes.moc"
