// The filter engine's rules over a small catalogue: which rows a refresh keeps,
// what every unchosen parameter then offers and in which state it ends.
#include "search/core/columnindex.h"
#include "search/core/filterengine.h"
#include "search/core/refresh.h"

#include <QtTest>

using namespace search;

namespace {

// Columns: code, colour, ">" name, "+" size, a "-" column, "+" with 2 values, "+" with 3.
const QStringList Titles = {"Codice", "Colore", ">Nome", "+Misura", "Vuoto", "+Due", "+Tre"};
// Six articles built to test folding: column 1 spells red four ways (case, surrounding blanks),
// column 3 mixes comma decimals with the word abc, column 4 is all "-", and columns 5 and 6 hold
// two and three distinct numbers.
const QList<QStringList> Rows = {
    {"ab12", "red", "red", "2,1", "-", "1", "1"},
    {"AB", "Red", "Red", "2,5", "-", "2", "2"},
    {"xAB", "blue", "blue", "7,5", "-", "1", "3"},
    {"zz1", " red ", "Fred", "7,9", "-", "2", "1"},
    {"q", "0", " red ", "abc", "-", "1", "2"},
    {"w", "", "y", "8", "-", "2", "3"},
};

// Row 0 holds the titles and rows 1 to 6 the articles, so a full grid has 7 rows; setCell takes
// the column first, then the row.
ColumnStore catalogue()
{
    // Seven columns by seven rows; the +1 is the title row.
    ColumnStore g(int(Titles.size()), int(Rows.size()) + 1);
    for (int c = 0; c < Titles.size(); ++c)
        g.setCell(c, 0, Titles[c]);
    for (int r = 0; r < Rows.size(); ++r)
        for (int c = 0; c < Titles.size(); ++c)
            g.setCell(c, r + 1, Rows[r][c]);
    return g;
}

// "col=text;col=text"
std::vector<ParamInput> choices(const QString &list)
{
    // Every column first gets an unchosen parameter, so a parameter's index equals its column,
    // which the indexing below relies on.
    std::vector<ParamInput> params;
    for (int c = 0; c < Titles.size(); ++c)
        params.push_back({c, false, QString(), 0, {}, {}});
    for (const QString &one : list.split(u';', Qt::SkipEmptyParts)) {
        // The text before the first '=' is the column: "1=red;5=2" marks column 1 with "red" and
        // column 5 with "2"; a non-numeric prefix reads 0 through toInt.
        const int c = one.section(u'=', 0, 0).toInt();
        params[size_t(c)].chosen = true;
        // Section from field 1 to the end keeps everything after the first '=', so "3=2,5<>7,5"
        // yields "2,5<>7,5" intact.
        params[size_t(c)].text = one.section(u'=', 1);
        // Chosen parameters get listCount 3, the same value rangeNeedsANumber gives its chosen
        // range.
        params[size_t(c)].listCount = 3;
    }
    return params;
}

// Column 0 of every row after the title row, in grid order; an empty list means only the title row
// is left.
QStringList codes(const FilteredGrid &SG)
{
    QStringList out;
    for (int r = 1; r < SG.rowCount(); ++r)
        out << SG.cell(0, r);
    return out;
}

// One line per unchosen parameter: "col:state:text:values", range link as "R".
QStringList describe(const RefreshOutcome &out)
{
    // Chosen parameters are skipped, so only what the refresh offers for the others is described.
    QStringList lines;
    for (const ParamOutcome &o : out.params) {
        if (o.chosen)
            continue;
        const char *state = o.offer == Offer::None ? "none" : o.offer == Offer::One ? "one" : "several";
        // For example "3:several::2,1|2,5|7,5|7,9|8|abc", with an empty text field when no single
        // value is preselected.
        QString line = QStringLiteral("%1:%2:%3:%4").arg(o.col).arg(QLatin1String(state), o.text, o.values.join(u'|'));
        // The R mark needs both a list count above 1 and the range link, so a range link on a
        // one-entry list is not shown.
        if (o.listCount > 1 && o.rangeLink)
            line += QStringLiteral(":R");
        if (o.titleEnabled)
            line += QStringLiteral(":T");
        lines << line;
    }
    return lines;
}

} // namespace

class TestFilterEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The decimal commas in the data and the accented ordering expected in
    // offeredValuesFollowTheLocale are written for the Italian locale set here for every test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void numericReading_data();
    void numericReading();
    void rangeNeedsANumber_data();
    void rangeNeedsANumber();
    void refresh_data();
    void refresh();
    void offeredValuesFollowTheLocale();
    void restoreGridPreparesTitles();
    void columnOutsideTheGridReadsEmpty();
    void helperThreadsBuildTheSameIndex();
    void nearlyDistinctColumnStillMergesRepeats();
};

void TestFilterEngine::numericReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("unit after number") << "12 mm" << 12.0;
    QTest::newRow("decimal comma") << "2,5" << 2.5;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("dash") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Blanks are skipped, the sign and the exponent are read, and the trailing x stops the
    // reading: -3,5e2 gives -350.
    QTest::newRow("blanks, sign, exponent, tail") << "  -3,5e2x" << -350.0;
    // An exponent with no digits after it is dropped and the number before it stands.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("leading fraction") << ",5" << 0.5;
    QTest::newRow("plus sign") << "+7" << 7.0;
    // Reading stops at the second comma, so only 1,2 counts.
    QTest::newRow("second separator stops") << "1,2,3" << 1.2;
    QTest::newRow("point left alone") << "4." << 4.0;
}

void TestFilterEngine::numericReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE on doubles compares fuzzily, so 1.2 and -350 need not be exact in binary.
    QCOMPARE(LeggiNumero(text), value);
}

void TestFilterEngine::rangeNeedsANumber_data()
{
    // A cell and whether the range -1 to 3,5 keeps it: only a text led by a number
    // (after blanks and a sign) has one; blanks, "-" and words have none.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("kept");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "  \t" << false;
    QTest::newRow("dash") << "-" << false;
    QTest::newRow("word") << "abc" << false;
    QTest::newRow("not available") << "n.d." << false;
    QTest::newRow("sign alone") << "+" << false;
    QTest::newRow("separator alone") << "," << false;
    QTest::newRow("exponent alone") << "e2" << false;
    QTest::newRow("word before the number") << "circa 2" << false;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("negative zero") << "-0" << true;
    QTest::newRow("number with unit") << "2 mm" << true;
    QTest::newRow("decimal comma, blanks around") << " 3,5 " << true;
    QTest::newRow("leading fraction") << ",5" << true;
    QTest::newRow("lower bound") << "-1" << true;
    QTest::newRow("below") << "-1,01" << false;
    QTest::newRow("above") << "3,51" << false;
    QTest::newRow("exponent") << "3e-1" << true;
}

void TestFilterEngine::rangeNeedsANumber()
{
    QFETCH(QString, cell);
    QFETCH(bool, kept);
    // Both bounds are inclusive: -1 is kept while -1,01 and 3,51 are not.
    const CellTest range(QStringLiteral("-1<>3,5"), ParolaEsatta);
    QVERIFY(range.isRange());
    QCOMPARE(range.passes(cell), kept);

    // Through a refresh, with the index and without: the blank rows around are dropped too.
    ColumnStore SGDB(2, 5);
    SGDB.setCell(0, 0, QStringLiteral("Codice"));
    SGDB.setCell(1, 0, QStringLiteral("+Misura"));
    const QStringList cells = {QString(), cell, QStringLiteral("-"), QStringLiteral("1")};
    for (int r = 0; r < cells.size(); ++r) {
        SGDB.setCell(0, r + 1, QStringLiteral("c%1").arg(r + 1));
        SGDB.setCell(1, r + 1, cells[r]);
    }
    RefreshInput in;
    // Empty code and producer texts on column 0 add no filter, so only the range decides.
    in.codice = {0, QString(), true};
    in.produttore = {0, QString(), true};
    in.params = {{0, false, QString(), 0, {}, {}}, {1, true, QStringLiteral("-1<>3,5"), 3, {}, {}}};
    CatalogueIndex built;
    built.build(SGDB, CatalogueIndex::localeCollator());
    const CatalogueIndex none;
    // The cast makes both pointers const so the braced list deduces one element type; the second
    // pass uses an index that was never built.
    for (const CatalogueIndex *index : {static_cast<const CatalogueIndex *>(&built), &none}) {
        FilteredGrid SG;
        SG.attach(&SGDB);
        // RestoreGrid puts back every row of SGDB (see restoreGridPreparesTitles), so each refresh
        // starts from the whole catalogue.
        RestoreGrid(SG);
        Aggiorna(SG, SGDB, *index, in);
        QCOMPARE(codes(SG), kept ? (QStringList{"c2", "c4"}) : QStringList{"c4"});
    }
}

void TestFilterEngine::refresh_data()
{
    QTest::addColumn<QString>("code");        // EditCodice over column 0
    QTest::addColumn<bool>("iniziaPer");
    QTest::addColumn<QString>("producer");    // EditProduttore over column 3
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("offered"); // only the lines listed are checked
    QTest::addColumn<bool>("sblocca");

    // Column 1 merges red, Red and " red " into one "red"; the "+" columns with three or more
    // distinct values (3 and 6) get R while column 5 with two does not, as IsForRange expects; the
    // all-"-" column 4 offers one value.
    QTest::newRow("no choice: order, spelling, '-' column, range links")
        << "" << true << "" << "" << QStringList{"ab12", "AB", "xAB", "zz1", "q", "w"}
        << QStringList{"1:several::blue|red:T", "2:several::blue|Fred|red|y:T",
                       "3:several::2,1|2,5|7,5|7,9|8|abc:R:T", "4:one::-", "5:several::1|2:T",
                       "6:several::1|2|3:R:T"}
        << false;
    // RED matches red, Red and " red " (ab12, AB, zz1); their column 6 values 1, 2, 1 give 1|2,
    // too few for R.
    QTest::newRow("exact choice ignores case a-z and blanks")
        << "" << true << "" << "1=RED" << QStringList{"ab12", "AB", "zz1"} << QStringList{"6:several::1|2:T"} << false;
    // The match ignores case: red, Red, Fred and " red " all contain ed, so only xAB and w drop.
    QTest::newRow("'>' column keeps every cell containing the choice")
        << "" << true << "" << "2=ed" << QStringList{"ab12", "AB", "zz1", "q"} << QStringList{} << false;
    // Of 2,1, 2,5, 7,5, 7,9, abc and 8 only 2,5 and 7,5 lie within the bounds; the colour column
    // then shows Red, the spelling in AB.
    QTest::newRow("range as one text, bounds included, abc reads 0")
        << "" << true << "" << "3=2,5<>7,5" << QStringList{"AB", "xAB"} << QStringList{"1:several::blue|Red:T"} << false;
    QTest::newRow("code starts with")
        << "AB" << true << "" << "" << QStringList{"ab12", "AB"} << QStringList{} << false;
    QTest::newRow("code contains")
        << "AB" << false << "" << "" << QStringList{"ab12", "AB", "xAB"} << QStringList{} << false;
    // The producer field on column 3 reads 7<>8 as a range, keeping 7,5, 7,9 and 8.
    QTest::newRow("quick search with <> is a numeric range")
        << "" << true << "7<>8" << "" << QStringList{"xAB", "zz1", "w"} << QStringList{} << false;
    QTest::newRow("blank code field applies no filter")
        << "   " << true << "" << "" << QStringList{"ab12", "AB", "xAB", "zz1", "q", "w"} << QStringList{} << false;
    // Column 6 = 2 keeps AB and q; the colour column then offers one value, spelled Red as in AB,
    // the first kept row.
    QTest::newRow("spelling of the topmost row still matching")
        << "" << true << "" << "6=2" << QStringList{"AB", "q"} << QStringList{"1:one:Red:Red:T"} << false;
    // With one article left every unchosen column offers one value, preselected as its text, and
    // showSblocca is expected true.
    QTest::newRow("one article left: release button, one value each")
        << "" << true << "" << "1=blue" << QStringList{"xAB"}
        << QStringList{"0:one:xAB:xAB:T", "4:one::-", "5:one:1:1:T"} << true;
    // Choices combine: red keeps ab12, AB and zz1, and column 5 = 2 then drops ab12.
    QTest::newRow("two choices together")
        << "" << true << "" << "1=red;5=2" << QStringList{"AB", "zz1"} << QStringList{"6:several::1|2:T"} << false;
    QTest::newRow("no match: title row alone, nothing offered")
        << "" << true << "" << "1=green" << QStringList{}
        << QStringList{"0:none::", "2:none::", "3:none::", "4:none::", "6:none::"} << false;
    // With the lower bound above the upper no row lies between them.
    QTest::newRow("lower bound above upper matches nothing")
        << "" << true << "" << "3=8<>2" << QStringList{} << QStringList{} << false;
}

void TestFilterEngine::refresh()
{
    QFETCH(QString, code);
    QFETCH(bool, iniziaPer);
    QFETCH(QString, producer);
    QFETCH(QString, chosen);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, offered);
    QFETCH(bool, sblocca);

    const ColumnStore SGDB = catalogue();
    RefreshInput in;
    in.codice = {0, code, iniziaPer};
    // The producer field always searches column 3 with starts-with set.
    in.produttore = {3, producer, true};
    in.params = choices(chosen);

    // The same answers with the index a load builds and without one.
    CatalogueIndex built;
    built.build(SGDB, CatalogueIndex::localeCollator());
    // The second element is a fresh unbuilt index on the heap, deleted at the end of its pass.
    for (const CatalogueIndex *index : {&built, new CatalogueIndex}) {
        FilteredGrid SG;
        SG.attach(&SGDB);
        RestoreGrid(SG);
        const RefreshOutcome out = Aggiorna(SG, SGDB, *index, in);
        QCOMPARE(codes(SG), kept);
        // The total counts every article whatever the filter; selected must equal the kept count.
        QCOMPARE(out.total, 6);
        QCOMPARE(out.selected, int(kept.size()));
        QCOMPARE(out.showSblocca, sblocca);
        const QStringList got = describe(out);
        // Only listed lines are checked, each found in the output by its "col:" prefix; an empty
        // list checks nothing.
        for (const QString &line : offered) {
            const QString col = line.section(u':', 0, 0) + u':';
            const auto it = std::find_if(got.begin(), got.end(), [&](const QString &g) { return g.startsWith(col); });
            QVERIFY2(it != got.end(), qPrintable(line));
            QCOMPARE(*it, line);
        }
        if (index != &built)
            delete index;
    }
}

void TestFilterEngine::offeredValuesFollowTheLocale()
{
    // Nine cells give seven values: "a" and "A" fold together, as do "Zeta" and "ZETA ", and the
    // spelling kept is the first row's.
    const QStringList cells = {"b", "Zeta", "9", "À", "10", "a", "éclair", "A", "ZETA "};
    ColumnStore SGDB(1, int(cells.size()) + 1);
    SGDB.setCell(0, 0, "Voce");
    for (int r = 0; r < cells.size(); ++r)
        SGDB.setCell(0, r + 1, cells[r]);
    FilteredGrid SG;
    SG.attach(&SGDB);
    CatalogueIndex index;
    index.build(SGDB, CatalogueIndex::localeCollator());
    // Numbers first by value, accents after the plain letter, case folded together.
    QCOMPARE(offeredValues(SG, index, 0).toStringList(), (QStringList{"9", "10", "a", "À", "b", "éclair", "Zeta"}));
}

void TestFilterEngine::restoreGridPreparesTitles()
{
    // Four columns and three rows: titles plus two empty articles.
    ColumnStore SGDB(4, 3);
    const QStringList titles = {"+Peso", ">Nome", "#Codice", "!Note"};
    for (int c = 0; c < 4; ++c)
        SGDB.setCell(c, 0, titles[c]);
    FilteredGrid SG;
    SG.attach(&SGDB);
    // With the rows emptied, a row count of 3 afterwards shows RestoreGrid rebuilt them from SGDB.
    SG.rows().clear();
    RestoreGrid(SG);
    QCOMPARE(SG.rowCount(), 3);
    // The "+" and ">" prefixes are stripped from the shown title while "#" stays; the "#" and "!"
    // columns get width 0.
    QCOMPARE(SG.title(0), QStringLiteral("Peso"));
    QCOMPARE(SG.title(1), QStringLiteral("Nome"));
    QCOMPARE(SG.title(2), QStringLiteral("#Codice"));
    QCOMPARE(SG.colWidth(0), FilteredGrid::DefaultColWidth);
    QCOMPARE(SG.colWidth(2), 0);
    QCOMPARE(SG.colWidth(3), 0);
    // Column 0, a "+" column, passes with 3 but not with 2; column 1, a ">" column, fails even
    // with 5.
    QVERIFY(IsForRange(SGDB, 0, 3));
    QVERIFY(!IsForRange(SGDB, 0, 2));
    QVERIFY(!IsForRange(SGDB, 1, 5));
}

void TestFilterEngine::columnOutsideTheGridReadsEmpty()
{
    const ColumnStore SGDB = catalogue();
    FilteredGrid SG;
    SG.attach(&SGDB);
    CatalogueIndex index;
    // Column 40 lies past the seven columns and reads empty for every row, so AB matches none and
    // only the title row stays.
    SetFilter(SG, 40, QStringLiteral("AB"), ParolaIniziaPer);
    QCOMPARE(SG.rowCount(), 1);
    QVERIFY(offeredValues(SG, index, 40).isEmpty());
}

void TestFilterEngine::helperThreadsBuildTheSameIndex()
{
    // Enough rows for the build to share the columns out among helper threads.
    ColumnStore SGDB(9, 6001);
    // Values repeat across rows and vary in case: for column 0, row 1 gives v7 and row 3 gives
    // V21, since multiples of 3 take the capital.
    for (int c = 0; c < 9; ++c) {
        SGDB.setCell(c, 0, QStringLiteral("T%1").arg(c));
        for (int r = 1; r < 6001; ++r)
            SGDB.setCell(c, r, QStringLiteral("%1%2").arg(r % 3 ? u'v' : u'V').arg((r * (c + 7)) % (50 * (c + 1))));
    }
    CatalogueIndex index;
    index.build(SGDB, CatalogueIndex::localeCollator());
    QVERIFY(index.isBuiltFor(SGDB));
    for (int c = 0; c < 9; ++c) {
        CatalogueIndex::Column alone;
        // Each column built on its own must give the same ranks as the shared build.
        CatalogueIndex::buildColumn(SGDB.column(c), CatalogueIndex::localeCollator(), alone);
        QCOMPARE(index.column(c).rank, alone.rank);
        QCOMPARE(index.column(c).rankCount, alone.rankCount);
    }
    // A second build replaces the first (the old one is freed aside).
    SGDB.setCell(0, 1, QStringLiteral("nuovo"));
    index.build(SGDB, CatalogueIndex::localeCollator());
    FilteredGrid SG;
    SG.attach(&SGDB);
    QVERIFY(offeredValues(SG, index, 0).toStringList().contains(QStringLiteral("nuovo")));
}

void TestFilterEngine::nearlyDistinctColumnStillMergesRepeats()
{
    // The first rows are all different, the repeats come late and in another case.
    ColumnStore SGDB(1, 3001);
    SGDB.setCell(0, 0, QStringLiteral("Codice"));
    // C1 to C2500 are distinct; rows 2501 to 3000 repeat C1 to C500 in lower case with a trailing
    // blank.
    for (int r = 1; r <= 2500; ++r)
        SGDB.setCell(0, r, QStringLiteral("C%1").arg(r));
    for (int r = 2501; r <= 3000; ++r)
        SGDB.setCell(0, r, QStringLiteral("c%1 ").arg(r - 2500));
    CatalogueIndex index;
    index.build(SGDB, CatalogueIndex::localeCollator());
    FilteredGrid SG;
    SG.attach(&SGDB);
    const QStringList values = offeredValues(SG, index, 0).toStringList();
    // The 500 late repeats fold into earlier values, keeping the first spelling C7 rather than c7.
    QCOMPARE(values.size(), 2500);
    QVERIFY(values.contains(QStringLiteral("C7")));
    QVERIFY(!values.contains(QStringLiteral("c7")));
    // The exact filter keeps rows 7 and 2507 but not C70 and the like, so with the title row the
    // count is 3.
    SetFilter(SG, 0, QStringLiteral("c7"), ParolaEsatta);
    QCOMPARE(SG.rowCount(), 3);
}

// Runs on a QCoreApplication, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestFilterEngine)
#include "tst_filterengine.moc"
