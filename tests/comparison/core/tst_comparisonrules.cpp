#include "catalogue/core/filteredgrid.h"
#include "comparison/core/comparisonrules.h"
#include "util/core/strfun.h"

#include <QTest>

using namespace confronto;

namespace {
// A catalogue of the given titles and article rows, and the comparison grids
// prepared for it as a load prepares them.
struct Fixture
{
    StringGrid SGDB;
    FilteredGrid SG;
    ComparisonGrids g;

    Fixture(const QStringList &titles, const QList<QStringList> &rows)
    {
        SGDB.setSize(int(titles.size()), int(rows.size()) + 1);
        for (int c = 0; c < titles.size(); ++c) {
            SGDB.setCell(c, 0, titles[c]);
            for (int r = 0; r < rows.size(); ++r)
                SGDB.setCell(c, r + 1, rows[r].value(c));
        }
        SG.attach(&SGDB);
        for (auto *grid : {&g.SGConfronto, &g.SGConfrontoDB}) {
            grid->setRowCount(int(titles.size()));
            for (int c = 0; c < titles.size(); ++c)
                if (!titles[c].startsWith(QLatin1Char('!')))
                    grid->setCell(0, c, util::AltoBasso(titles[c]));
        }
        g.fixedRows = 2;
    }

    // AddProdotto without its boxes and picture; false when refused.
    bool add(int row)
    {
        const SlotState s = findSlot(g.SGConfronto, SG.cell(0, row));
        if (s.full() || s.Esistente)
            return false;
        RipristinaConfronto(g);
        copyArticle(g, s.PrimoLibero, SG, row, 0);
        ConfrontoSetFilter(g);
        ConfrontoSetFonts(g);
        return true;
    }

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
    StringGrid grid(ComparisonColumns, 1);
    for (int k = 0; k < slots.size(); ++k)
        grid.setCell(k + 1, 0, slots[k]);
    return grid;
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
    void duplicateFoundByTheCodeColumn();
    void boxTexts();
};

void TestComparisonRules::findSlot_data()
{
    QTest::addColumn<QStringList>("slots");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("primoLibero");
    QTest::addColumn<bool>("esistente");

    QTest::newRow("empty") << QStringList{} << "A1" << 1 << false;
    QTest::newRow("after two") << QStringList{"A1", "B2"} << "C3" << 3 << false;
    QTest::newRow("hole at 3 of 5") << QStringList{"A", "B", "", "D", "E"} << "F" << 3 << false;
    QTest::newRow("blank header is free") << QStringList{"A", "  "} << "F" << 2 << false;
    QTest::newRow("duplicate other case") << QStringList{"AB12"} << "ab12" << 2 << true;
    QTest::newRow("full before duplicate") << QStringList{"A", "B", "C", "D", "E", "F", "G", "H"} << "c" << 9 << true;
    QTest::newRow("full") << QStringList{"A", "B", "C", "D", "E", "F", "G", "H"} << "Z" << 9 << false;
    // A blank code equals the empty header of a free slot.
    QTest::newRow("blank code") << QStringList{"A"} << "" << 2 << true;
    QTest::newRow("accents keep case") << QStringList{"É1"} << "é1" << 2 << false;
}

void TestComparisonRules::findSlot()
{
    QFETCH(QStringList, slots);
    QFETCH(QString, code);
    QFETCH(int, primoLibero);
    QFETCH(bool, esistente);
    const SlotState s = confronto::findSlot(rowOf(slots), code);
    QCOMPARE(s.PrimoLibero, primoLibero);
    QCOMPARE(s.Esistente, esistente);
    QCOMPARE(s.full(), primoLibero == 9);
}

void TestComparisonRules::rowDiffers_data()
{
    QTest::addColumn<QStringList>("slots");
    QTest::addColumn<bool>("bold");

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
    QCOMPARE(RigaDiversa(rowOf(slots), 0), bold);
}

void TestComparisonRules::rowEmpty_data()
{
    QTest::addColumn<QStringList>("slots");
    QTest::addColumn<bool>("empty");
    QTest::newRow("nothing") << QStringList{} << true;
    QTest::newRow("dashes and blanks") << QStringList{"-", "", "-"} << true;
    QTest::newRow("a value") << QStringList{"-", "3"} << false;
    QTest::newRow("dash with blank is a value") << QStringList{" -"} << false;
}

void TestComparisonRules::rowEmpty()
{
    QFETCH(QStringList, slots);
    QFETCH(bool, empty);
    StringGrid grid = rowOf(slots);
    grid.setCell(0, 0, QStringLiteral("title is not looked at"));
    QCOMPARE(RigaVuota(grid, 0), empty);
}

void TestComparisonRules::copyRulesAndCompaction()
{
    // Columns 0..10: the first eight show the code where blank; "!" columns never copy.
    const QStringList titles{"Codice", "Cod. prod.", "Colore", "Peso", "Marca", "Dash", "!Interno", "Vuota",
                             "Lung.", "Larg.", "Alt."};
    Fixture f(titles, {{"ab1", "", "", "-", "Acme", "-", "segreto", "", "", "12", "-"},
                       {"CD2", "P2", "Blu", "-", "Acme", "-", "x", "", "5", "12", "-"}});
    QVERIFY(f.add(1));
    // Row 0 takes the code as written, rows 1..7 the upper-cased code where blank; "-"
    // rows ("Peso", "Dash", "Alt.") and a blank row from 8 on ("Lung.") are hidden, and
    // so is the row of the "!" column, which has no title.
    QCOMPARE(f.column(0), (QStringList{"Codice", "Cod. prod.", "Colore", "Marca", "Vuota", "Larg."}));
    QCOMPARE(f.column(1), (QStringList{"ab1", "AB1", "AB1", "Acme", "AB1", "12"}));
    QVERIFY(f.add(2));
    QCOMPARE(f.column(0), (QStringList{"Codice", "Cod. prod.", "Colore", "Marca", "Vuota", "Lung.", "Larg."}));
    QCOMPARE(f.column(1), (QStringList{"ab1", "AB1", "AB1", "Acme", "AB1", "", "12"}));
    QCOMPARE(f.column(2), (QStringList{"CD2", "P2", "Blu", "Acme", "CD2", "5", "12"}));
    // Bold where the two differ; the fixed rows are not marked, a lone value is not bold.
    QCOMPARE(f.g.boldRows, (std::vector<bool>{false, false, true, false, true, false, false}));
    // The full copy keeps every catalogue column as a row.
    QCOMPARE(f.g.SGConfrontoDB.rowCount(), int(titles.size()));
    QCOMPARE(f.g.SGConfrontoDB.cell(1, 3), QStringLiteral("-"));
    QCOMPARE(f.g.SGConfrontoDB.cell(1, 6), QString());
    QCOMPARE(f.g.SGConfrontoDB.cell(1, 7), QStringLiteral("AB1"));
}

void TestComparisonRules::noteTitle()
{
    Fixture f({"Codice", "Cod2", "a", "b", "Marca", "c", "d", "e", "#note"},
              {{"A", "1", "", "", "M", "", "", "", "fragile"}, {"B", "2", "", "", "M", "", "", "", ""}});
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
    QCOMPARE(stripText(f.g.SGConfronto, f.g.SGConfrontoDB, 0), QStringLiteral("A1, B2, C3, D4, E5"));
    Clear(f.g, 3, 2);
    QCOMPARE(stripText(f.g.SGConfronto, f.g.SGConfronto, 0), QStringLiteral("A1, B2, D4, E5"));
    QCOMPARE(f.g.SGConfronto.cell(4, 0), QStringLiteral("d4"));
    QVERIFY(f.add(6));
    QCOMPARE(f.g.SGConfronto.cell(3, 0), QStringLiteral("f6"));
    for (int k : {1, 2, 3, 4, 5})
        Clear(f.g, k, 2);
    QCOMPARE(stripText(f.g.SGConfronto, f.g.SGConfronto, 0), QString());
}

void TestComparisonRules::codeColumnBeyondTheCatalogue()
{
    // A rules sheet longer than the catalogue may name a code column it does not have.
    Fixture f({"Codice", "Altro"}, {{"a1", "x"}});
    copyArticle(f.g, 1, f.SG, 1, 7);
    QCOMPARE(f.column(1), (QStringList{"a1", "x"}));
    copyArticle(f.g, 2, f.SG, 5, 0); // no such article: nothing is written
    QCOMPARE(f.column(2), (QStringList{"", ""}));
}

void TestComparisonRules::duplicateFoundByTheCodeColumn()
{
    // The first code is the manufacturer's (column 1); row 0 of a slot holds column 0.
    Fixture f({"Codice", "Codice produttore", "Descrizione"}, {{"KL1", "ard-1", "x"}, {"KL2", "ARD-2", "y"}});
    const int theCode1 = 1;
    auto slotFor = [&](int row) {
        return confronto::findSlot(f.g.SGConfronto, f.SG.cell(theCode1, row), &f.g.SGConfrontoDB, theCode1);
    };
    SlotState s = slotFor(1);
    QVERIFY(!s.Esistente);
    RipristinaConfronto(f.g);
    copyArticle(f.g, s.PrimoLibero, f.SG, 1, theCode1);
    s = slotFor(1);
    QVERIFY(s.Esistente); // the same article again, whatever the letter case
    QCOMPARE(s.PrimoLibero, 2);
    QVERIFY(!slotFor(2).Esistente);
}

void TestComparisonRules::boxTexts()
{
    QCOMPARE(fullText("ab"),
             QStringLiteral("Il codice AB non può essere inserito perché il modulo di confronto è completo."));
    QCOMPARE(duplicateText("ab"), QStringLiteral("Il codice AB è già stato inserito nel modulo di confronto."));
    QCOMPARE(insertedText("ab"), QStringLiteral("Il codice AB è stato inserito nel modulo di confronto."));
    QCOMPARE(duplicateText(""), QStringLiteral("Il codice  è già stato inserito nel modulo di confronto."));
}

QTEST_GUILESS_MAIN(TestComparisonRules)
#include "tst_comparisonrules.moc"
