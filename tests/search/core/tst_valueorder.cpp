// The order of offered values: texts that read completely as numbers first, by value
// (decimal comma or point, exponents, signs); then the other texts without regard to
// case, runs of digits compared by value. Under an Italian system and the C locale,
// with the index a load builds and without one.
#include "search/core/columnindex.h"
#include "search/core/filterengine.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace search;

namespace {

ColumnStore column(const QStringList &cells)
{
    ColumnStore g(1, int(cells.size()) + 1);
    g.setCell(0, 0, QStringLiteral("Valore"));
    for (int r = 0; r < cells.size(); ++r)
        g.setCell(0, r + 1, cells[r]);
    return g;
}

} // namespace

class TestValueOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void offeredInNumberOrder_data();
    void offeredInNumberOrder();
};

void TestValueOrder::offeredInNumberOrder_data()
{
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QLocale>("locale");
    const struct {
        const char *name;
        QStringList expected;
    } rows[] = {
        {"whole numbers", {"2", "9", "10", "100"}},
        {"decimal comma and point", {"2", "2,25", "2.5", "2,75", "3"}},
        {"exponents", {"1E-6", "0,001", "999", "1e3", "1E4"}},
        {"negative numbers", {"-10", "-2,5", "-1E-3", "0,5", "7"}},
        {"numbers before texts", {"5", "40", "-", "1 mm", "abc", "n.d."}},
        {"digit runs in texts by value", {"a1", "A2", "a10", "A100", "B3"}},
        {"measures by value", {"2 mm", "9 mm", "10 mm", "10 MM x 2"}},
        {"long digit runs", {"X12345678", "X123456789", "X1234567890123456789"}},
        {"a number and a code alike", {"12", "12A", "12B"}},
        {"formatted texts by what they show", {"blu", "rosso$opaco", "[b:rosso] scuro", "verde"}},
    };
    for (const QLocale &locale : {QLocale(QLocale::Italian, QLocale::Italy), QLocale::c()})
        for (const auto &r : rows)
            QTest::addRow("%s, %s", r.name, locale == QLocale::c() ? "C" : "Italian") << r.expected << locale;
}

void TestValueOrder::offeredInNumberOrder()
{
    QFETCH(QStringList, expected);
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    QStringList cells = expected;
    std::mt19937 rng(14);
    std::shuffle(cells.begin(), cells.end(), rng);
    std::reverse(cells.begin(), cells.end());
    const ColumnStore SGDB = column(cells);
    CatalogueIndex built;
    built.build(SGDB, CatalogueIndex::localeCollator());
    const CatalogueIndex none;
    for (const CatalogueIndex *index : std::initializer_list<const CatalogueIndex *>{&built, &none}) {
        FilteredGrid SG;
        SG.attach(&SGDB);
        RestoreGrid(SG);
        const QStringList offered = offeredValues(SG, *index, 0).toStringList();
        QVERIFY2(offered == expected, qPrintable(offered.join(QStringLiteral(" | "))));
    }
}

QTEST_GUILESS_MAIN(TestValueOrder)
#include "tst_valueorder.moc"
