// Choosing an offered value selects exactly the articles the list grouped under it:
// in a plain column, in a ">" column and through the quick searches, with the index
// a load builds and without one.
#include "search/core/columnindex.h"
#include "search/core/filterengine.h"
#include "search/core/refresh.h"
#include "util/core/strfun.h"

#include <QtTest>

#include <array>

using namespace search;

namespace {

// Columns: the article, the value as a plain parameter, the same value in a ">"
// column (also the column of both quick searches).
enum { Articolo = 0, Voce = 1, Contiene = 2 };

// Builds a three-column store with a title row 0 and one article per cell, named r1, r2 and so on
// from the top, so a group string such as "r1 r3" names data rows 1 and 3; each cell goes into
// both Voce and Contiene.
ColumnStore catalogue(const QStringList &cells)
{
    ColumnStore g(3, int(cells.size()) + 1);
    g.setCell(Articolo, 0, QStringLiteral("Articolo"));
    g.setCell(Voce, 0, QStringLiteral("Voce"));
    g.setCell(Contiene, 0, QStringLiteral(">Voce contenuta"));
    for (int r = 0; r < cells.size(); ++r) {
        g.setCell(Articolo, r + 1, QStringLiteral("r%1").arg(r + 1));
        g.setCell(Voce, r + 1, cells[r]);
        g.setCell(Contiene, r + 1, cells[r]);
    }
    return g;
}

// Every parameter starts inactive with empty text and both quick searches start empty, so each
// check switches on exactly one search and the others keep no row out.
RefreshInput nothingChosen()
{
    RefreshInput in;
    in.codice = {Contiene, QString(), true};
    in.produttore = {Contiene, QString(), false};
    // The params are pushed in column order 0, 1, 2, so params[Voce] and params[Contiene] below
    // address the parameter of that very column.
    for (int c : {Articolo, Voce, Contiene})
        in.params.push_back({c, false, QString(), 0, {}, {}});
    return in;
}

// Starts at 1 to skip the title row, so the list holds only the articles the current filter keeps,
// in grid order.
QStringList articles(const FilteredGrid &SG)
{
    QStringList out;
    for (int r = 1; r < SG.rowCount(); ++r)
        out << SG.cell(Articolo, r);
    return out;
}

// Failure labels indexed by the loop's kind: 0 is the ">" column parameter, 1 the codice quick
// search, 2 the produttore quick search.
const QStringList Kinds = {QStringLiteral("contains"), QStringLiteral("starts with"), QStringLiteral("quick contains")};

// Texts with their non-ASCII characters spelt out, for failure messages.
QString show(const QStringList &l)
{
    QStringList u;
    for (const QString &s : l) {
        QString e;
        for (const QChar ch : s)
            e += ch.unicode() < 0x80 ? QString(ch) : QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        u << u'"' + e + u'"';
    }
    return u.join(QStringLiteral(", "));
}

} // namespace

class TestOfferedChoice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The data rows change the default locale, so it goes back to C after each test function.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void everyOfferedValueSelectsItsRows_data();
    void everyOfferedValueSelectsItsRows();
    void offeredInOrderWithoutRegardToCase_data();
    void offeredInOrderWithoutRegardToCase();
};

void TestOfferedChoice::everyOfferedValueSelectsItsRows_data()
{
    // The column's cells, top to bottom; "groups" lists the articles each offered
    // value stands for, "r1 r3|r2", in the order the cells first appear.
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QLocale>("locale");

    struct Row
    {
        const char *name;
        QStringList cells;
        const char *groups;
    };
    // Each row is added twice by the loop below, so a name must be unique only within one locale.
    std::vector<Row> rows;

    rows.push_back({"accented capitals", QStringList{QStringLiteral("città"), QStringLiteral("Città"), QStringLiteral("CITTÀ"), QStringLiteral("citta")}, "r1 r2 r3|r4"});
    rows.push_back({"blanks around", QStringList{QStringLiteral(" rosso"), QStringLiteral("rosso\t"), QStringLiteral("ROSSO ")}, "r1 r2 r3"});
    rows.push_back({"non-breaking space", QStringList{QStringLiteral("a b"), QString::fromUtf16(u"a\u00a0b"), QString::fromUtf16(u"A\u00a0B")}, "r1|r2 r3"});
    rows.push_back({"superscript two", QStringList{QString::fromUtf16(u"m\u00b2"), QStringLiteral("m2"), QStringLiteral("M2")}, "r1|r2 r3"});
    rows.push_back({"full-width letters", QStringList{QString::fromUtf16(u"\uff21\uff22"), QStringLiteral("AB"), QString::fromUtf16(u"\uff41\uff42")}, "r1 r3|r2"});
    rows.push_back({"ligature fi", QStringList{QString::fromUtf16(u"\ufb01lo"), QStringLiteral("FILO"), QStringLiteral("filo")}, "r1 r2 r3"});
    rows.push_back({"accent as one or two code points", QStringList{QString::fromUtf16(u"caff\u00e9"), QString::fromUtf16(u"CAFFE\u0301"), QStringLiteral("caffe")}, "r1 r2|r3"});
    rows.push_back({"sharp s and SS", QStringList{QString::fromUtf16(u"Stra\u00dfe"), QStringLiteral("STRASSE"), QStringLiteral("strase")}, "r1 r2|r3"});
    rows.push_back({"no Turkish i", QStringList{QStringLiteral("Ist"), QString::fromUtf16(u"\u0131st"), QString::fromUtf16(u"\u0130st"), QStringLiteral("ist")}, "r1 r4|r2|r3"});
    rows.push_back({"capitals with another value between", QStringList{QStringLiteral("Nero"), QStringLiteral("NEW"), QStringLiteral("NERO")}, "r1 r3|r2"});
    rows.push_back({"blank and 0 are not offered", QStringList{QStringLiteral(""), QStringLiteral("0"), QStringLiteral("x"), QStringLiteral(" "), QStringLiteral("X")}, "r3 r5"});

    // Every row under an Italian system and under one with no language set (the C
    // locale, whose collator orders by code points and minds the letter case).
    for (const QLocale &locale : {QLocale(QLocale::Italian, QLocale::Italy), QLocale::c()})
        for (const Row &r : rows)
            QTest::addRow("%s, %s", r.name, locale == QLocale::c() ? "C" : "Italian") << r.cells << QString::fromLatin1(r.groups) << locale;
}

void TestOfferedChoice::everyOfferedValueSelectsItsRows()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, groups);
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const ColumnStore SGDB = catalogue(cells);
    // Parses the group string, so "r1 r3|r2" gives two expected groups, {r1, r3} and {r2}.
    QList<QStringList> expected;
    for (const QString &g : groups.split(u'|'))
        expected << g.split(u' ');

    // The same checks run over a built index and over a default-constructed empty one, so both
    // ways of computing offers and filters must give the same groups.
    CatalogueIndex built;
    built.build(SGDB, CatalogueIndex::localeCollator());
    const CatalogueIndex none;
    for (const CatalogueIndex *index : std::array<const CatalogueIndex *, 2>{&built, &none}) {
        const QString with = index == &built ? QStringLiteral("with the index") : QStringLiteral("without an index");
        FilteredGrid SG;
        SG.attach(&SGDB);
        RestoreGrid(SG);
        const QStringList offered = offeredValues(SG, *index, Voce).toStringList();
        // The counts must match before any spelling is checked; for "blank and 0 are not offered"
        // only one value is expected, since "", "0" and " " must not be offered.
        QVERIFY2(offered.size() == expected.size(), qPrintable(with + QStringLiteral(": ") + show(offered)));
        // Each group is spelt as its topmost row.
        for (const QStringList &g : expected) {
            // The group's first article names its row: "r3" gives cells[2]. For "blanks around",
            // the topmost cell " rosso" is trimmed, so "rosso" must be offered.
            const QString spelling = util::Trim(cells[g.first().mid(1).toInt() - 1]);
            QVERIFY2(offered.contains(spelling), qPrintable(with + QStringLiteral(": ") + show({spelling}) + QStringLiteral(" in ") + show(offered)));
        }

        // For each offered value the matching group is found by the trimmed spelling of its
        // topmost row; a value that matches no group fails at once.
        for (const QString &value : offered) {
            const auto group = std::find_if(expected.begin(), expected.end(), [&](const QStringList &g) {
                return util::Trim(cells[g.first().mid(1).toInt() - 1]) == value;
            });
            QVERIFY(group != expected.end());
            const QString what = with + QStringLiteral(", ") + show({value}) + QStringLiteral(": ");

            // The plain parameter: exactly the group.
            RefreshInput in = nothingChosen();
            // Activates the plain Voce parameter with the chosen value, passing the count of
            // offered values as its fourth field. The result must equal the group exactly, in row
            // order, so neighbours such as "NEW" between "Nero" and "NERO" must stay out.
            in.params[Voce] = {Voce, true, value, int(offered.size()), {}, {}};
            RestoreGrid(SG);
            Aggiorna(SG, SGDB, *index, in);
            QVERIFY2(articles(SG) == *group, qPrintable(what + QStringLiteral("plain column kept ") + articles(SG).join(u' ')));

            // Containment, and both quick-search modes: at least the group.
            for (int kind = 0; kind < 3; ++kind) {
                in = nothingChosen();
                if (kind == 0)
                    in.params[Contiene] = {Contiene, true, value, int(offered.size()), {}, {}};
                else if (kind == 1)
                    in.codice.text = value;
                else
                    in.produttore.text = value;
                // The grid is restored before each run so that the previous choice's filtering
                // does not narrow the next one.
                RestoreGrid(SG);
                Aggiorna(SG, SGDB, *index, in);
                const QStringList kept = articles(SG);
                // Only inclusion is required here, because a containment or quick search may also
                // keep rows whose value holds the chosen text inside a longer one.
                for (const QString &a : *group)
                    QVERIFY2(kept.contains(a), qPrintable(what + Kinds[kind] + QStringLiteral(" lost ") + a));
            }
        }
    }
}

void TestOfferedChoice::offeredInOrderWithoutRegardToCase_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy);
    QTest::newRow("C") << QLocale::c();
}

void TestOfferedChoice::offeredInOrderWithoutRegardToCase()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    // The cells are given out of order and in mixed case, so the expected order can come only from
    // sorting the values.
    const ColumnStore SGDB =
        catalogue({QStringLiteral("Paese"), QStringLiteral("STRASSE"), QStringLiteral("città"), QStringLiteral("Bianco"), QStringLiteral("nero")});
    CatalogueIndex index;
    index.build(SGDB, CatalogueIndex::localeCollator());
    FilteredGrid SG;
    SG.attach(&SGDB);
    RestoreGrid(SG);
    const QStringList offered = offeredValues(SG, index, Voce).toStringList();
    // The order ignores letter case under both locales. Ordering by code points would give Bianco,
    // Paese, STRASSE, città, nero, with capitals first, so this order does not follow the C
    // locale's code-point order.
    const QStringList expected{QStringLiteral("Bianco"), QStringLiteral("città"), QStringLiteral("nero"), QStringLiteral("Paese"), QStringLiteral("STRASSE")};
    QVERIFY2(offered == expected, qPrintable(show(offered)));
}

QTEST_GUILESS_MAIN(TestOfferedChoice)
#include "tst_offeredchoice.moc"
