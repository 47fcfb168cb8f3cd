// Where a printed table's pages break: rows whole, the first page's room apart.
#include "util/core/pagebreaks.h"

#include <QTest>

namespace {
// "first+count" a page, "*" after an oversized one: "0+3 3+2*".
QString pagesText(const std::vector<paper::PageRows> &pages)
{
    QStringList out;
    for (const paper::PageRows &p : pages)
        out << QStringLiteral("%1+%2%3").arg(p.first).arg(p.count).arg(p.oversized ? QStringLiteral("*") : QString());
    return out.join(u' ');
}
} // namespace

class TestPageBreaks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void breaks_data();
    void breaks();
    void everyRowOnceInOrder();
};

void TestPageBreaks::breaks_data()
{
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<double>("firstRoom");
    QTest::addColumn<double>("room");
    QTest::addColumn<QString>("pages");
    // Even without rows there is one page, and it is empty.
    QTest::newRow("no rows: one page") << QList<double>{} << 100.0 << 100.0 << "0+0";
    QTest::newRow("all on one page") << QList<double>{30, 30, 40} << 100.0 << 100.0 << "0+3";
    // 30+30+41 = 101 exceeds 100, so the third row starts page two instead of being cut.
    QTest::newRow("a row that would be cut goes over") << QList<double>{30, 30, 41} << 100.0 << 100.0 << "0+2 2+1";
    QTest::newRow("rows of many lines") << QList<double>{60, 60, 60, 10} << 100.0 << 100.0 << "0+1 1+1 2+2";
    QTest::newRow("pictures leave less room on the first page")
        << QList<double>{30, 30, 30, 30} << 70.0 << 100.0 << "0+2 2+2";
    // 80 exceeds the first page's room of 70 but fits a page of 100. Page one therefore stays
    // empty, and both rows (90 together) go on page two.
    QTest::newRow("a row taller than the first page's room waits for the next")
        << QList<double>{80, 10} << 70.0 << 100.0 << "0+0 0+2";
    // 250 exceeds any page, so it goes alone on its own page, marked "*". The next row starts a
    // fresh page.
    QTest::newRow("a row taller than a page alone on one, scaled")
        << QList<double>{30, 250, 30} << 100.0 << 100.0 << "0+1 1+1* 2+1";
    QTest::newRow("an oversized first row on an empty full page")
        << QList<double>{250, 30} << 100.0 << 100.0 << "0+1* 1+1";
    // Unlike the row above, the first page here has less room than a full page. It is left empty,
    // and the oversized row waits for page two.
    QTest::newRow("an oversized row leaves the pictures' page to them")
        << QList<double>{250} << 70.0 << 100.0 << "0+0 0+1*";
    // A page holds rows up to exactly its room: 50+50 = 100 fits.
    QTest::newRow("exactly full") << QList<double>{50, 50, 50} << 100.0 << 100.0 << "0+2 2+1";
}

void TestPageBreaks::breaks()
{
    QFETCH(QList<double>, heights);
    QFETCH(double, firstRoom);
    QFETCH(double, room);
    QFETCH(QString, pages);
    QCOMPARE(pagesText(paper::pageBreaks({heights.begin(), heights.end()}, firstRoom, room)), pages);
}

void TestPageBreaks::everyRowOnceInOrder()
{
    // Uneven heights, some taller than a page: the pages follow one another without a
    // gap, and every page but an oversized one holds what fits in its room.
    std::vector<double> heights;
    for (int i = 0; i < 500; ++i)
        heights.push_back(double((i * 37) % 23 + 1) * (i % 97 == 0 ? 20 : 1));
    const auto pages = paper::pageBreaks(heights, 80, 120);
    int next = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        // Each page starts where the last one ended, so no row is skipped or repeated.
        QCOMPARE(pages[p].first, next);
        double sum = 0;
        for (int r = pages[p].first; r < pages[p].first + pages[p].count; ++r)
            sum += heights[size_t(r)];
        // An oversized page holds its one row. Any other page must fit in 80 on the first page and
        // in 120 after it.
        if (pages[p].oversized)
            QCOMPARE(pages[p].count, 1);
        else
            QVERIFY(sum <= (p == 0 ? 80 : 120));
        next += pages[p].count;
    }
    QCOMPARE(next, int(heights.size()));
}

QTEST_GUILESS_MAIN(TestPageBreaks)
#include "tst_pagebreaks.moc"
