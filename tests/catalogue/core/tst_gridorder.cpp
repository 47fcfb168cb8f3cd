// The grid's order by a column: the title click's cycle, and rows put in the order
// of their cells' ranks whatever order they arrive in.
#include "catalogue/core/gridorder.h"

#include <QTest>

using grid::Direction;
using grid::GridOrder;

namespace {

// A column whose row 0 is its title and rows 1.. the cells given.
TextColumn columnOf(const QStringList &cells)
{
    TextColumn col;
    col.append(u"Titolo");
    for (const QString &c : cells)
        col.append(c);
    return col;
}

// The rank of each text of the column: its place in `ascending`, whose entries list
// the spellings of one value as "a|b"; -1 when not there.
std::vector<int32_t> ranksOf(const TextColumn &col, const QStringList &ascending)
{
    std::vector<int32_t> rank(col.distinctCount(), -1);
    for (int place = 0; place < ascending.size(); ++place)
        for (const QString &spelling : ascending[place].split(QLatin1Char('|')))
            if (const uint32_t id = col.find(spelling); id != TextColumn::NoId)
                rank[id] = place;
    return rank;
}

} // namespace

class TestGridOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clickCycle_data();
    void clickCycle();
    void rowsByRank_data();
    void rowsByRank();
    void backToCatalogueOrder();
};

void TestGridOrder::clickCycle_data()
{
    QTest::addColumn<GridOrder>("before");
    QTest::addColumn<int>("click");
    QTest::addColumn<GridOrder>("after");
    QTest::newRow("first click ascends") << GridOrder{} << 2 << GridOrder{2, Direction::Ascending};
    QTest::newRow("second descends") << GridOrder{2, Direction::Ascending} << 2 << GridOrder{2, Direction::Descending};
    QTest::newRow("third returns") << GridOrder{2, Direction::Descending} << 2 << GridOrder{};
    QTest::newRow("another column ascends") << GridOrder{2, Direction::Descending} << 0
                                            << GridOrder{0, Direction::Ascending};
    QTest::newRow("no column") << GridOrder{2, Direction::Ascending} << -1 << GridOrder{};
}

void TestGridOrder::clickCycle()
{
    QFETCH(GridOrder, before);
    QFETCH(int, click);
    QFETCH(GridOrder, after);
    QCOMPARE(before.clicked(click), after);
}

void TestGridOrder::rowsByRank_data()
{
    QTest::addColumn<QStringList>("cells");     // rows 1..
    QTest::addColumn<QStringList>("ascending"); // the index's order of the values
    QTest::addColumn<QList<int>>("rows");       // the rows shown, as they arrive
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QList<int>>("expected");

    const QStringList colours{"verde", "blu", "", "rosso", "blu", "-", "Blu ", "rosso"};
    const QStringList order{"blu", "Blu ", "rosso", "verde", "-"};
    QTest::newRow("ascending, ties in catalogue order, no value last")
        << colours << order << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false << QList<int>{2, 5, 7, 4, 8, 1, 3, 6};
    QTest::newRow("descending, no value still last")
        << colours << order << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << true << QList<int>{1, 4, 8, 7, 2, 5, 3, 6};
    QTest::newRow("rows arriving in another order come out the same")
        << colours << order << QList<int>{6, 8, 1, 3, 7, 2, 5, 4} << false << QList<int>{2, 5, 7, 4, 8, 1, 3, 6};
    QTest::newRow("a filtered subset")
        << colours << order << QList<int>{8, 5, 1} << false << QList<int>{5, 8, 1};
    // The same value in several spellings shares a place: catalogue order among them.
    QTest::newRow("one place, several spellings")
        << QStringList{"IP65", "ip65", "IP44", "Ip65"} << QStringList{"IP44", "IP65|ip65|Ip65"}
        << QList<int>{4, 3, 2, 1} << false << QList<int>{3, 1, 2, 4};
    QTest::newRow("texts without a rank last")
        << QStringList{"b", "zz", "a"} << QStringList{"a", "b"} << QList<int>{1, 2, 3} << false
        << QList<int>{3, 1, 2};
    QTest::newRow("no rows") << colours << order << QList<int>{} << false << QList<int>{};
}

void TestGridOrder::rowsByRank()
{
    QFETCH(QStringList, cells);
    QFETCH(QStringList, ascending);
    QFETCH(QList<int>, rows);
    QFETCH(bool, descending);
    QFETCH(QList<int>, expected);

    const TextColumn col = columnOf(cells);
    const std::vector<int32_t> rank = ranksOf(col, ascending);
    std::vector<int> shown(rows.begin(), rows.end());
    grid::orderRows(shown, col, rank, descending);
    QCOMPARE(QList<int>(shown.begin(), shown.end()), expected);
}

void TestGridOrder::backToCatalogueOrder()
{
    std::vector<int> rows{9, 2, 7, 1, 4};
    grid::catalogueOrder(rows);
    QCOMPARE(rows, (std::vector<int>{1, 2, 4, 7, 9}));
}

QTEST_GUILESS_MAIN(TestGridOrder)
#include "tst_gridorder.moc"
