// The catalogue grid's model over SG: what the view is told across filtering,
// restoring and a catalogue of another shape.
#include "catalogue/core/filteredgrid.h"
#include "catalogue/ui/cataloguemodel.h"
#include "search/core/columnindex.h"
#include "search/core/filterengine.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

class TestCatalogueModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsSGThroughFiltersAndLoads();
    void hiddenColumnsAndSizes();
};

namespace {
// Row 0 holds the titles: firstTitle in column 0 and "T<c>" elsewhere. Data rows 1 to rows hold
// "<c>-<r mod 3>", so rows 3, 6 and 9 read "c-0".
ColumnStore grid(int cols, int rows, const QString &firstTitle = QStringLiteral("Codice"))
{
    ColumnStore g(cols, rows + 1);
    for (int c = 0; c < cols; ++c)
        g.setCell(c, 0, c == 0 ? firstTitle : QStringLiteral("T%1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.setCell(c, r, QStringLiteral("%1-%2").arg(c).arg(r % 3));
    return g;
}
} // namespace

void TestCatalogueModel::followsSGThroughFiltersAndLoads()
{
    ColumnStore SGDB = grid(3, 9, QStringLiteral("+Peso"));
    FilteredGrid SG;
    SG.attach(&SGDB);
    search::RestoreGrid(SG);
    CatalogueModel model(SG, nullptr);
    // The tester checks the model's answers and change signals for consistency after every change,
    // failing through QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 9);
    // The "+" marker of the title does not appear in the header.
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Peso"));
    QVERIFY(model.headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // Model row 0 is grid row 1, since the title row is not a model row.
    QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("1-1"));

    CatalogueIndex index;
    // An exact match on "1-0" in column 1 keeps grid rows 3, 6 and 9. That gives three rows, the
    // first reading "0-0" in column 0.
    search::SetFilter(SG, 1, QStringLiteral("1-0"), search::ParolaEsatta);
    model.reset();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("0-0"));

    // A new catalogue of another shape: rows the view was told of before the reset
    // answer empty, never outside the grid.
    SGDB = grid(5, 2);
    SG.attach(&SGDB);
    // Until the reset the model still reports three rows, while the new grid has two, so index (2,
    // 0) answers an empty QVariant.
    QCOMPARE(model.data(model.index(2, 0), Qt::DisplayRole), QVariant());
    model.reset();
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.rowCount(), 2);
    search::SetFilter(SG, 0, QStringLiteral("nessuno"), search::ParolaEsatta);
    model.reset();
    QCOMPARE(model.rowCount(), 0);
}

void TestCatalogueModel::hiddenColumnsAndSizes()
{
    ColumnStore SGDB = grid(4, 4);
    // Titles starting with "#" or "!" are the ones whose columns end up hidden below.
    SGDB.setCell(1, 0, QStringLiteral("#Interno"));
    SGDB.setCell(2, 0, QStringLiteral("!Note"));
    FilteredGrid SG;
    SG.attach(&SGDB);
    search::RestoreGrid(SG);
    CatalogueModel model(SG, nullptr);
    QTableView view;
    view.setModel(&model);
    model.applyWidths(&view);
    QVERIFY(!view.isColumnHidden(0));
    QVERIFY(view.isColumnHidden(1));
    QVERIFY(view.isColumnHidden(2));
    QCOMPARE(view.columnWidth(3), 130);
    model.reset();
    model.applyWidths(&view);
    QVERIFY(view.isColumnHidden(1));
}

QTEST_MAIN(TestCatalogueModel)
#include "tst_cataloguemodel.moc"
