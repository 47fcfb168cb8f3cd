// Every offered value tells how many articles choosing it leaves under the other
// choices: for each value of each parameter, chosen or not, the count equals the rows
// a refresh keeps once that value is the parameter's choice.
#include "search/core/columnindex.h"
#include "search/core/filterengine.h"
#include "search/core/refresh.h"

#include <QtTest>

using namespace search;

namespace {

// Column numbers of catalogue(), used both as grid columns and as indexes into
// RefreshInput::params.
enum { Articolo = 0, Protezione = 1, Colore = 2, Serie = 3, Misura = 4 };

// Letter-case and blank variants of one value, blanks, "0" and "-" among them, and
// values that look like a range.
ColumnStore catalogue()
{
    const QList<QStringList> rows = {
        {"Articolo", "Protezione", "Colore", ">Serie", "Misura"},
        {"a1", "IP65", "rosso", "Serie A", "1<>3"},
        {"a2", "ip65", "Rosso", "serie a plus", "2"},
        {"a3", " IP65 ", "blu", "Serie B", "5"},
        {"a4", "IP66", "", "serie b", "1<>3"},
        {"a5", "IP66", "rosso ", "Serie A", "2<>9"},
        {"a6", "", "blu", "", "3"},
        {"a7", "0", "verde", "Serie C", ""},
        {"a8", "-", "VERDE", "Serie A", "2"},
        {"a9", "IP44", "0", "serie c", "1<>3"},
    };
    // The constructor takes columns first, then rows; row 0 holds the titles.
    ColumnStore g(int(rows.first().size()), int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g.setCell(c, r, rows[r][c]);
    return g;
}

// "col=text" pairs joined by ";", a column's several values by "|" (any of them).
RefreshInput input(const QString &choices)
{
    RefreshInput in;
    in.codice = {Articolo, QString(), true};
    in.produttore = {Serie, QString(), false};
    // Every column gets an unchosen parameter in column order, so params[c] belongs to column c,
    // which the parsing below relies on.
    for (int c : {Articolo, Protezione, Colore, Serie, Misura})
        in.params.push_back({c, false, QString(), 0, {}, {}, false});
    for (const QString &pair : choices.split(u';', Qt::SkipEmptyParts)) {
        // The part before "=" picks the column and the rest is the text; "1=IP65|ip66", for
        // example, sets params[1] to anyOf {"IP65", "ip66"} with text "IP65 o ip66".
        ParamInput &p = in.params[size_t(pair.section(u'=', 0, 0).toInt())];
        p.chosen = true;
        p.text = pair.section(u'=', 1);
        p.listCount = 2;
        if (p.text.contains(u'|')) {
            p.anyOf = p.text.split(u'|');
            p.text = p.anyOf.join(QStringLiteral(" o "));
        }
    }
    return in;
}

// Runs one refresh on a fresh view restored to the whole catalogue and returns how many articles
// it keeps.
int rowsLeft(const ColumnStore &SGDB, const CatalogueIndex &index, const RefreshInput &in)
{
    FilteredGrid SG;
    SG.attach(&SGDB);
    RestoreGrid(SG);
    return Aggiorna(SG, SGDB, index, in).selected;
}

} // namespace

class TestValueCounts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row sets the default locale, so it is put back to C after every row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void countIsWhatChoosingLeaves_data();
    void countIsWhatChoosingLeaves();
    void severalValuesKeepTheRowsOfAny();
};

void TestValueCounts::countIsWhatChoosingLeaves_data()
{
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QString>("quick");
    QTest::addColumn<QLocale>("locale");
    const struct {
        const char *name;
        const char *choices;
        const char *quick;
    } rows[] = {
        {"nothing chosen", "", ""},
        {"one value chosen", "1=ip65", ""},
        {"two parameters chosen", "1=IP65;2=rosso", ""},
        {"a choice that leaves nothing", "1=IP44;2=rosso", ""},
        {"a contained text chosen", "3=serie a", ""},
        {"a range chosen", "1=IP65;3=1<>9", ""},
        {"a range chosen over values that look like one", "4=2<>3", ""},
        {"a quick search beside a choice", "2=blu", "serie"},
        {"several values of one parameter", "1=IP65|ip66", ""},
        {"several values beside another choice", "1=IP65|IP44;2=ROSSO|blu", ""},
    };
    // Every row runs twice, under an Italian locale and under the C locale.
    for (const QLocale &locale : {QLocale(QLocale::Italian, QLocale::Italy), QLocale::c()})
        for (const auto &r : rows)
            QTest::addRow("%s, %s", r.name, locale == QLocale::c() ? "C" : "Italian")
                << QString::fromLatin1(r.choices) << QString::fromLatin1(r.quick) << locale;
}

void TestValueCounts::countIsWhatChoosingLeaves()
{
    QFETCH(QString, choices);
    QFETCH(QString, quick);
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const ColumnStore SGDB = catalogue();
    CatalogueIndex built;
    // The same checks run with a built index and with an empty default-constructed one, and both
    // must give the same counts.
    built.build(SGDB, CatalogueIndex::localeCollator());
    const CatalogueIndex none;

    for (const CatalogueIndex *index : std::initializer_list<const CatalogueIndex *>{&built, &none}) {
        // What each parameter lists with nothing chosen: a chosen one keeps that list.
        FilteredGrid SG;
        SG.attach(&SGDB);
        RestoreGrid(SG);
        const RefreshOutcome first = Aggiorna(SG, SGDB, *index, input(QString()));

        RefreshInput in = input(choices);
        // The quick-search text goes to the Serie column, which input() sets up as the producer's
        // quick search.
        in.produttore.text = quick;
        for (size_t i = 0; i < in.params.size(); ++i)
            if (in.params[i].chosen)
                in.params[i].listed = first.params[i].values;
        RestoreGrid(SG);
        const RefreshOutcome out = Aggiorna(SG, SGDB, *index, in);

        for (size_t i = 0; i < out.params.size(); ++i) {
            const OfferedValues &values = out.params[i].values;
            // Any parameter that offers values must carry a count for each of them.
            QVERIFY(values.hasCounts() || values.isEmpty());
            for (qsizetype v = 0; v < values.size(); ++v) {
                // A copy of the choices in which value v becomes parameter i's only choice; anyOf
                // is cleared so that several values chosen before do not linger.
                RefreshInput pick = in;
                pick.params[i].chosen = true;
                pick.params[i].text = values.at(v);
                pick.params[i].anyOf.clear();
                // Picked from the list: the value itself, even one that looks like a range.
                pick.params[i].asValue = true;
                // The expected count comes from a separate, real refresh, so each offered count
                // must match what filtering really keeps.
                const int expected = rowsLeft(SGDB, *index, pick);
                QVERIFY2(values.count(v) == expected,
                         qPrintable(QStringLiteral("column %1, \"%2\": %3 counted, %4 left (%5)")
                                        .arg(out.params[i].col).arg(values.at(v)).arg(values.count(v)).arg(expected)
                                        .arg(index == &built ? "index" : "no index")));
            }
        }

        // Listed anew, a chosen parameter offers what it would offer unchosen.
        in.listChosen = true;
        RestoreGrid(SG);
        const RefreshOutcome listed = Aggiorna(SG, SGDB, *index, in);
        for (size_t i = 0; i < in.params.size(); ++i) {
            if (!in.params[i].chosen)
                continue;
            // The same choices with only parameter i unchosen, so their offer for i is the
            // reference for the listed one.
            RefreshInput unchosen = in;
            unchosen.params[i].chosen = false;
            RestoreGrid(SG);
            const RefreshOutcome free = Aggiorna(SG, SGDB, *index, unchosen);
            QCOMPARE(listed.params[i].values.toStringList(), free.params[i].values.toStringList());
            for (qsizetype v = 0; v < free.params[i].values.size(); ++v)
                QCOMPARE(listed.params[i].values.count(v), free.params[i].values.count(v));
        }
    }
}

// Protezione is chosen as the two values IP65 and IP44. Articles a1, a2 and a3 spell IP65 with
// other letter case or with blanks around it, and a9 holds IP44.
void TestValueCounts::severalValuesKeepTheRowsOfAny()
{
    const ColumnStore SGDB = catalogue();
    CatalogueIndex index;
    index.build(SGDB, CatalogueIndex::localeCollator());
    FilteredGrid SG;
    SG.attach(&SGDB);
    RestoreGrid(SG);
    // A value may itself hold " o ": the values are a list, never the text split.
    RefreshInput in = input(QStringLiteral("1=IP65|IP44"));
    in.params[Protezione].text = QStringLiteral("IP65 o IP44");
    Aggiorna(SG, SGDB, index, in);
    QStringList kept;
    // Row 0 holds the titles, so the articles start at row 1.
    for (int r = 1; r < SG.rowCount(); ++r)
        kept << SG.cell(Articolo, r);
    QCOMPARE(kept, (QStringList{"a1", "a2", "a3", "a9"}));
}

QTEST_GUILESS_MAIN(TestValueCounts)
#include "tst_valuecounts.moc"
