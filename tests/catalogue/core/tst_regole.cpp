/*
 * Tests the two steps that turn a read catalogue into its grids. ApplicaRegole reads the rules
 * sheet in Catalogue::SGConf, puts marker characters in front of matching titles of the read grid,
 * and sets the picture column and folder and the code and search columns on the Catalogue.
 * PreparaGriglie then moves the grid into SGDB, with cells of exactly 0 turned to -, and builds SG
 * over it with marker-stripped titles and hidden columns. Helpers build grids from lists of rows,
 * and rules sheets with flags on chosen rows; the last test runs the whole load on real workbooks.
 */
#include "catalogue/core/applicaregole.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/preparagriglie.h"
#include "gridlines.h"

#include <QDir>
#include <QTest>

using Rows = QList<QStringList>;

namespace {

// A grid from rows of cells; short rows are padded with empty cells.
ColumnStore gridOf(const Rows &rows)
{
    // Starting at 1 keeps a grid of no rows, or of empty rows, one column wide.
    int cols = 1;
    for (const QStringList &r : rows)
        cols = std::max(cols, int(r.size()));
    ColumnStore g(cols, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // Cells past the end of a short row are left empty.
        for (int c = 0; c < rows[r].size(); ++c)
            g.setCell(c, r, rows[r][c]);
    }
    return g;
}

QStringList titlesOf(const ColumnStore &g)
{
    QStringList t;
    for (int c = 0; c < g.colCount(); ++c)
        t << g.cell(c, 0);
    return t;
}

// A rules sheet: title row, then one row per catalogue column with flags in the
// picture, code and search columns on the given (1-based) rules rows.
using Flags = QMap<int, QString>;
ColumnStore flaggedRules(int rows, const Flags &picture, const Flags &codes, const Flags &searches)
{
    // Column 0 names the field, column 1 stays empty, and columns 2, 3 and 4 take the picture,
    // code and search flags; rules row r stands for catalogue column r - 1.
    ColumnStore g(5, rows + 1);
    g.setCell(0, 0, "Campo");
    for (int r = 1; r <= rows; ++r)
        g.setCell(0, r, QString("Campo%1").arg(r));
    int col = 2;
    for (const Flags *flags : {&picture, &codes, &searches}) {
        for (auto it = flags->begin(); it != flags->end(); ++it)
            g.setCell(col, it.key(), it.value());
        ++col;
    }
    return g;
}

Catalogue freshCatalogue()
{
    Catalogue cat;
    // A fixed WorkDir makes the folders derived from it predictable, e.g. /opt/quindora/data/ as
    // the default picture folder.
    cat.WorkDir = "/opt/quindora";
    return cat;
}

} // namespace

class TestRegole : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void markers_data();
    void markers();
    void globals_data();
    void globals();
    void unreadableRulesGiveFallbacks();
    void grids_data();
    void grids();
    void gridsTakeTheCellsByMove();
    void workbooksReadAsTheLoadReadsThem();
};

void TestRegole::markers_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<Rows>("rules");
    QTest::addColumn<QStringList>("expected");
    // The title row of every rules sheet below; the rules start on the row after it.
    const QStringList head{"Campo", "Parola"};

    // Name and keyword match ignoring case and outer blanks, while the title keeps its own
    // spelling: "peso " becomes "+peso ".
    QTest::newRow("name and keyword without case or blanks")
        << QStringList{"Codice", "peso ", "Colore"}
        << Rows{head, {" Peso", " Range "}} << QStringList{"Codice", "+peso ", "Colore"};
    // Keyword to marker: notingrid gives #, notuse !, range + and findcont >; a column without a
    // rule keeps its title.
    QTest::newRow("every keyword")
        << QStringList{"A", "B", "C", "D", "E"}
        << Rows{head, {"a", "notingrid"}, {"b", "NOTUSE"}, {"c", "range"}, {"d", "FindCont"}}
        << QStringList{"#A", "!B", "+C", ">D", "E"};
    QTest::newRow("same title twice gets the marker twice")
        << QStringList{"Note", "Tensione", "note"}
        << Rows{head, {"NOTE", "notuse"}} << QStringList{"!Note", "Tensione", "!note"};
    QTest::newRow("only the first row for a field")
        << QStringList{"Potenza", "Flusso"}
        << Rows{head, {"Potenza", "range"}, {"Potenza", "notuse"}} << QStringList{"+Potenza", "Flusso"};
    QTest::newRow("first row without keyword does not block")
        << QStringList{"Potenza"}
        << Rows{head, {"Potenza", ""}, {"Potenza", "findcont"}} << QStringList{">Potenza"};
    QTest::newRow("unknown keywords ignored")
        << QStringList{"A", "B", "C"}
        << Rows{head, {"A", "intervallo"}, {"B", "range x"}, {"C", "notin grid"}}
        << QStringList{"A", "B", "C"};
    QTest::newRow("a keyword without field name marks no untitled column")
        << QStringList{"A", "", "C"} << Rows{head, {" ", "notingrid"}} << QStringList{"A", "", "C"};
    QTest::newRow("fields not in the catalogue ignored")
        << QStringList{"A"} << Rows{head, {"Z", "range"}} << QStringList{"A"};
    QTest::newRow("title row of the rules is not a rule")
        << QStringList{"Campo"} << Rows{{"Campo", "notuse"}} << QStringList{"Campo"};
    QTest::newRow("rules with one column")
        << QStringList{"A"} << Rows{{"Campo"}, {"A"}} << QStringList{"A"};
    // The # already in the title is part of the name matched, and the range marker goes in front
    // of it.
    QTest::newRow("a title already marked in the workbook")
        << QStringList{"#Interno", "Peso"}
        << Rows{head, {"#interno", "range"}} << QStringList{"+#Interno", "Peso"};
}

void TestRegole::markers()
{
    QFETCH(QStringList, titles);
    QFETCH(Rows, rules);
    QFETCH(QStringList, expected);
    Catalogue cat = freshCatalogue();
    cat.SGConf = gridOf(rules);
    // A second row of 1s checks that only the titles change.
    ColumnStore sg = gridOf({titles, QStringList(titles.size(), "1")});
    ApplicaRegole(cat, sg);
    QCOMPARE(titlesOf(sg), expected);
    QCOMPARE(sg.cell(0, 1), "1");
}

void TestRegole::globals_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<Flags>("picture");
    QTest::addColumn<Flags>("codes");
    QTest::addColumn<Flags>("searches");
    QTest::addColumn<int>("mediaIndex");
    QTest::addColumn<QString>("mediaDir");
    QTest::addColumn<QList<int>>("expected"); // TheCode1, TheCode2, Search1, Search2
    const QString sep = QDir::separator();
    // Default picture folder: WorkDir plus data, with native separators.
    const QString data = "/opt/quindora" + sep + "data" + sep;
    using M = Flags;
    const M none;
    const M x2x5x9{{2, "x"}, {5, "x"}, {9, "x"}};

    QTest::newRow("nothing flagged") << 10 << none << none << none << 0 << data << QList<int>{0, 1, 0, 1};
    // Rows 2, 5 and 9 stand for columns 1, 4 and 8: TheCode1 is 8, TheCode2 is 4, and column 1
    // goes unused.
    QTest::newRow("codes on rows 2, 5 and 9") << 10 << none << x2x5x9 << none
                                              << 0 << data << QList<int>{8, 4, 0, 1};
    // Rows 6 and 3 stand for columns 5 and 2, which become Search1 and Search2 in that order.
    QTest::newRow("search keys, lowest first") << 10 << none << none << M{{6, "s"}, {3, "s"}}
                                               << 0 << data << QList<int>{0, 1, 5, 2};
    QTest::newRow("one flag beyond column 0 pairs with 0")
        << 10 << none << M{{4, "1"}} << M{{8, "x"}} << 0 << data << QList<int>{3, 0, 7, 0};
    // A single flag on row 1 means column 0, paired with 1, so the result reads the same as no
    // flag at all.
    QTest::newRow("one flag on column 0 pairs with 1")
        << 10 << none << M{{1, "1"}} << M{{1, "x"}} << 0 << data << QList<int>{0, 1, 0, 1};
    // Only the code on row 5 is a real flag, giving column 4 paired with 0; the search falls back
    // to 0 and 1.
    QTest::newRow("blank cells are no flags")
        << 6 << M{{2, "  "}} << M{{3, " \t"}, {5, "x"}} << M{{1, "\n"}} << 0 << data << QList<int>{4, 0, 0, 1};
    // Row 3 stands for column 2; its folder name is relative, so it is joined to WorkDir.
    QTest::newRow("pictures on rows 3 and 6: the topmost")
        << 10 << M{{3, "Foto"}, {6, "Altro"}} << none << none
        << 2 << "/opt/quindora" + sep + "Foto" << QList<int>{0, 1, 0, 1};
    QTest::newRow("picture folder trimmed") << 4 << M{{2, "  immagini\t"}} << none << none
                                            << 1 << "/opt/quindora" + sep + "immagini" << QList<int>{0, 1, 0, 1};
    // Folders given by drive letter, by double backslash or from a leading slash are kept as
    // written, with MediaIndex still one less than the row.
    QTest::newRow("drive letter unchanged") << 4 << M{{4, "D:\\Foto"}} << none << none
                                            << 3 << "D:\\Foto" << QList<int>{0, 1, 0, 1};
    QTest::newRow("backslash unchanged") << 4 << M{{1, "\\\\server\\foto\\"}} << none << none
                                         << 0 << "\\\\server\\foto\\" << QList<int>{0, 1, 0, 1};
    QTest::newRow("slash unchanged") << 4 << M{{2, "/srv/foto"}} << none << none
                                     << 1 << "/srv/foto" << QList<int>{0, 1, 0, 1};
}

void TestRegole::globals()
{
    QFETCH(int, rows);
    QFETCH(Flags, picture);
    QFETCH(Flags, codes);
    QFETCH(Flags, searches);
    QFETCH(int, mediaIndex);
    QFETCH(QString, mediaDir);
    QFETCH(QList<int>, expected);

    Catalogue cat = freshCatalogue();
    cat.SGConf = flaggedRules(rows, picture, codes, searches);
    // Values of an earlier load must not survive.
    cat.MediaIndex = 7;
    cat.MediaDir = "/old";
    cat.TheCode1 = cat.TheCode2 = cat.Search1 = cat.Search2 = 9;
    // Here rows is the catalogue's column count, one per rules row, with a title row and one data
    // row.
    ColumnStore sg(rows, 2);
    ApplicaRegole(cat, sg);
    QCOMPARE(cat.MediaIndex, mediaIndex);
    QCOMPARE(cat.MediaDir, mediaDir);
    QCOMPARE((QList<int>{cat.TheCode1, cat.TheCode2, cat.Search1, cat.Search2}), expected);
}

void TestRegole::unreadableRulesGiveFallbacks()
{
    // The reader leaves a rules grid of one empty row when the workbook cannot be opened.
    Catalogue cat = freshCatalogue();
    cat.SGConf = ColumnStore();
    cat.MediaIndex = 3;
    cat.MediaDir = "/old";
    cat.TheCode1 = cat.TheCode2 = cat.Search1 = cat.Search2 = 5;
    ColumnStore sg = gridOf({{"Codice", "", "Peso"}});
    ApplicaRegole(cat, sg);
    // No rules, so titles are unchanged and every global gets its fallback: picture index 0, the
    // default folder, and columns 0 and 1 for both codes and searches.
    QCOMPARE(titlesOf(sg), (QStringList{"Codice", "", "Peso"}));
    QCOMPARE(cat.MediaIndex, 0);
    QCOMPARE(cat.MediaDir, cat.defaultMediaDir());
    QCOMPARE((QList<int>{cat.TheCode1, cat.TheCode2, cat.Search1, cat.Search2}), (QList<int>{0, 1, 0, 1}));
}

void TestRegole::grids_data()
{
    QTest::addColumn<Rows>("asRead");
    QTest::addColumn<Rows>("sgdb");
    QTest::addColumn<QStringList>("sgTitles");
    QTest::addColumn<QList<int>>("hidden");

    // Only a cell of exactly 0 becomes -, title row included; 0,0, 00, " 0", "0 " and -0 stay as
    // read.
    QTest::newRow("zero cells only when exactly 0")
        << Rows{{"Cod", "0", "Val"}, {"0", "0,0", "00"}, {" 0", "0 ", "-0"}}
        << Rows{{"Cod", "-", "Val"}, {"-", "0,0", "00"}, {" 0", "0 ", "-0"}}
        << QStringList{"Cod", "-", "Val"} << QList<int>{};
    // Ten columns come out as nine: c9 is gone while the blank-titled column 3 stays, and the 0
    // under c0 becomes -.
    QTest::newRow("blank title in column 3 of 10 keeps 9 columns")
        << Rows{{"c0", "c1", "c2", " ", "c4", "c5", "c6", "c7", "c8", "c9"},
                {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}}
        << Rows{{"c0", "c1", "c2", " ", "c4", "c5", "c6", "c7", "c8"},
                {"-", "1", "2", "3", "4", "5", "6", "7", "8"}}
        << QStringList{"c0", "c1", "c2", " ", "c4", "c5", "c6", "c7", "c8"} << QList<int>{};
    // SGDB keeps titles as read; SG drops a leading + or > and keeps ! and #, but hides those
    // columns. A title of just + ends up empty in SG, and its 0 becomes - in both grids.
    QTest::newRow("markers: SG loses + and >, keeps ! and # with width 0")
        << Rows{{"Cod", "+Peso", ">Usi", "!Note", "#Int", "+"}, {"a", "1", "x, y", "n", "i", "0"}}
        << Rows{{"Cod", "+Peso", ">Usi", "!Note", "#Int", "+"}, {"a", "1", "x, y", "n", "i", "-"}}
        << QStringList{"Cod", "Peso", "Usi", "!Note", "#Int", ""} << QList<int>{3, 4};
    // Under a stripped + or >, a # or ! still hides the column.
    QTest::newRow("marker hidden behind a range marker")
        << Rows{{"+#Int", ">!x"}, {"1", "2"}} << Rows{{"+#Int", ">!x"}, {"1", "2"}}
        << QStringList{"#Int", "!x"} << QList<int>{0, 1};
    // With both titles blank, only the first column is kept, along with its cells.
    QTest::newRow("no title at all leaves one column")
        << Rows{{"", " "}, {"a", "b"}} << Rows{{""}, {"a"}} << QStringList{""} << QList<int>{};
    QTest::newRow("titles only") << Rows{{"A", "B"}} << Rows{{"A", "B"}} << QStringList{"A", "B"} << QList<int>{};
}

void TestRegole::grids()
{
    QFETCH(Rows, asRead);
    QFETCH(Rows, sgdb);
    QFETCH(QStringList, sgTitles);
    QFETCH(QList<int>, hidden);

    Catalogue cat = freshCatalogue();
    // gridOf returns a temporary, so PreparaGriglie receives it as an rvalue.
    PreparaGriglie(cat, gridOf(asRead));
    const ColumnStore expected = gridOf(sgdb);
    QCOMPARE(cat.SGDB.colCount(), expected.colCount());
    QCOMPARE(cat.SGDB.rowCount(), expected.rowCount());
    QCOMPARE(cat.SG.colCount(), expected.colCount());
    QCOMPARE(cat.SG.rowCount(), expected.rowCount());
    for (int c = 0; c < expected.colCount(); ++c) {
        QCOMPARE(cat.SG.title(c), sgTitles[c]);
        // Hidden columns have width 0, all others the default width.
        QCOMPARE(cat.SG.colWidth(c), hidden.contains(c) ? 0 : FilteredGrid::DefaultColWidth);
        for (int r = 0; r < expected.rowCount(); ++r) {
            QCOMPARE(cat.SGDB.cell(c, r), expected.cell(c, r));
            // Row 0 of SG is checked through title() above, since its titles can differ from
            // SGDB's.
            if (r > 0)
                QCOMPARE(cat.SG.cell(c, r), expected.cell(c, r));
        }
    }
}

void TestRegole::gridsTakeTheCellsByMove()
{
    // A catalogue of millions of cells must not be copied on its way into SGDB.
    ColumnStore g = gridOf({{"A", "B"}, {"1", "0"}, {"2", "3"}});
    // Address of column 1's id storage, compared after the move: the same address means the cells
    // were not copied.
    const uint32_t *cells = g.column(1).ids().data();
    Catalogue cat = freshCatalogue();
    PreparaGriglie(cat, std::move(g));
    QCOMPARE(cat.SGDB.column(1).ids().data(), cells);
    // SG reads through SGDB, so the 0 of row 1, turned to - in SGDB, shows as - in SG too.
    QCOMPARE(cat.SG.base(), &cat.SGDB);
    QCOMPARE(cat.SG.cell(1, 1), "-");

    // A second load replaces everything of the first.
    PreparaGriglie(cat, gridOf({{"X"}, {"9"}}));
    // One column and two rows: nothing of the first catalogue remains.
    QCOMPARE(cat.SG.colCount(), 1);
    QCOMPARE(cat.SG.rowCount(), 2);
    QCOMPARE(cat.SG.cell(0, 1), "9");
}

void TestRegole::workbooksReadAsTheLoadReadsThem()
{
    // The reader drops the rules' blank rows, so the rows below them stand for the
    // catalogue columns one place further left.
    const QString dir = QUINDORA_FIXTURES "/catalogue/";
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    SilentReporter rep;
    Catalogue cat = freshCatalogue();
    ColumnStore asRead;
    QVERIFY(LeggiTabellaXLS(dir + "catalogue_blank_title.xlsx", QString(), asRead, "Lettura file", false, rep, italian));
    QVERIFY(LeggiTabellaXLS(dir + "rules_blank_row.xlsx", QString(), cat.SGConf, "Lettura file", false, rep, italian));
    // Order matters: ApplicaRegole marks the titles of the read grid, and PreparaGriglie then
    // strips and hides columns by those markers.
    ApplicaRegole(cat, asRead);
    PreparaGriglie(cat, std::move(asRead));

    // Picture index 1, with the folder Immagini joined to WorkDir; codes 2 and 0 and searches 3
    // and 0, each a single flag paired with 0.
    QCOMPARE(cat.MediaIndex, 1);
    QCOMPARE(cat.MediaDir, "/opt/quindora" + QString(QDir::separator()) + "Immagini");
    QCOMPARE((QList<int>{cat.TheCode1, cat.TheCode2, cat.Search1, cat.Search2}), (QList<int>{2, 0, 3, 0}));
    // Expected SGDB: titles carry the rules' markers, every cell of exactly 0 is -, and other
    // zero-looking cells stay as read.
    const ColumnStore expected = gridOf({{"Codice", "!Foto", "+peso ", ">Marca", ""},
                                        {"A1", "a1.jpg", "-", "Lumetra", "x"},
                                        {"A2", "a2.jpg", "2,5", "Faroval", ""},
                                        {"-", "", "0,0", "00", ""}});
    QCOMPARE(cat.SGDB.colCount(), expected.colCount());
    for (int c = 0; c < expected.colCount(); ++c)
        QCOMPARE(columnTexts(cat.SGDB, c), columnTexts(expected, c));
    // SG drops + and > but keeps the trailing blank of "peso ", and the !Foto column is hidden.
    QCOMPARE(cat.SG.title(2), "peso ");
    QCOMPARE(cat.SG.title(3), "Marca");
    QCOMPARE(cat.SG.colWidth(1), 0);
}

QTEST_GUILESS_MAIN(TestRegole)
#include "tst_regole.moc"
