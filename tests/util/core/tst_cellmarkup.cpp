/*
 * Checks the cell markup functions against tables of expected results: parse gives the shown text
 * and its font spans, plain and parse with Lines::Joined give one unformatted line, title drops
 * one leading column marker, and upperAZ raises letters while keeping markers. Each _data slot
 * builds named rows that the slot of the same name fetches column by column. fontsOf turns the
 * spans into one digit per character, so a row's fonts compare as a single string.
 */
#include "util/core/cellmarkup.h"

#include <QTest>

using markup::Lines;

namespace {
// One digit a shown character: 0 plain, +1 bold, +2 italic, +4 underline.
QString fontsOf(const markup::Shown &s)
{
    // Every character starts plain, and each span then writes its digit over its own range. For
    // example, "Lampada [b:LED]" has 11 shown characters and one bold span starting at 8 with
    // length 3, which gives 00000000111.
    QString out(s.text.size(), u'0');
    for (const markup::Span &span : s.spans)
        for (qsizetype i = span.start; i < span.start + span.length; ++i)
            out[i] = QChar(u'0' + (span.bold ? 1 : 0) + (span.italic ? 2 : 0) + (span.underline ? 4 : 0));
    return out;
}
} // namespace

class TestCellMarkup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void spansAreTidy();
    void plain_data();
    void plain();
    void title_data();
    void title();
    void upperAZ_data();
    void upperAZ();
};

void TestCellMarkup::parse_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fonts");
    QTest::newRow("no markers") << "IP65" << "IP65" << "0000";
    QTest::newRow("bold part") << "Lampada [b:LED]" << "Lampada LED" << "00000000111";
    // Openers written one after another stack, so "ab" is bold and italic (3) and "c" keeps
    // italic. A lone "[b:abc" with no close stays literal text.
    QTest::newRow("italic and bold") << "[i:[b:ab]c" << "abc" << "330";
    QTest::newRow("every font") << "[i:[b:[u:x]" << "x" << "7";
    QTest::newRow("one part after another") << "[b:a][u:b]c" << "abc" << "140";
    // By default "$" becomes a line break and "#" a tab, and each is one shown character.
    QTest::newRow("line break and tab") << "a$b#c" << "a\nb\tc" << "00000";
    QTest::newRow("line break inside a part") << "[i:a$b]" << "a\nb" << "222";
    QTest::newRow("empty part") << "a[b:]b" << "ab" << "00";
    QTest::newRow("stray close") << "a]b" << "a]b" << "000";
    QTest::newRow("close after a part") << "[b:a]]" << "a]" << "10";
    QTest::newRow("bracket that opens nothing") << "[x:1] [b" << "[x:1] [b" << "00000000";
    QTest::newRow("opener never closed") << "[b:abc" << "[b:abc" << "000000";
    // An opener that follows text inside a part is plain text, and it takes the part's bold.
    QTest::newRow("opener inside a part") << "[b:x[i:y]" << "x[i:y" << "11111";
    QTest::newRow("upper-case opener") << "[B:x]" << "[B:x]" << "00000";
}

void TestCellMarkup::parse()
{
    QFETCH(QString, marked);
    QFETCH(QString, text);
    QFETCH(QString, fonts);
    const markup::Shown shown = markup::parse(marked);
    QCOMPARE(shown.text, text);
    QCOMPARE(fontsOf(shown), fonts);
}

void TestCellMarkup::spansAreTidy()
{
    // Two parts of one font side by side are one span; empty parts leave none.
    const markup::Shown shown = markup::parse(u"[b:a][b:b][i:]c");
    // The two bold parts merge into one span over "ab". The empty italic part adds no span, and
    // "c" has none.
    QCOMPARE(shown.spans.size(), size_t(1));
    QCOMPARE(shown.spans.front(), (markup::Span{0, 2, true, false, false}));
}

void TestCellMarkup::plain_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("plain");
    QTest::newRow("as it is") << "Lampada 3000 K" << "Lampada 3000 K";
    QTest::newRow("markers left out") << "[i:[b:Serie][u: A]" << "Serie A";
    QTest::newRow("lines joined") << "Riga uno$Riga#due" << "Riga uno Riga due";
    QTest::newRow("stray close kept") << "a]" << "a]";
}

void TestCellMarkup::plain()
{
    QFETCH(QString, marked);
    QFETCH(QString, plain);
    QCOMPARE(markup::plain(marked), plain);
    // plain must agree with parse in Lines::Joined, where "$" and "#" both become a space.
    QCOMPARE(markup::parse(marked, Lines::Joined).text, plain);
}

void TestCellMarkup::title_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no marker") << "Potenza" << "Potenza";
    QTest::newRow("hidden in the grid") << "#Potenza" << "Potenza";
    QTest::newRow("not considered") << "!Potenza" << "Potenza";
    QTest::newRow("range") << "+Potenza (W)" << "Potenza (W)";
    QTest::newRow("containment") << ">Descrizione" << "Descrizione";
    // Blanks are trimmed before the marker is looked for.
    QTest::newRow("trimmed first") << "  #Potenza " << "Potenza";
    // Only the first marker goes, so "#+x" keeps its "+".
    QTest::newRow("only one marker") << "#+x" << "+x";
    QTest::newRow("formatted title") << "+[b:Potenza] (W)" << "[b:Potenza] (W)";
    QTest::newRow("empty") << "" << "";
}

void TestCellMarkup::title()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(markup::title(stored), shown);
}

void TestCellMarkup::upperAZ_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("upper");
    QTest::newRow("markers kept") << "[i:[b:serie] a]$b" << "[i:[b:SERIE] A]$B";
    // Markers stay lower-case because "[B:" is no opener, as the parse rows show. An unclosed
    // "[b:x" is text, so it is raised whole.
    QTest::newRow("text that only looks like a marker") << "[b:x" << "[B:X";
    // Only A to Z change; "é" stays as it is.
    QTest::newRow("accents unchanged") << "perché" << "PERCHé";
}

void TestCellMarkup::upperAZ()
{
    QFETCH(QString, marked);
    QFETCH(QString, upper);
    QCOMPARE(markup::upperAZ(marked), upper);
}

QTEST_GUILESS_MAIN(TestCellMarkup)
#include "tst_cellmarkup.moc"
