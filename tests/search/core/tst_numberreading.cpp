// Numbers as an Italian catalogue writes them, read alike by the range test over the
// cells, by the bounds typed or proposed, and by the range dialog's extremes: thousands
// grouped by dots where that cannot be a decimal point, a decimal comma or point.
#include "search/core/filterengine.h"
#include "search/core/numberreading.h"
#include "search/core/rangeextremes.h"

#include <QtTest>

#include <cmath>

using namespace search;

class TestNumberReading : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void reading_data();
    void reading();
    void rangeAndExtremesReadAlike_data();
    void rangeAndExtremesReadAlike();
};

namespace {
const double None = std::nan("");
} // namespace

void TestNumberReading::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("commaDecimal");
    QTest::addColumn<double>("leading"); // NaN: no number
    QTest::addColumn<double>("whole");   // NaN: not a whole number
    const struct {
        const char *name;
        const char16_t *text;
        double italian[2]; // leading, whole, where decimals take a comma
        double c[2];       // the same where they take a point
    } rows[] = {
        {"decimal comma", u"2,5", {2.5, 2.5}, {2.5, 2.5}},
        {"decimal point", u"2.5", {2.5, 2.5}, {2.5, 2.5}},
        {"thousands and a decimal comma", u"1.234,5", {1234.5, 1234.5}, {1234.5, 1234.5}},
        {"thousands, negative", u" -1.234,5 ", {-1234.5, -1234.5}, {-1234.5, -1234.5}},
        {"several groups of thousands", u"1.234.567", {1234567, 1234567}, {1234567, 1234567}},
        {"one group of thousands", u"1.000", {1000, 1000}, {1, 1}},
        {"thousands before a unit", u"2.500 mm", {2500, None}, {2.5, None}},
        {"a leading zero is no thousand", u"0.125", {0.125, 0.125}, {0.125, 0.125}},
        {"four digits after the point", u"1.2345", {1.2345, 1.2345}, {1.2345, 1.2345}},
        {"a group of two digits", u"1.23.456", {1.23, None}, {1.23, None}},
        {"four digits before the dot", u"1234.567", {1234.567, 1234.567}, {1234.567, 1234.567}},
        {"a second point after a group", u"1.000.5", {1, None}, {1, None}},
        {"comma with no digit after", u"5,", {5, 5}, {5, 5}},
        {"unit after", u"12 mm", {12, None}, {12, None}},
        {"exponent", u"1,5E3", {1500, 1500}, {1500, 1500}},
        {"no number", u"n.d.", {None, None}, {None, None}},
        {"dash", u"-", {None, None}, {None, None}},
    };
    for (const auto &r : rows) {
        const QString text = QString::fromUtf16(r.text);
        QTest::addRow("%s, comma", r.name) << text << true << r.italian[0] << r.italian[1];
        QTest::addRow("%s, point", r.name) << text << false << r.c[0] << r.c[1];
    }
}

void TestNumberReading::reading()
{
    QFETCH(QString, text);
    QFETCH(bool, commaDecimal);
    QFETCH(double, leading);
    QFETCH(double, whole);
    const auto same = [](std::optional<double> got, double expected) {
        return std::isnan(expected) ? !got.has_value() : got.has_value() && *got == expected;
    };
    QVERIFY2(same(leadingNumber(text, commaDecimal), leading),
             qPrintable(QString::number(leadingNumber(text, commaDecimal).value_or(-0.0))));
    QVERIFY2(same(readWholeNumber(text, commaDecimal), whole),
             qPrintable(QString::number(readWholeNumber(text, commaDecimal).value_or(-0.0))));
}

// Under the user's locale: a range over cells and bounds, and the extremes of the same
// cells, read each text as the same number.
void TestNumberReading::rangeAndExtremesReadAlike_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("typed thousands, Italian")
        << QLocale(QLocale::Italian, QLocale::Italy) << "1.000<>2000" << QStringList{"1.500", "1.234,5", "1.000"}
        << 999.0 << 12000000.0;
    QTest::newRow("thousands in both bounds, Italian")
        << QLocale(QLocale::Italian, QLocale::Italy) << "1.234,5<>2.000,5"
        << QStringList{"1.500", "1.234,5", "2.000,5"} << 999.0 << 12000000.0;
    QTest::newRow("one dot is a decimal point, C")
        << QLocale::c() << "1<>2" << QStringList{"1.500", "1.000"} << 1.0 << 12000000.0;
}

void TestNumberReading::rangeAndExtremesReadAlike()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, range);
    QFETCH(QStringList, kept);
    QFETCH(double, min);
    QFETCH(double, max);
    QLocale::setDefault(locale);
    const QStringList cells{"999", "1.500", "1.234,5", "2.000,5", "1.000", "12.000.000"};
    const CellTest test(range, ParolaEsatta);
    QStringList passed;
    for (const QString &c : cells)
        if (test.passes(c))
            passed << c;
    QCOMPARE(passed, kept);
    const RangeExtremes r = rangeExtremes(cells);
    QCOMPARE(r.nMin, min);
    QCOMPARE(r.nMax, max);
}

QTEST_GUILESS_MAIN(TestNumberReading)
#include "tst_numberreading.moc"
