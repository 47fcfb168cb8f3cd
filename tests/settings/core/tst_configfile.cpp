/*
 * Checks the 170-line configuration file. It builds the file from a ConfigPanelTexts, reads it
 * back into a panel and a Settings, and reads hand-edited byte forms. It also checks how loading
 * stops at the first numeric line it cannot read. field() and FieldNames index the same 18 text
 * fields in one order: four file and sheet texts, two single numbers, then six stacked and six
 * side-by-side layout values. This lets data rows target any one field by number, and the numeric
 * fields are the indices from 4 up.
 */
#include "settings/core/configfile.h"

#include <QTest>

namespace {
// Every text the file holds, by the name of its field; the numeric ones start as "12".
QString &field(ConfigPanelTexts &p, int i)
{
    // Indices 0 to 5 name single fields, 6 to 11 map to Sovrapposta[i - 6] and 12 upward to
    // Affiancata[i - 12]; for example 14 gives Affiancata[2]. FieldNames has 18 entries, so 17 is
    // the highest index the tests pass.
    switch (i) {
    case 0: return p.FilenameEdit1;
    case 1: return p.EditSheet1;
    case 2: return p.FilenameEdit2;
    case 3: return p.EditSheet2;
    case 4: return p.EditLarghezza;
    case 5: return p.EditNumeroColonne;
    default: return i < 12 ? p.Sovrapposta.at(size_t(i - 6)) : p.Affiancata.at(size_t(i - 12));
    }
}
// Row labels for the data-driven tests, in the same order as field(). lineBreaksInEveryField_data
// looks up the name with the same index f it passes as "which".
const char *const FieldNames[18] = {
    "FilenameEdit1", "EditSheet1", "FilenameEdit2", "EditSheet2", "EditLarghezza", "EditNumeroColonne",
    "Sovrapposta x start", "Sovrapposta y start", "Sovrapposta x gap", "Sovrapposta y gap", "Sovrapposta y step",
    "Sovrapposta width", "Affiancata x start", "Affiancata y start", "Affiancata x gap", "Affiancata y gap",
    "Affiancata y step", "Affiancata width"};
} // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultFileByteForByte();
    void saveThenLoadGivesSamePanel();
    void radioLines_data();
    void radioLines();
    void shortFileStopsAtLine39();
    void nonNumericLayoutLineStopsThere();
    void textOutsideCp1252SurvivesAsUtf8();
    void handEditedEncodings_data();
    void handEditedEncodings();
    void wholeNumbers_data();
    void wholeNumbers();
    void lineBreaksInEveryField_data();
    void lineBreaksInEveryField();
    void unloadableNumbersAreFound_data();
    void unloadableNumbersAreFound();
};

// Builds the expected default file by hand, one CRLF-ended line per call, with the loop bounds
// matching the file's one-based line numbers. The lines come to 3 + 9 + 4 + 10 + 2 + 10 + 2 + 10 +
// 6 + 4 + 6 + 4 + 100 = 170, which is the count checked against encodeDefault.
static QByteArray spelledOutDefault()
{
    QByteArray b;
    auto line = [&b](const char *s) { b += s; b += "\r\n"; };
    line("Example.xlsx");
    line("");
    line("Config.xlsx");
    for (int i = 4; i <= 12; ++i) line("");
    line("0"); line("0"); line("0"); line("0");             // 13-16
    for (int i = 17; i <= 26; ++i) line("");
    line("0"); line("1");                                   // 27, 28
    for (int i = 29; i <= 38; ++i) line("");
    line("28"); line("3");                                  // 39, 40
    for (int i = 41; i <= 50; ++i) line("");
    line("10"); line("10"); line("10"); line("15"); line("42"); line("180");
    for (int i = 57; i <= 60; ++i) line("");
    line("10"); line("10"); line("5"); line("15"); line("25"); line("200");
    for (int i = 67; i <= 70; ++i) line("");
    for (int i = 71; i <= 170; ++i) line("0");
    return b;
}

// encodeDefault must match the spelled-out bytes exactly. Loading those bytes must then give an
// untouched ConfigPanelTexts and the settings the default radio and column lines stand for.
void TestConfigFile::defaultFileByteForByte()
{
    const QByteArray bytes = config::encodeDefault();
    QCOMPARE(bytes, spelledOutDefault());
    QCOMPARE(bytes.count("\r\n"), 170);

    ConfigPanelTexts panel;
    Settings s;
    s.NumColumn = 99;
    QVERIFY(config::load(config::decodeLines(bytes), panel, s));
    QCOMPARE(panel, ConfigPanelTexts());
    QCOMPARE(s.DisplayMode, int(Affiancato));
    QVERIFY(s.TabletAspect);
    QCOMPARE(s.NumColumn, 3);
    s.chooseWorkingSet();
    QCOMPARE(s.Working, (LayoutSet{10, 10, 5, 15, 25, 200}));
}

// A panel saved and loaded again must compare equal. Its radio and number texts must also reach
// Settings: the three radio indices set to 1 give Sovrapposto, no tablet aspect and PanelMode.
// Affiancata[5], the side-by-side width, becomes TwinAffiancato.ItemWidth 220.
void TestConfigFile::saveThenLoadGivesSamePanel()
{
    ConfigPanelTexts p;
    p.FilenameEdit1 = QStringLiteral("C:\\Cat\\Listino città.xlsx");
    p.EditSheet1 = QStringLiteral("Foglio1");
    p.rgTipoInterfaccia = 1;
    p.rgVisualizzazione = 1;
    p.rgSchedaTecnica = 1;
    p.EditNumeroColonne = QStringLiteral("4");
    p.Affiancata[5] = QStringLiteral("220");
    const QByteArray bytes = config::encode(p);
    QCOMPARE(bytes.count("\r\n"), 170);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF")); // "à" fits Windows-1252

    ConfigPanelTexts back;
    Settings s;
    QVERIFY(config::load(config::decodeLines(bytes), back, s));
    QCOMPARE(back, p);
    QCOMPARE(s.DisplayMode, int(Sovrapposto));
    QVERIFY(!s.TabletAspect);
    QCOMPARE(s.DataSheetMode, int(PanelMode));
    QCOMPARE(s.TwinAffiancato.ItemWidth, 220);
}

void TestConfigFile::radioLines_data()
{
    QTest::addColumn<QString>("line14");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("displayMode");
    QTest::newRow("5 is the last item") << "5" << 1 << 2;
    QTest::newRow("letter is item 0") << "x" << 0 << 1;
    QTest::newRow("-1 is no item") << "-1" << -1 << 0;
    QTest::newRow("-7 is no item") << "-7" << -1 << 0;
    QTest::newRow("empty is item 0") << "" << 0 << 1;
    QTest::newRow("leading blanks") << "  1" << 1 << 2;
}

void TestConfigFile::radioLines()
{
    QFETCH(QString, line14);
    QFETCH(int, index);
    QFETCH(int, displayMode);
    QStringList lines = config::decodeLines(config::encodeDefault());
    lines[13] = line14;
    ConfigPanelTexts p;
    Settings s;
    QVERIFY(config::load(lines, p, s));
    QCOMPARE(p.rgVisualizzazione, index);
    QCOMPARE(s.DisplayMode, displayMode);
}

void TestConfigFile::shortFileStopsAtLine39()
{
    const QStringList lines{"a.xlsx", "S1", "b.xlsx", "S2"};
    ConfigPanelTexts p;
    p.rgVisualizzazione = 1;
    p.EditNumeroColonne = QStringLiteral("7");
    Settings s;
    s.CheckWidth = 11;
    s.NumColumn = 7;
    QVERIFY(!config::load(lines, p, s));
    QCOMPARE(p.FilenameEdit1, QStringLiteral("a.xlsx"));
    QCOMPARE(p.EditSheet2, QStringLiteral("S2"));
    QCOMPARE(p.rgVisualizzazione, 0);
    QCOMPARE(p.EditLarghezza, QString());           // the failing line's text is shown
    QCOMPARE(s.CheckWidth, 11);                      // its setting keeps the old value
    QCOMPARE(p.EditNumeroColonne, QStringLiteral("7")); // later lines untouched
    QCOMPARE(s.NumColumn, 7);
}

void TestConfigFile::nonNumericLayoutLineStopsThere()
{
    ConfigPanelTexts p;
    p.Sovrapposta[2] = QStringLiteral("dieci");
    QStringList lines = config::decodeLines(config::encode(p));
    lines[60] = QStringLiteral("77"); // side-by-side x start, after the failing line
    ConfigPanelTexts back;
    Settings s;
    QVERIFY(!config::load(lines, back, s));
    QCOMPARE(back.Sovrapposta[2], QStringLiteral("dieci"));
    QCOMPARE(s.TwinSovrapposto.xGap, 10);
    QCOMPARE(back.Affiancata[0], QStringLiteral("10"));
    QCOMPARE(s.TwinAffiancato.xStart, 10);
}

// A path with characters outside Windows-1252 makes encode switch to UTF-8 with its byte order
// mark, and the text must still load back unchanged.
void TestConfigFile::textOutsideCp1252SurvivesAsUtf8()
{
    ConfigPanelTexts p;
    p.FilenameEdit1 = QStringLiteral("/home/ana/каталог/Żółw.xlsx");
    const QByteArray bytes = config::encode(p);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    ConfigPanelTexts back;
    Settings s;
    QVERIFY(config::load(config::decodeLines(bytes), back, s));
    QCOMPARE(back.FilenameEdit1, p.FilenameEdit1);
}

// Each row gives raw bytes for the first line and the path they must load as. The rows cover
// Windows-1252 bytes, UTF-8 without a mark, UTF-8 with a mark, and Windows-1252 capitals and
// symbols that differ from Latin-1.
void TestConfigFile::handEditedEncodings_data()
{
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<QString>("path");
    QTest::newRow("Windows-1252, as written") << QByteArray("/dati/citt\xe0.xlsx") << QString::fromUtf8("/dati/città.xlsx");
    QTest::newRow("UTF-8 without a mark, from an editor")
        << QByteArray("/dati/citt\xc3\xa0.xlsx") << QString::fromUtf8("/dati/città.xlsx");
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbf/dati/\xc5\xbb\xc3\xb3\xc5\x82w.xlsx")
                                         << QString::fromUtf8("/dati/Żółw.xlsx");
    QTest::newRow("Windows-1252 capitals and symbols") << QByteArray("/dati/PI\xd9 \x80 \xc8.xlsx")
                                                        << QString::fromUtf8("/dati/PIÙ € È.xlsx");
}

// A configuration file saved again by a text editor keeps its paths, whichever
// encoding the editor chose.
void TestConfigFile::handEditedEncodings()
{
    QFETCH(QByteArray, firstLine);
    QFETCH(QString, path);
    QByteArray bytes = config::encodeDefault();
    bytes.replace(0, qsizetype(strlen("Example.xlsx")), firstLine);
    // An editor on Linux writes LF line ends, too.
    bytes.replace("\r\n", "\n");
    ConfigPanelTexts back;
    Settings s;
    QVERIFY(config::load(config::decodeLines(bytes), back, s));
    QCOMPARE(back.FilenameEdit1, path);
    QCOMPARE(back.FilenameEdit2, QStringLiteral("Config.xlsx"));
}

// parseWholeNumber accepts an optional sign and leading blanks only. It rejects trailing blanks,
// empty text, a lone sign, decimals and anything outside int. -2147483648 fits as the int minimum,
// while 2147483648 is one past the maximum.
void TestConfigFile::wholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("sign") << "-3" << true << -3;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("leading blanks") << "  8" << true << 8;
    QTest::newRow("trailing blank") << "8 " << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("decimal") << "1.5" << false << 0;
    QTest::newRow("too big") << "2147483648" << false << 0;
    QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
}

void TestConfigFile::wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int v = 0;
    QCOMPARE(config::parseWholeNumber(text, &v), ok);
    // The value is compared only on success, because the test sets no rule for what v holds after
    // a failure.
    if (ok)
        QCOMPARE(v, value);
}

// Makes 18 fields × 8 break kinds × 4 placements, 576 rows in all. The break stands alone, leads,
// trails, or sits at the middle of the value. For the number "12" the middle is 1, so "inside"
// gives "1", the break, then "2", and it must read back as "12".
void TestConfigFile::lineBreaksInEveryField_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    const struct { const char *name; const char16_t *brk; } breaks[] = {
        {"CR", u"\r"}, {"LF", u"\n"}, {"CR LF", u"\r\n"}, {"LF CR", u"\n\r"}, {"two CR LF", u"\r\n\r\n"},
        {"NEL", u"\u0085"}, {"LINE SEPARATOR", u"\u2028"}, {"FF", u"\f"},
    };
    for (int f = 0; f < 18; ++f) {
        // Fields 0 to 3 are the file and sheet texts and get a path with a non-ASCII letter; the
        // rest are numeric and get "12".
        const QString value = f < 4 ? QStringLiteral("C:\\Cat\\Listino città.xlsx") : QStringLiteral("12");
        const qsizetype mid = value.size() / 2;
        for (const auto &b : breaks) {
            const QString brk = QString::fromUtf16(b.brk);
            const auto row = [&](const char *where, const QString &text, const QString &kept) {
                QTest::addRow("%s, %s, %s", FieldNames[f], b.name, where) << f << text << kept;
            };
            row("lone", brk, QString());
            row("leading", brk + value, value);
            row("trailing", value + brk, value);
            row("inside", value.left(mid) + brk + value.mid(mid), value);
        }
    }
}

// A line break in any field must not push the later values down a line: the file
// keeps its 170 lines and reads back with the text minus its breaks.
void TestConfigFile::lineBreaksInEveryField()
{
    QFETCH(int, which);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    ConfigPanelTexts p;
    // Every field starts with loadable text, so only the field under test can make loading fail.
    // rgVisualizzazione = 1 is a marker that must read back unchanged on its own line.
    p.FilenameEdit1 = p.EditSheet1 = p.FilenameEdit2 = p.EditSheet2 = QStringLiteral("x");
    for (int f = 4; f < 18; ++f)
        field(p, f) = QStringLiteral("12");
    p.rgVisualizzazione = 1;
    field(p, which) = text;

    const QByteArray bytes = config::encode(p);
    // The counts of "\r\n", '\r' and '\n' must all equal FileLines. Each CR and LF in the output
    // is then part of a line terminator, so no break from the field survived encoding.
    QCOMPARE(bytes.count("\r\n"), config::FileLines);
    QCOMPARE(bytes.count('\r'), config::FileLines);
    QCOMPARE(bytes.count('\n'), config::FileLines);
    const QStringList lines = config::decodeLines(bytes);
    QCOMPARE(lines.size(), config::FileLines);
    QCOMPARE(lines.last(), QStringLiteral("0"));

    ConfigPanelTexts back;
    Settings s;
    // Only a numeric field whose text is nothing but a break ends up empty, and an empty number
    // cannot load; for example which 5 with "\n" keeps "", so load returns false. Every other row
    // must load.
    const bool numberLeftEmpty = which >= 4 && kept.isEmpty();
    QCOMPARE(config::load(lines, back, s), !numberLeftEmpty);
    QCOMPARE(field(back, which), kept);
    QCOMPARE(back.rgVisualizzazione, 1); // the lines after the field stay in place
    if (!numberLeftEmpty) {
        // The expected panel is the input with its breaks removed. ItemWidth 12 comes from the
        // last side-by-side field, which shows loading ran to the final numeric line.
        field(p, which) = kept;
        QCOMPARE(back, p);
        QCOMPARE(s.TwinAffiancato.ItemWidth, 12);
    }
}

// which counts the 14 numeric fields from 0, which is field index which + 4; for example 4 is the
// stacked x gap and 13 the side-by-side width. found is the index firstUnloadableNumber must
// report, or -1 when all load. A trailing line break still loads, because breaks are dropped
// before the number is read.
void TestConfigFile::unloadableNumbersAreFound_data()
{
    QTest::addColumn<int>("which"); // in the numeric fields' order, -1 for none
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    QTest::newRow("all load") << -1 << "" << -1;
    QTest::newRow("empty check width") << 0 << "" << 0;
    QTest::newRow("sign only columns") << 1 << "-" << 1;
    QTest::newRow("letters in a stacked value") << 4 << "dieci" << 4;
    QTest::newRow("last side-by-side value too big") << 13 << "2147483648" << 13;
    QTest::newRow("trailing line break still loads") << 7 << "15\r\n" << -1;
    QTest::newRow("leading blanks load") << 9 << "  15" << -1;
}

void TestConfigFile::unloadableNumbersAreFound()
{
    QFETCH(int, which);
    QFETCH(QString, text);
    QFETCH(int, found);
    ConfigPanelTexts p;
    if (which >= 0)
        field(p, which + 4) = text;
    QCOMPARE(config::firstUnloadableNumber(p), found);
    // numberText must index the numeric fields in the same order, returning the text just stored
    // through field(p, which + 4).
    if (which >= 0)
        QCOMPARE(config::numberText(p, which), text);
}

QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"
