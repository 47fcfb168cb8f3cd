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

// Runs `check` over SG showing the whole column, with the index a load builds and
// with none (the order then made on the spot).
template <typename Check>
void withAndWithoutIndex(const ColumnStore &SGDB, Check check)
{
    CatalogueIndex built;
    built.build(SGDB, CatalogueIndex::localeCollator());
    const CatalogueIndex none;
    for (const CatalogueIndex *index : std::initializer_list<const CatalogueIndex *>{&built, &none}) {
        FilteredGrid SG;
        SG.attach(&SGDB);
        RestoreGrid(SG);
        check(SG, *index);
    }
}

} // namespace

class TestValueOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void offeredInNumberOrder_data();
    void offeredInNumberOrder();
    void oneValueOneEntry_data();
    void oneValueOneEntry();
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
    withAndWithoutIndex(column(cells), [&](FilteredGrid &SG, const CatalogueIndex &index) {
        const QStringList offered = offeredValues(SG, index, 0).toStringList();
        QVERIFY2(offered == expected, qPrintable(offered.join(QStringLiteral(" | "))));
    });
}

// Texts that are one value are one entry, counted together and all kept by choosing
// any spelling of it, whatever order the locale's collator gives them: a Turkish one
// puts "ISTANBUL" among the dotless i's, far from "istanbul"; formatting is not part
// of a value.
void TestValueOrder::oneValueOneEntry_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("typed");
    const QStringList turkish{"ISTANBUL", "Izmir", "istanbul", "Ilgaz", "ISTANBUL", "izmit"};
    for (const char *name : {"tr_TR", "az_AZ", "it_IT"})
        QTest::addRow("capital I, %s", name) << QLocale(QString::fromLatin1(name)) << turkish
                                             << QStringList{"Ilgaz", "ISTANBUL", "Izmir", "izmit"}
                                             << QList<int>{1, 3, 1, 1} << "istanbul";
    const QStringList cells{"Citt[b:\u00e0]", "Roma", "Citt\u00e0", "[i:citt\u00e0]", "[u:Roma] "};
    for (const QLocale &locale : {QLocale(QLocale::Italian, QLocale::Italy), QLocale::c()})
        QTest::addRow("formatted spellings, %s", locale == QLocale::c() ? "C" : "Italian")
            << locale << cells << QStringList{cells[0], "Roma"} << QList<int>{3, 2} << QStringLiteral("Citt\u00e0");
}

void TestValueOrder::oneValueOneEntry()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, offered);
    QFETCH(QList<int>, counts);
    QFETCH(QString, typed);
    QLocale::setDefault(locale);
    withAndWithoutIndex(column(cells), [&](FilteredGrid &SG, const CatalogueIndex &index) {
        const OfferedValues values = offeredValues(SG, index, 0);
        QVERIFY2(values.toStringList() == offered, qPrintable(values.toStringList().join(QStringLiteral(" | "))));
        for (qsizetype i = 0; i < values.size(); ++i)
            QCOMPARE(values.count(i), counts[i]);
        SetFilter(SG, 0, typed, ParolaEsatta);
        QCOMPARE(int(SG.rows().size()), counts[offered.indexOf(cells[0])]);
    });
}

QTEST_GUILESS_MAIN(TestValueOrder)
#include "tst_valueorder.moc"
