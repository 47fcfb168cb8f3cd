/*
 * Tests how cell values become the text a cell shows, all under an Italian locale unless a test
 * says otherwise. numberText formats doubles to 15 significant digits with the locale's decimal
 * separator, using fixed notation for magnitudes from 1e-5 up to just below 1e15 and an "E"
 * exponent otherwise. dateTimeText turns day serials into dates, and markedText turns font runs
 * into bracket markup that markup::parse must read back to the same characters and fonts. cellText
 * and SheetTexts apply these per cell kind. Each slot ending in _data supplies the rows that its
 * same-named slot fetches.
 */
#include "catalogue/core/celltext.h"
#include "util/core/cellmarkup.h"

#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

using namespace wb;

// Registers RichText so it can be a QTest column type, through addColumn<RichText> and QFETCH.
Q_DECLARE_METATYPE(wb::RichText)

namespace {
// Italy uses a comma as its decimal separator, so every expected text shows that the locale's
// separator was used rather than '.'.
const QLocale italian(QLocale::Italian, QLocale::Italy);

RichText rich(const QString &text, std::vector<Run> runs)
{
    return RichText{text, std::move(runs)};
}
// A run holds from its start until the next run's start, as fontsOf reads runs below.
Run bold(uint32_t at) { return Run{at, true, false, false}; }
Run italicBold(uint32_t at) { return Run{at, true, true, false}; }
Run underline(uint32_t at) { return Run{at, false, false, true}; }
Run plainRun(uint32_t at) { return Run{at, false, false, false}; }
} // namespace

// Each private slot is run by QTest; a slot named X_data is called first to fill the rows that X
// then fetches one at a time.
class TestCellText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void numbersFollowTheLocale();
    void numbersAgreeWithPrintf();
    void dates_data();
    void dates();
    void marked_data();
    void marked();
    void shownAsRead_data();
    void shownAsRead();
    void otherKindsAreEmpty();
    void sharedStringsAreMarkedOnce();
};

// Rounding to 15 significant digits happens before notation is chosen, so 999999999999999.9 rounds
// to 1e15 and prints as "1E15". NaN and both infinities give empty text, and -0.0 gives "0" with
// no sign.
void TestCellText::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal comma") << 3.5 << "3,5";
    QTest::newRow("integer") << 1200.0 << "1200";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -2.5 << "-2,5";
    QTest::newRow("large: exponent") << 1.5e20 << "1,5E20";
    QTest::newRow("small: negative exponent") << 1e-6 << "1E-6";
    QTest::newRow("negative small") << -1.25e-7 << "-1,25E-7";
    QTest::newRow("smallest fixed") << 1e-5 << "0,00001";
    QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
    QTest::newRow("1e15 is an exponent") << 1e15 << "1E15";
    QTest::newRow("rounds up into the exponent") << 999999999999999.9 << "1E15";
    QTest::newRow("18 digits, 15 kept") << 123456789012345678.0 << "1,23456789012346E17";
    QTest::newRow("binary noise dropped") << 0.1 + 0.2 << "0,3";
    QTest::newRow("15 significant decimals") << 1.23456789012345678 << "1,23456789012346";
    QTest::newRow("trailing zeros dropped") << 12.5000 << "12,5";
    QTest::newRow("fraction below one") << 0.0625 << "0,0625";
    QTest::newRow("date stored as a number") << 45366.0 << "45366";
    QTest::newRow("huge exponent") << 1e100 << "1E100";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "";
    QTest::newRow("negative largest fixed") << -999999999999999.0 << "-999999999999999";
    QTest::newRow("just below 1e-5") << 9.99999999999999e-6 << "9,99999999999999E-6";
    QTest::newRow("rounds up to 1e-5") << 9.999999999999999e-6 << "0,00001";
    QTest::newRow("negative smallest fixed") << -1e-5 << "-0,00001";
    QTest::newRow("16 digits rounded") << 0.1234567890123456 << "0,123456789012346";
    QTest::newRow("15-digit fraction") << 12345678901234.5 << "12345678901234,5";
    QTest::newRow("rounds to an integer") << 1234567890123.9999 << "1234567890124";
    QTest::newRow("denormal") << 5e-324 << "4,94065645841247E-324";
    QTest::newRow("smallest normal") << 2.2250738585072014e-308 << "2,2250738585072E-308";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1,79769313486232E308";
    QTest::newRow("2^53 + 1 is 2^53") << 9007199254740993.0 << "9,00719925474099E15";
}

// Checks the formatter directly and through cellText for a Number cell; an empty Sheet is enough
// because numbers use no shared strings.
void TestCellText::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(numberText(value, italian), text);
    Sheet sheet;
    QCOMPARE(cellText(sheet, Cell{CellKind::Number, 0, value}, italian), text);
}

// Only the decimal separator follows the locale: no group separators are added, and the exponent
// marker stays "E".
void TestCellText::numbersFollowTheLocale()
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(numberText(3.5, us), QStringLiteral("3.5"));
    QCOMPARE(numberText(1234567.25, us), QStringLiteral("1234567.25")); // no group separator
    QCOMPARE(numberText(1234567.25, italian), QStringLiteral("1234567,25"));
    QCOMPARE(numberText(1.5e20, us), QStringLiteral("1.5E20"));
}

namespace {

// The same format read independently off printf's "%.14e" (15 digits, rounded once).
QString printfNumber(double v)
{
    // Mirrors numberText: no text for NaN or infinities, and "0" for both zeros.
    if (!std::isfinite(v))
        return QString();
    if (v == 0)
        return QStringLiteral("0");
    // "%.14e" on |v| gives d.ddddddddddddddde±XX: buf[0] is the leading digit, buf+2 holds 14 more
    // digits, and atoi at buf+17 reads the signed exponent. For 3.5 that is
    // "3.50000000000000e+00", so digits = "350000000000000" and exp = 0.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    QString digits = QLatin1Char(buf[0]) + QString::fromLatin1(buf + 2, 14);
    const int exp = std::atoi(buf + 17);
    // Trailing zeros go, so "350000000000000" becomes "35"; a lone "0" is kept.
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString out = v < 0 ? QStringLiteral("-") : QString();
    // Fixed notation for exponents -5 to 14, and whole is the count of integer digits. 1e-5 gives
    // "0," + "0000" + "1"; 1200 gives digits "12" padded to "1200"; 3.5 splits to "3,5". The comma
    // is hard-coded, so this is only comparable with the Italian locale.
    if (exp >= -5 && exp <= 14) {
        const int whole = exp + 1;
        if (exp < 0)
            out += QStringLiteral("0,") + QString(-exp - 1, u'0') + digits;
        else if (digits.size() <= whole)
            out += digits + QString(whole - digits.size(), u'0');
        else
            out += digits.left(whole) + u',' + digits.mid(whole);
    } else {
        // Exponent form: 1.5e20 gives "1,5E20", with no '+' and no padding on the exponent.
        out += digits[0];
        if (digits.size() > 1)
            out += u',' + digits.mid(1);
        out += u'E' + QString::number(exp);
    }
    return out;
}

} // namespace

// The number texts are built digit by digit for speed; every kind of double must
// still come out as the plain 15-digit rounding gives it.
void TestCellText::numbersAgreeWithPrintf()
{
    // A fixed seed keeps the 400000 generated values, and so any failure, the same on every run.
    std::mt19937_64 random(20261216);
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i) {
        double v;
        const uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v); // any double, NaNs and denormals included
        // Random bit patterns cover NaNs, infinities and denormals. The other lines add short
        // decimals, integers below 1e17 spanning the 1e15 switch, and 53-bit mantissas scaled by
        // 2^-60 to 2^59.
        values.push_back(double(int64_t(random() % 2000000) - 1000000) / std::pow(10.0, double(random() % 9)));
        values.push_back(double(random() % 100000000000000000ull)); // integers around 1e15
        values.push_back(std::ldexp(double(random() % (1ull << 53)), int(random() % 120) - 60));
    }
    // Around each power of ten from 1e-7 upward, adds the neighbouring doubles and values that
    // round across the decade, where a carry moves the exponent or the notation changes.
    for (double p = 1e-7; p < 1e17; p *= 10)
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * 0.99999999999999995,
                         p * 9.9999999999999995, p * 1.5})
            values.push_back(v);
    for (double v : values) {
        const QString expected = printfNumber(v);
        // Also checks -v, so sign handling must match too. The failure message gives the value
        // with 17 digits so it can be reproduced.
        if (numberText(v, italian) != expected || numberText(-v, italian) != printfNumber(-v))
            QFAIL(qPrintable(QString::asprintf("%.17g: ", v) + numberText(v, italian) + " / " + expected));
    }
}

// The serial counts days from 30/12/1899, which 0.5 shows at noon, and its fraction is the time of
// day. Time is rounded to the second: 45366.9999999999 rounds to the next midnight, which shows as
// a date alone.
void TestCellText::dates_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<QString>("text");
    QTest::newRow("date and time") << 45366.4375 << "15/03/2024 10:30:00";
    QTest::newRow("midnight: date only") << 45366.0 << "15/03/2024";
    QTest::newRow("rounds to the second") << 45366.0 + 37800.9996 / 86400 << "15/03/2024 10:30:01";
    QTest::newRow("a hair before midnight") << 45366.9999999999 << "16/03/2024";
    QTest::newRow("the origin") << 0.5 << "30/12/1899 12:00:00";
    QTest::newRow("four-digit year") << 36526.0 << "01/01/2000";
}

void TestCellText::dates()
{
    QFETCH(double, serial);
    QFETCH(QString, text);
    QCOMPARE(dateTimeText(serial, italian), text);
}

// Each run of one font gives a part: one opener per flag, italic before bold, then a single ']'
// closing it. Neighbouring runs with equal flags merge, and plain text has no markers. '\n'
// becomes '$', '\r' is dropped and a tab becomes '#'. Literal brackets are not escaped, and a run
// starting past the end leaves an empty part.
void TestCellText::marked_data()
{
    QTest::addColumn<RichText>("rich");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << rich("Peso netto", {}) << "Peso netto";
    QTest::newRow("bold word") << rich("Peso netto", {bold(5)}) << "Peso [b:netto]";
    QTest::newRow("italic opens before bold") << rich("Peso netto", {italicBold(5)}) << "Peso [i:[b:netto]";
    QTest::newRow("underline") << rich("Peso netto", {underline(5)}) << "Peso [u:netto]";
    QTest::newRow("unstyled run closes") << rich("ab", {bold(0), plainRun(1)}) << "[b:a]b";
    QTest::newRow("unstyled first run adds nothing") << rich("Peso netto", {plainRun(0), bold(5)}) << "Peso [b:netto]";
    QTest::newRow("styled run after styled run") << rich("abc", {bold(0), underline(1), plainRun(2)})
                                                 << "[b:a][u:b]c";
    // Runs that differ only in what a cell text does not keep (colour, size, font name).
    QTest::newRow("neighbouring runs of one font make one part")
        << rich("abcd", {bold(0), bold(1), italicBold(2), italicBold(3)}) << "[b:ab][i:[b:cd]";
    QTest::newRow("one font again after a plain run") << rich("abc", {bold(0), plainRun(1), bold(2)})
                                                      << "[b:a]b[b:c]";
    QTest::newRow("two lines") << rich("riga uno\nriga due", {}) << "riga uno$riga due";
    QTest::newRow("CR LF") << rich("a\r\nb\r", {}) << "a$b";
    QTest::newRow("tab") << rich("a\tb", {}) << "a#b";
    QTest::newRow("line break inside a run") << rich("a b\nc", {bold(2)}) << "a [b:b$c]";
    QTest::newRow("markers are not escaped") << rich("[x] $ #", {}) << "[x] $ #";
    QTest::newRow("run past the end") << rich("ab", {bold(7)}) << "ab[b:]";
}

void TestCellText::marked()
{
    QFETCH(RichText, rich);
    QFETCH(QString, text);
    QCOMPARE(markedText(rich), text);
}

namespace {
// One digit a character: 0 plain, +1 bold, +2 italic, +4 underline.
QString fontsOf(const RichText &t)
{
    QString out;
    size_t run = 0;
    const Run none;
    for (qsizetype i = 0; i < t.text.size(); ++i) {
        while (run < t.runs.size() && t.runs[run].start <= uint32_t(i))
            ++run;
        const Run &r = run == 0 ? none : t.runs[run - 1];
        if (t.text.at(i) != u'\r')
            out += QChar(u'0' + (r.bold ? 1 : 0) + (r.italic ? 2 : 0) + (r.underline ? 4 : 0));
    }
    return out;
}

// Starts every character at '0' and overwrites each span's range with its flag digit, so a later
// overlapping span wins.
QString fontsOf(const markup::Shown &s)
{
    QString out(s.text.size(), u'0');
    for (const markup::Span &span : s.spans)
        for (qsizetype i = span.start; i < span.start + span.length; ++i)
            out[i] = QChar(u'0' + (span.bold ? 1 : 0) + (span.italic ? 2 : 0) + (span.underline ? 4 : 0));
    return out;
}
} // namespace

// What the reader writes is shown as the workbook holds it: its characters and fonts.
void TestCellText::shownAsRead_data()
{
    QTest::addColumn<RichText>("rich");
    QTest::newRow("plain") << rich("Peso netto", {});
    QTest::newRow("bold word") << rich("Peso netto", {bold(5)});
    QTest::newRow("italic and bold") << rich("Peso netto", {italicBold(5)});
    QTest::newRow("runs side by side") << rich("abcd", {bold(0), underline(1), italicBold(2), plainRun(3)});
    QTest::newRow("equal starts") << rich("abc", {bold(1), underline(1)});
    QTest::newRow("run past the end") << rich("ab", {bold(7)});
    QTest::newRow("lines and tabs") << rich("a\r\nb\tc", {underline(2)});
    QTest::newRow("brackets that mark nothing") << rich("[x] a]b [b", {});
    QTest::newRow("opener text never closed") << rich("vedi [b:", {});
    QTest::newRow("close after a part") << rich("ab]", {bold(0), plainRun(2)});
    QTest::newRow("bracket in a part") << rich("a [x", {bold(2)});
}

void TestCellText::shownAsRead()
{
    QFETCH(RichText, rich);
    const markup::Shown shown = markup::parse(markedText(rich));
    // parse yields text without the '\r' characters that markedText drops.
    QCOMPARE(shown.text, QString(rich.text).remove(u'\r'));
    QCOMPARE(fontsOf(shown), fontsOf(rich));
}

// Of the kinds tried, only Number and Text give text; the others give an empty string even when a
// shared string exists.
void TestCellText::otherKindsAreEmpty()
{
    Sheet sheet;
    sheet.texts.push_back(rich("x", {}));
    for (CellKind k : {CellKind::Empty, CellKind::Bool, CellKind::Error, CellKind::Formula})
        QCOMPARE(cellText(sheet, Cell{k, 0, 1.0}, italian), QString());
    // The second Cell field indexes sheet.texts; index 5 is out of range for this one-string sheet
    // and yields empty text.
    QCOMPARE(cellText(sheet, Cell{CellKind::Text, 5, 0}, italian), QString()); // no such string
}

void TestCellText::sharedStringsAreMarkedOnce()
{
    Sheet sheet;
    sheet.texts = {rich("Peso netto", {bold(5)}), rich("   ", {}), rich(" \t ", {})};
    // markAll marks every shared string of the sheet before any cell text is asked for.
    SheetTexts texts(sheet, italian);
    texts.markAll();
    const Cell cell{CellKind::Text, 0, 0};
    const QString a = texts.text(cell), b = texts.text(cell);
    QCOMPARE(a, QStringLiteral("Peso [b:netto]"));
    // Equal data pointers prove the two lookups return one shared QString rather than marking the
    // string again.
    QCOMPARE(a.constData(), b.constData()); // one QString shared by every cell
    // A string of spaces alone counts as blank; " \t " does not, because its tab shows as "#".
    // Number cells are never blank, and Formula cells are blank like their empty cellText.
    QVERIFY(texts.blank(Cell{CellKind::Text, 1, 0}));
    QVERIFY(!texts.blank(Cell{CellKind::Text, 2, 0})); // the tab shows as "#"
    QVERIFY(!texts.blank(Cell{CellKind::Number, 0, 0}));
    QVERIFY(texts.blank(Cell{CellKind::Formula, 0, 0}));
}

// Builds a main() without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCellText)
#include "tst_celltext.moc"
