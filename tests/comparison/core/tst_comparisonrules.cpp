/*
 * Tests the comparison module's rules through a small catalogue built in memory. A Fixture fills a
 * catalogue grid from titles and rows and attaches a filtered view to it. It then prepares the two
 * comparison grids, where each catalogue column becomes a row, column 0 holds the titles passed
 * through util::AltoBasso, and columns 1 and up are the slots. Its add() runs the adding path in
 * order: findSlot, RipristinaConfronto, copyArticle, ConfrontoSetFilter and ConfrontoSetFonts. The
 * tests cover slot choice, bold and empty rows, the rows shown, clearing, the strip of codes,
 * catalogue matching on reload, message texts and the printed table.
 */
#include "catalogue/core/filteredgrid.h"
#include "comparison/core/comparisonprint.h"
#include "comparison/core/comparisonrules.h"
#include "util/core/strfun.h"

#include <QTest>

using namespace confronto;

namespace {
// A catalogue of the given titles and article rows, and the comparison grids
// prepared for it as a load prepares them.
struct Fixture
{
    // The catalogue, with titles in row 0 and one article per row after it; SG is a filtered view
    // over it, g the comparison grids, and theCode1 the column that copyArticle and stripText read
    // the code from.
    ColumnStore SGDB;
    FilteredGrid SG;
    ComparisonGrids g;
    int theCode1 = 0;

    Fixture(const QStringList &titles, const QList<QStringList> &rows)
    {
        // Columns are the titles, and rows are the articles plus the title row.
        SGDB.setSize(int(titles.size()), int(rows.size()) + 1);
        for (int c = 0; c < titles.size(); ++c) {
            SGDB.setCell(c, 0, titles[c]);
            for (int r = 0; r < rows.size(); ++r)
                SGDB.setCell(c, r + 1, rows[r].value(c));
        }
        SG.attach(&SGDB);
        // Both comparison grids get one row per catalogue column; a title starting with "!" gets
        // no row title, which later hides that row from the shown grid.
        for (auto *grid : {&g.SGConfronto, &g.SGConfrontoDB}) {
            grid->setRowCount(int(titles.size()));
            for (int c = 0; c < titles.size(); ++c)
                if (!titles[c].startsWith(QLatin1Char('!')))
                    grid->setCell(0, c, util::AltoBasso(titles[c]));
        }
        // The first two rows are fixed rows: copyRulesAndCompaction expects them never to be
        // marked in boldRows, and the printed table repeats two rows.
        g.fixedRows = 2;
    }

    // AddProdotto without its boxes and picture; false when refused.
    bool add(int row)
    {
        // The slot is looked up by the catalogue row behind the view row, so a slot identifies an
        // article by its catalogue row rather than by its place in a filtered view.
        const SlotState s = findSlot(g, SG.baseRow(row));
        if (s.full() || s.Esistente)
            return false;
        // Order matters: the full grid is restored, the article is copied into the first free
        // slot, and only then are the shown rows and bold marks recomputed from the full copy.
        RipristinaConfronto(g);
        copyArticle(g, s.PrimoLibero, SG, row, theCode1);
        ConfrontoSetFilter(g);
        ConfrontoSetFonts(g);
        return true;
    }

    // All rows of one column of the shown grid, top to bottom, after hidden rows are dropped.
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 0; r < g.SGConfronto.rowCount(); ++r)
            out << g.SGConfronto.cell(col, r);
        return out;
    }
};

StringGrid rowOf(const QStringList &slots)
{
    // One row of ComparisonColumns columns: column 0 is the title, left empty, and slots[k] goes
    // to column k + 1, so slot numbers start at 1.
    StringGrid grid(ComparisonColumns, 1);
    for (int k = 0; k < slots.size(); ++k)
        grid.setCell(k + 1, 0, slots[k]);
    return grid;
}

// Slots 1.. holding the catalogue rows given (0 a free slot).
ComparisonGrids slotsOf(const QList<int> &rows)
{
    // slotRows index 0 is never set; a 0 in a slot means it is free.
    ComparisonGrids g;
    for (int k = 0; k < rows.size(); ++k)
        g.slotRows[size_t(k + 1)] = rows[k];
    return g;
}
} // namespace

class TestComparisonRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findSlot_data();
    void findSlot();
    void rowDiffers_data();
    void rowDiffers();
    void rowEmpty_data();
    void rowEmpty();
    void copyRulesAndCompaction();
    void noteTitle();
    void clearKeepsPlacesAndStrip();
    void codeColumnBeyondTheCatalogue();
    void rowsSharingACodeAreTwoArticles();
    void oneRowIsOneArticleThroughFiltering();
    void stripFromTheCodeColumn();
    void sameArticles_data();
    void sameArticles();
    void azzeraEmptiesEverySlot();
    void boxTexts();
    void printedSlotsAndOrientation_data();
    void printedSlotsAndOrientation();
    void printedRowsAndBold();
};

void TestComparisonRules::findSlot_data()
{
    QTest::addColumn<QList<int>>("slotRows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("primoLibero");
    QTest::addColumn<bool>("esistente");

    // PrimoLibero is the first free slot, or the one after the last filled; with all eight filled
    // it is 9, which full() reports. "full before duplicate" has both full and Esistente true, and
    // add() refuses either way.
    QTest::newRow("empty") << QList<int>{} << 5 << 1 << false;
    QTest::newRow("after two") << QList<int>{3, 7} << 5 << 3 << false;
    QTest::newRow("hole at 3 of 5") << QList<int>{1, 2, 0, 4, 5} << 6 << 3 << false;
    QTest::newRow("same row") << QList<int>{4, 9} << 9 << 3 << true;
    QTest::newRow("a freed slot holds no row") << QList<int>{1, 0} << 2 << 2 << false;
    QTest::newRow("full before duplicate") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << 3 << 9 << true;
    QTest::newRow("full") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << 9 << 9 << false;
}

void TestComparisonRules::findSlot()
{
    QFETCH(QList<int>, slotRows);
    QFETCH(int, row);
    QFETCH(int, primoLibero);
    QFETCH(bool, esistente);
    const SlotState s = confronto::findSlot(slotsOf(slotRows), row);
    QCOMPARE(s.PrimoLibero, primoLibero);
    QCOMPARE(s.Esistente, esistente);
    // full() holds exactly when the first free slot is past the eighth.
    QCOMPARE(s.full(), primoLibero == 9);
}

void TestComparisonRules::rowDiffers_data()
{
    QTest::addColumn<QStringList>("slots");
    QTest::addColumn<bool>("bold");

    // Values are compared the way the search compares them. Letter case, composed or decomposed
    // accents and surrounding blanks are ignored, but a non-breaking space, a superscript or
    // another number format counts as different. Empty cells are skipped, so a row is bold only
    // when two non-empty values differ.
    QTest::newRow("same") << QStringList{"10", "10", "10"} << false;
    // The values are told apart as the search tells them: one value, one spelling or another.
    QTest::newRow("letter case is one value") << QStringList{"Rosso", "ROSSO", "rosso"} << false;
    QTest::newRow("accented capitals are one value") << QStringList{"città", "CITTÀ"} << false;
    QTest::newRow("accent in two code points is one value")
        << QStringList{QString::fromUtf16(u"caff\u00e9"), QString::fromUtf16(u"caffe\u0301")} << false;
    QTest::newRow("blanks around are one value") << QStringList{" 10", "10 "} << false;
    QTest::newRow("non-breaking space differs") << QStringList{"a b", QString::fromUtf16(u"a\u00a0b")} << true;
    QTest::newRow("superscript differs") << QStringList{"m2", QString::fromUtf16(u"m\u00b2")} << true;
    QTest::newRow("number format") << QStringList{"10", "10,0"} << true;
    QTest::newRow("dash against number") << QStringList{"-", "5"} << true;
    QTest::newRow("empty cells never differ") << QStringList{"5", "", "5", ""} << false;
    QTest::newRow("reference after blanks") << QStringList{"", "", "7", "8"} << true;
    QTest::newRow("lone value slot 3") << QStringList{"", "", "x"} << false;
    QTest::newRow("lone value slot 8") << QStringList{"", "", "", "", "", "", "", "x"} << false;
    QTest::newRow("slot 8 differs") << QStringList{"a", "", "", "", "", "", "", "b"} << true;
    QTest::newRow("all empty") << QStringList{} << false;
}

void TestComparisonRules::rowDiffers()
{
    QFETCH(QStringList, slots);
    QFETCH(bool, bold);
    // The verdict for grid row 0, where the slot values sit in columns 1 and up.
    QCOMPARE(RigaDiversa(rowOf(slots), 0), bold);
}

void TestComparisonRules::rowEmpty_data()
{
    QTest::addColumn<QStringList>("slots");
    QTest::addColumn<bool>("empty");
    QTest::newRow("nothing") << QStringList{} << true;
    QTest::newRow("dashes and blanks") << QStringList{"-", "", "-"} << true;
    QTest::newRow("a value") << QStringList{"-", "3"} << false;
    // Only exact "-" and empty cells count as empty: " -" has a blank before the dash, so it is a
    // value.
    QTest::newRow("dash with blank is a value") << QStringList{" -"} << false;
}

void TestComparisonRules::rowEmpty()
{
    QFETCH(QStringList, slots);
    QFETCH(bool, empty);
    StringGrid grid = rowOf(slots);
    // A title in column 0 must not make the row count as filled.
    grid.setCell(0, 0, QStringLiteral("title is not looked at"));
    QCOMPARE(RigaVuota(grid, 0), empty);
}

void TestComparisonRules::copyRulesAndCompaction()
{
    // Columns 0..10: the first eight show the code where blank; "!" columns never copy.
    const QStringList titles{"Codice", "Cod. prod.", "Colore", "Peso", "Marca", "Dash", "!Interno", "Vuota",
                             "Lung.", "Larg.", "Alt."};
    // Article 1 gives the following shown rows. "Cod. prod.", "Colore" and "Vuota" are blank and
    // take "AB1", the upper-cased code. "Peso", "Dash" and "Alt." are "-" and are hidden.
    // "!Interno" has no title and is hidden. "Lung." is blank at column 8 and is hidden. "Marca"
    // and "Larg." show.
    Fixture f(titles, {{"ab1", "", "", "-", "Acme", "-", "segreto", "", "", "12", "-"},
                       {"CD2", "P2", "Blu", "-", "Acme", "-", "x", "", "5", "12", "-"}});
    QVERIFY(f.add(1));
    // Row 0 takes the code as written, rows 1..7 the upper-cased code where blank; "-"
    // rows ("Peso", "Dash", "Alt.") and a blank row from 8 on ("Lung.") are hidden, and
    // so is the row of the "!" column, which has no title.
    QCOMPARE(f.column(0), (QStringList{"Codice", "Cod. prod.", "Colore", "Marca", "Vuota", "Larg."}));
    QCOMPARE(f.column(1), (QStringList{"ab1", "AB1", "AB1", "Acme", "AB1", "12"}));
    // Article 2 has "5" under "Lung.", so that row shows again and slot 1 shows an empty cell
    // there.
    QVERIFY(f.add(2));
    QCOMPARE(f.column(0), (QStringList{"Codice", "Cod. prod.", "Colore", "Marca", "Vuota", "Lung.", "Larg."}));
    QCOMPARE(f.column(1), (QStringList{"ab1", "AB1", "AB1", "Acme", "AB1", "", "12"}));
    QCOMPARE(f.column(2), (QStringList{"CD2", "P2", "Blu", "Acme", "CD2", "5", "12"}));
    // Bold where the two differ; the fixed rows are not marked, a lone value is not bold.
    QCOMPARE(f.g.boldRows, (std::vector<bool>{false, false, true, false, true, false, false}));
    // The full copy keeps every catalogue column as a row.
    QCOMPARE(f.g.SGConfrontoDB.rowCount(), int(titles.size()));
    // In the full copy "Peso" keeps "-", the "!" row stays empty, and "Vuota" holds the filled-in
    // code.
    QCOMPARE(f.g.SGConfrontoDB.cell(1, 3), QStringLiteral("-"));
    QCOMPARE(f.g.SGConfrontoDB.cell(1, 6), QString());
    QCOMPARE(f.g.SGConfrontoDB.cell(1, 7), QStringLiteral("AB1"));
}

void TestComparisonRules::noteTitle()
{
    Fixture f({"Codice", "Cod2", "a", "b", "Marca", "c", "d", "e", "#note"},
              {{"A", "1", "", "", "M", "", "", "", "fragile"}, {"B", "2", "", "", "M", "", "", "", ""}});
    // The title prepared at load drops the "#" marker and reads "note".
    QCOMPARE(f.g.SGConfronto.cell(0, 8), QStringLiteral("note"));
    QVERIFY(f.add(1));
    QCOMPARE(f.column(0).last(), QStringLiteral("Note"));
    QVERIFY(f.add(2));
    // Without a value of its own the article leaves the title prepared at load.
    QCOMPARE(f.column(0).last(), QStringLiteral("note"));
}

void TestComparisonRules::clearKeepsPlacesAndStrip()
{
    QList<QStringList> rows;
    for (const char *code : {"a1", "b2", "c3", "d4", "e5", "f6"})
        rows << QStringList{QString::fromLatin1(code), QStringLiteral("x")};
    Fixture f({"Codice", "Altro"}, rows);
    for (int r = 1; r <= 5; ++r)
        QVERIFY(f.add(r));
    // The strip joins the upper-cased codes of the occupied slots in slot order, separated by ",
    // ".
    QCOMPARE(stripText(f.g, 0), QStringLiteral("A1, B2, C3, D4, E5"));
    // Clearing slot 3 empties it without moving the others: d4 stays in slot 4.
    Clear(f.g, 3, 2);
    QCOMPARE(stripText(f.g, 0), QStringLiteral("A1, B2, D4, E5"));
    QCOMPARE(f.g.SGConfronto.cell(4, 0), QStringLiteral("d4"));
    // The next article takes the lowest free slot, here the freed slot 3.
    QVERIFY(f.add(6));
    QCOMPARE(f.g.SGConfronto.cell(3, 0), QStringLiteral("f6"));
    // Slots 1 to 5 now hold a1, b2, f6, d4 and e5, so clearing all five leaves none occupied.
    for (int k : {1, 2, 3, 4, 5})
        Clear(f.g, k, 2);
    QCOMPARE(stripText(f.g, 0), QString());
    QVERIFY(!anyOccupied(f.g));
}

void TestComparisonRules::codeColumnBeyondTheCatalogue()
{
    // A rules sheet longer than the catalogue may name a code column it does not have.
    Fixture f({"Codice", "Altro"}, {{"a1", "x"}});
    // Code column 7 is beyond the two catalogue columns, yet the article is still copied as
    // written.
    copyArticle(f.g, 1, f.SG, 1, 7);
    QCOMPARE(f.column(1), (QStringList{"a1", "x"}));
    // Catalogue row 5 does not exist with a single article.
    copyArticle(f.g, 2, f.SG, 5, 0); // no such article: nothing is written
    QCOMPARE(f.column(2), (QStringList{"", ""}));
}

void TestComparisonRules::rowsSharingACodeAreTwoArticles()
{
    // Two finishes of one model: one code, two rows; the same row is refused once in.
    Fixture f({"Codice", "Finitura"}, {{"LX-100", "Bianco"}, {"lx-100", "Nero"}, {"LX-200", "Bianco"}});
    QVERIFY(f.add(1));
    QVERIFY(f.add(2));
    QVERIFY(!f.add(1));
    QVERIFY(!f.add(2));
    QCOMPARE(f.column(2), (QStringList{"lx-100", "Nero"}));
    QCOMPARE(stripText(f.g, 0), QStringLiteral("LX-100, LX-100"));
    // Freed, the row can come back.
    Clear(f.g, 1, 2);
    QVERIFY(f.add(1));
    // The freed slot 1 takes row 1 back.
    QCOMPARE(f.g.slotRows[1], 1);
}

void TestComparisonRules::oneRowIsOneArticleThroughFiltering()
{
    Fixture f({"Codice", "Finitura"}, {{"A", "x"}, {"B", "y"}, {"C", "z"}});
    QVERIFY(f.add(2)); // B, catalogue row 2
    // A search leaves B alone: it is now SG row 1, and still the article compared.
    f.SG.rows() = {2};
    QCOMPARE(f.SG.cell(0, 1), QStringLiteral("B"));
    QVERIFY(!f.add(1));
    QCOMPARE(f.g.slotRows[1], 2);
    // Another search shows C at SG row 1, which is another article.
    f.SG.rows() = {3};
    QVERIFY(f.add(1));
    QCOMPARE(f.g.slotRows[2], 3);
}

void TestComparisonRules::stripFromTheCodeColumn()
{
    // The first code is the manufacturer's (column 1); row 0 of a slot holds it too, but
    // the strip reads the code column, after an addition and after a removal alike.
    Fixture f({"Codice", "Codice produttore", "Descrizione"}, {{"KL1", "ard-1", "x"}, {"KL2", "ARD-2", "y"}});
    // With theCode1 at 1 the strip reads the manufacturer codes, upper-cased.
    f.theCode1 = 1;
    QVERIFY(f.add(1));
    QVERIFY(f.add(2));
    QCOMPARE(stripText(f.g, f.theCode1), QStringLiteral("ARD-1, ARD-2"));
    // Clearing slot 1 leaves only the second article's code in the strip.
    Clear(f.g, 1, 3);
    QCOMPARE(stripText(f.g, f.theCode1), QStringLiteral("ARD-2"));
}

void TestComparisonRules::sameArticles_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("same");

    // Before the reload, catalogue row 2 (B, y) sits in a slot. The new catalogue matches only
    // when the titles are the same and that row holds the same texts at the same place. Moving B
    // to row 1, changing y to Y or dropping row 2 all fail, while rows added after it do not.
    const QStringList t{"Codice", "Colore"};
    QTest::newRow("the same catalogue again") << t << QList<QStringList>{{"A", "x"}, {"B", "y"}, {"C", "z"}} << true;
    QTest::newRow("rows added at the end") << t << QList<QStringList>{{"A", "x"}, {"B", "y"}, {"C", "z"}, {"D", "w"}}
                                           << true;
    QTest::newRow("a compared row changed") << t << QList<QStringList>{{"A", "x"}, {"B", "Y"}, {"C", "z"}} << false;
    QTest::newRow("rows moved") << t << QList<QStringList>{{"B", "y"}, {"A", "x"}, {"C", "z"}} << false;
    QTest::newRow("fewer rows") << t << QList<QStringList>{{"A", "x"}} << false;
    QTest::newRow("other titles") << QStringList{"Codice", "Tinta"}
                                  << QList<QStringList>{{"A", "x"}, {"B", "y"}, {"C", "z"}} << false;
    QTest::newRow("another column") << QStringList{"Codice", "Colore", "Peso"}
                                    << QList<QStringList>{{"A", "x", "1"}, {"B", "y", "2"}, {"C", "z", "3"}} << false;
}

void TestComparisonRules::sameArticles()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, same);
    Fixture before({"Codice", "Colore"}, {{"A", "x"}, {"B", "y"}, {"C", "z"}});
    QVERIFY(before.add(2));
    const Fixture after(titles, rows);
    // Only the new catalogue grid is compared against the slots held before.
    QCOMPARE(confronto::sameArticles(before.g, after.SGDB), same);
}

void TestComparisonRules::azzeraEmptiesEverySlot()
{
    Fixture f({"Codice", "Colore"}, {{"A", "x"}, {"B", "y"}});
    QVERIFY(f.add(1));
    QVERIFY(f.add(2));
    // Every slot is emptied in both grids, while the row titles in column 0 stay.
    Azzera(f.g);
    QVERIFY(!anyOccupied(f.g));
    QCOMPARE(stripText(f.g, 0), QString());
    for (int k = 1; k <= NumProd; ++k)
        for (int r = 0; r < f.g.SGConfrontoDB.rowCount(); ++r)
            QVERIFY(f.g.SGConfrontoDB.cell(k, r).isEmpty() && f.g.SGConfronto.cellOr(k, r).isEmpty());
    // The row titles stay for the next addition.
    QCOMPARE(f.g.SGConfronto.cell(0, 1), QStringLiteral("Colore"));
    // After emptying, the next article goes to slot 1.
    QVERIFY(f.add(2));
    QCOMPARE(f.g.slotRows[1], 2);
}

void TestComparisonRules::boxTexts()
{
    // Each message upper-cases the code it names.
    QCOMPARE(fullText("ab"),
             QStringLiteral("Il codice AB non può essere inserito perché il modulo di confronto è completo."));
    QCOMPARE(duplicateText("ab"), QStringLiteral("Il codice AB è già stato inserito nel modulo di confronto."));
    QCOMPARE(insertedText("ab"), QStringLiteral("Il codice AB è stato inserito nel modulo di confronto."));
    // An empty code leaves two spaces between "codice" and "è".
    QCOMPARE(duplicateText(""), QStringLiteral("Il codice  è già stato inserito nel modulo di confronto."));
}

void TestComparisonRules::printedSlotsAndOrientation_data()
{
    QTest::addColumn<int>("articles");
    QTest::addColumn<QList<int>>("cleared");
    QTest::addColumn<QList<int>>("slots");
    QTest::addColumn<bool>("landscape");
    // Only occupied slots are printed, in order, and the page turns landscape from five printed
    // slots on. With six added and slots 2 and 5 cleared, four are printed, so the page stays
    // portrait.
    QTest::newRow("one") << 1 << QList<int>{} << QList<int>{1} << false;
    QTest::newRow("four on a portrait page") << 4 << QList<int>{} << QList<int>{1, 2, 3, 4} << false;
    QTest::newRow("five turn it") << 5 << QList<int>{} << QList<int>{1, 2, 3, 4, 5} << true;
    QTest::newRow("freed slots are not printed") << 6 << QList<int>{2, 5} << QList<int>{1, 3, 4, 6} << false;
    QTest::newRow("eight") << 8 << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << true;
}

void TestComparisonRules::printedSlotsAndOrientation()
{
    QFETCH(int, articles);
    QFETCH(QList<int>, cleared);
    QFETCH(QList<int>, slots);
    QFETCH(bool, landscape);
    QList<QStringList> rows;
    for (int i = 1; i <= articles; ++i)
        rows << QStringList{QStringLiteral("A%1").arg(i), QStringLiteral("%1").arg(i * 10)};
    Fixture f({"Codice", "Peso"}, rows);
    for (int i = 1; i <= articles; ++i)
        QVERIFY(f.add(i));
    for (int k : cleared)
        Clear(f.g, k, 2);
    const Printed p = printed(f.g);
    QCOMPARE(QList<int>(p.slots.begin(), p.slots.end()), slots);
    QCOMPARE(p.landscape, landscape);
    for (const auto &row : p.table.rows)
        QCOMPARE(int(row.size()), int(slots.size()) + 1);
    // Row 1 is "Peso", and article 1 has 1 * 10.
    QCOMPARE(p.table.rows[1][1], QStringLiteral("10"));
}

void TestComparisonRules::printedRowsAndBold()
{
    Fixture f({"Codice", "Codice produttore", "Marca", "Colore"},
              {{"A", "P1", "Acme", "[b:Rosso]$scuro"}, {"B", "P2", "Acme", "Blu"}});
    QVERIFY(f.add(1));
    QVERIFY(f.add(2));
    const Printed p = printed(f.g);
    // The two code rows repeat, and "Marca" is printed with the rest even though both articles
    // share "Acme".
    QCOMPARE(p.table.repeatedRows, 2);
    QStringList titles;
    for (const auto &row : p.table.rows)
        titles << row[0];
    QCOMPARE(titles, (QStringList{"Codice", "Codice produttore", "Marca", "Colore"}));
    // The code rows as fixed rows, then the rows that differ.
    QCOMPARE(QList<bool>(p.table.boldRows.begin(), p.table.boldRows.end()), (QList<bool>{true, true, false, true}));
    // The texts keep their markers for the painter.
    QCOMPARE(p.table.rows[3][1], QStringLiteral("[b:Rosso]$scuro"));
    QCOMPARE(p.table.rows[3][2], QStringLiteral("Blu"));
}

QTEST_GUILESS_MAIN(TestComparisonRules)
#include "tst_comparisonrules.moc"
