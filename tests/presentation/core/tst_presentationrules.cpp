/*
 * Unit tests for the pure gallery and data-sheet rules, so they need no display
 * (QTEST_GUILESS_MAIN). Each data-driven slot reads the rows that its `_data` twin builds. The
 * slots cover these rules: paging over a grid whose row 0 is not an article, the page counter
 * text, the cell geometry of the gallery window, where the print button may go, and which sheet
 * columns are shown. The last test pairs labels with values in the grid-mode sheet, reading a
 * `ColumnStore` through a `FilteredGrid`.
 */
#include "catalogue/core/filteredgrid.h"
#include "presentation/core/gallerypage.h"
#include "presentation/core/sheetfields.h"

#include <QTest>

class TestPresentationRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paging_data();
    void paging();
    void counter();
    void cellLayout();
    void printButtonsPlace_data();
    void printButtonsPlace();
    void shownColumns_data();
    void shownColumns();
    void gridPairs();
};

void TestPresentationRules::paging_data()
{
    QTest::addColumn<int>("articles");
    QTest::addColumn<int>("first");   // first row of the page
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("nextFirst");

    QTest::newRow("8, page 1") << 8 << 1 << false << true << 7;
    QTest::newRow("8, page 2") << 8 << 7 << true << false << 9;
    QTest::newRow("6") << 6 << 1 << false << false << 7;
    QTest::newRow("7") << 7 << 1 << false << true << 7;
    QTest::newRow("none") << 0 << 1 << false << false << 1;
    QTest::newRow("23, page 3") << 23 << 13 << true << true << 19;
}

void TestPresentationRules::paging()
{
    QFETCH(int, articles);
    QFETCH(int, first);
    QFETCH(bool, back);
    QFETCH(bool, next);
    QFETCH(int, nextFirst);
    // The row count passed on is one more than the number of articles, matching a grid whose row 0
    // holds titles, as in `gridPairs`.
    const int rowCount = articles + 1;
    QCOMPARE(gallery::canGoBack(first), back);
    // The expected rows fit `nextPage` as `first + 6` capped at `rowCount`, and `canGoOn` as
    // `first + 6 < rowCount`. For example, 8 articles from row 7 give min(13, 9) = 9 with no
    // further page, while 7 articles from row 1 give 7 < 8, so there is a further page.
    QCOMPARE(gallery::canGoOn(first, rowCount), next);
    QCOMPARE(gallery::nextPage(first, rowCount), nextFirst);
    // Stepping back moves six rows but never below row 1, so from row 3 it lands on 1 rather than
    // -3.
    QCOMPARE(gallery::prevPage(first), std::max(first - 6, 1));
    QCOMPARE(gallery::prevPage(3), 1);
}

void TestPresentationRules::counter()
{
    // The second argument is a row count, and the total shown is one less than it: 24 rows give
    // "/23".
    QCOMPARE(gallery::counterText(9, 24), QStringLiteral("9/23"));
    QCOMPARE(gallery::counterText(7, 24), QStringLiteral("7/23"));
}

void TestPresentationRules::cellLayout()
{
    // At 900 x 600 the cells sit three to a row. Their pictures are 297 wide at x 0, 301 and 600,
    // and the second row starts at y 300.
    const gallery::Layout L = gallery::layout(900, 600, gallery::Sizes{});
    // w = 299, h = 260.
    QCOMPARE(L.cells[0].picture, QRect(0, 0, 297, 260));
    QCOMPARE(L.cells[1].picture, QRect(301, 0, 297, 260));
    QCOMPARE(L.cells[2].picture, QRect(600, 0, 297, 260));
    QCOMPARE(L.cells[4].picture, QRect(301, 300, 297, 260));
    // The buttons under a picture sit at y 562 = 300 + 260 + 2. The select button starts 5 px in,
    // and "Scheda" starts 150 px in (145 + 5).
    QCOMPARE(L.cells[4].sel, QPoint(306, 562));
    QCOMPARE(L.cells[4].scheda, QPoint(301 + 145 + 5, 562));
    QCOMPARE(L.cells[4].label, QPoint(308, 300));
    QCOMPARE(L.cells[4].counter, QPoint(301 + 297 - 52 - 2, 300));
    // Divider lines are 2 px thick and stop 5 px short of each window edge, so 600 - 10 = 590 tall
    // and 900 - 10 = 890 wide.
    QCOMPARE(L.line1, QRect(300, 5, 2, 590));
    QCOMPARE(L.line2, QRect(599, 5, 2, 590));
    QCOMPARE(L.lineRows, QRect(5, 299, 890, 2));
    QCOMPARE(L.exitLeft, 900 - 66 - 10);
}

void TestPresentationRules::printButtonsPlace_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("printWidth");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("fits"); // within the third cell, else not shown
    // The third cell's picture ends before 1596 (1600 wide); 900 wide, its "Scheda"
    // ends at 600 + 150 + 70.
    QTest::newRow("at the right edge") << 1600 << 180 << QPoint(1596 - 180, 562) << true;
    // Right-aligned at 900 wide, a 180-wide button would start at 897 - 180 = 717, over "Scheda",
    // which ends at 820. It is placed 10 px after "Scheda" at 830 and reported as not fitting.
    QTest::newRow("never over Scheda") << 900 << 180 << QPoint(600 + 150 + 70 + 10, 562) << false;
    // Here 897 - 60 = 837 is already past 830, so the right-aligned place stands.
    QTest::newRow("narrow, and small enough") << 900 << 60 << QPoint(897 - 60, 562) << true;
}

void TestPresentationRules::printButtonsPlace()
{
    QFETCH(int, width);
    QFETCH(int, printWidth);
    QFETCH(QPoint, place);
    QFETCH(bool, fits);
    gallery::Sizes sizes;
    sizes.printWidth = printWidth;
    // The height stays 1200 in every row, and the expected y is 562 throughout.
    const gallery::Layout L = gallery::layout(width, 1200, sizes);
    QCOMPARE(L.print, place);
    QCOMPARE(L.printFits, fits);
}

void TestPresentationRules::shownColumns_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("show");

    // The enum values are carried as ints so they can go through a QTest data column.
    const int skip = int(sheet::Show::Skip), hide = int(sheet::Show::Hide), vis = int(sheet::Show::Visible);
    QTest::newRow("plain") << "Colore" << "rosso" << vis;
    QTest::newRow("dash") << "Colore" << "-" << hide;
    // Blanks around a dash still count as a dash. A value of "0,0" is shown, since only the dash
    // itself hides a field.
    QTest::newRow("dash in blanks") << "Colore" << "  - " << hide;
    QTest::newRow("blank") << "Colore" << "   " << hide;
    QTest::newRow("empty") << "Colore" << "" << hide;
    QTest::newRow("zero made dash at load") << "Peso" << "-" << hide;
    QTest::newRow("zero with decimals is a value") << "Peso" << "0,0" << vis;
    // A "!" title hides the column, while "#" does not. A blank title gives `Skip`, a separate
    // outcome from `Hide`.
    QTest::newRow("not used") << "!Interno" << "x" << hide;
    QTest::newRow("hidden in grid is shown") << "#Codice" << "x" << vis;
    QTest::newRow("no title") << "  " << "x" << skip;
}

void TestPresentationRules::shownColumns()
{
    QFETCH(QString, title);
    QFETCH(QString, value);
    QFETCH(int, show);
    QCOMPARE(int(sheet::showColumn(title, value)), show);
}

void TestPresentationRules::gridPairs()
{
    // 27 columns: 25 values, a note and a "#NOTE" that is an ordinary field.
    ColumnStore db(27, 2);
    for (int c = 0; c < 25; ++c) {
        db.setCell(c, 0, QStringLiteral("T%1").arg(c + 1));
        db.setCell(c, 1, QStringLiteral("v%1 à").arg(c + 1));
    }
    db.setCell(25, 0, QStringLiteral(" note "));
    db.setCell(25, 1, QStringLiteral("fragile"));
    db.setCell(24, 0, QStringLiteral("#NOTE"));
    // "Vuota" gets no value in row 1, so it is dropped, leaving 27 - 1 = 26 fields.
    db.setCell(26, 0, QStringLiteral("Vuota"));
    FilteredGrid SG;
    SG.attach(&db);
    const auto fields = sheet::fieldsOf(SG, 1);
    QCOMPARE(int(fields.size()), 26);
    QVERIFY(fields[25].note);
    QVERIFY(!fields[24].note);

    // With 10 rows per column pair, the 25 non-note fields fill three label/value pairs, so there
    // are 6 columns. Field 11 starts pair two at column 3, row 0, and field 25 lands at column 5,
    // row 4. Cells past it, such as (5, 5), stay empty.
    const sheet::GridLayout L = sheet::layoutGrid(fields, 10);
    QCOMPARE(L.grid.colCount(), 6);
    QCOMPARE(L.grid.rowCount(), 10);
    QCOMPARE(L.grid.cell(0, 0), QStringLiteral("T1: "));
    // Labels gain ": ". Values have only their first letter raised ("v1 à" becomes "V1 à"), while
    // the note text is raised whole ("fragile" becomes "FRAGILE").
    QCOMPARE(L.grid.cell(1, 0), QStringLiteral("V1 à"));
    QCOMPARE(L.grid.cell(1, 9), QStringLiteral("V10 à"));
    QCOMPARE(L.grid.cell(3, 0), QStringLiteral("V11 à"));
    QCOMPARE(L.grid.cell(5, 4), QStringLiteral("V25 à"));
    QCOMPARE(L.grid.cell(4, 3), QStringLiteral("T24: "));
    QCOMPARE(L.grid.cell(4, 4), QStringLiteral("#NOTE: "));
    QCOMPARE(L.grid.cell(5, 5), QString());
    QCOMPARE(L.grid.colWidth(0), sheet::DimDataSheetLabel);
    QCOMPARE(L.grid.colWidth(5), sheet::DimDataSheetData);
    QCOMPARE(L.notaLabel, QStringLiteral(" note "));
    QCOMPARE(L.notaData, QStringLiteral("FRAGILE"));
    // A row beyond the last article shows nothing.
    QVERIFY(sheet::fieldsOf(SG, 2).empty());
}

QTEST_GUILESS_MAIN(TestPresentationRules)
#include "tst_presentationrules.moc"
