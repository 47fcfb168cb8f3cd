// The search's choices as steps: the history the way back walks, and the words that
// say which choice left no article.
#include "search/core/searchchoices.h"

#include <QTest>

using search::ChoiceHistory;
using search::SearchChoices;

Q_DECLARE_METATYPE(SearchChoices)

namespace {

// Column numbers in the order of the titles that names() gives.
enum Col { Codice = 0, Produttore = 1, Potenza = 2, Descrizione = 3, Colore = 4 };

// Builds a set of choices from parameter choices and the two quick searches; both quick searches
// default to empty.
SearchChoices choose(std::vector<SearchChoices::Choice> params, SearchChoices::Quick codice = {},
                     SearchChoices::Quick produttore = {})
{
    SearchChoices s;
    s.params = std::move(params);
    s.codice = std::move(codice);
    s.produttore = std::move(produttore);
    return s;
}

// The titles the messages use for each column. The containment flags mark Descrizione as matched
// by "contiene", and codiceCol and produttoreCol say whose titles the quick searches borrow.
search::ChoiceNames names()
{
    search::ChoiceNames n;
    n.titles = {"Codice", "Produttore", "Potenza (W)", "Descrizione", "Colore"};
    n.containment = {false, false, false, true, false};
    n.codiceCol = Codice;
    n.produttoreCol = Produttore;
    return n;
}

} // namespace

class TestSearchChoices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void historyGoesBackStepByStep();
    void sameChoicesAreNoStep();
    void clearedHistoryHasNoStep();
    void noArticleText_data();
    void noArticleText();
};

void TestSearchChoices::historyGoesBackStepByStep()
{
    const SearchChoices one = choose({{Colore, "rosso"}});
    const SearchChoices two = choose({{Potenza, "5<>7"}, {Colore, "rosso"}});
    const SearchChoices three = choose({{Potenza, "5<>7"}, {Colore, "rosso"}}, {"AB", false});
    ChoiceHistory h;
    QVERIFY(!h.canUndo());
    // A first applied state equal to the empty choices is the starting point and adds no step to
    // undo.
    h.applied(SearchChoices{}); // the first refresh after a load
    QVERIFY(!h.canUndo());
    for (const SearchChoices &s : {one, two, three})
        h.applied(s);
    QCOMPARE(h.current(), three);
    // Each undo returns the previous state and makes it current: three, then two, one and the
    // empty start. One more undo gives nullopt.
    for (const SearchChoices &expected : {two, one, SearchChoices{}}) {
        QVERIFY(h.canUndo());
        QCOMPARE(h.undo(), std::optional(expected));
        QCOMPARE(h.current(), expected);
    }
    QVERIFY(!h.canUndo());
    QCOMPARE(h.undo(), std::nullopt);
}

void TestSearchChoices::sameChoicesAreNoStep()
{
    ChoiceHistory h;
    h.applied(choose({{Colore, "rosso"}}));
    // Applying equal choices twice records a single step, so one undo already reaches the empty
    // start.
    h.applied(choose({{Colore, "rosso"}}));
    QCOMPARE(h.undo(), std::optional(SearchChoices{}));
    QVERIFY(!h.canUndo());
    // A mode alone is a change of the quick search.
    h.applied(choose({}, {"AB", true}));
    // The two states differ only in the quick search's mode flag, and that is enough to make a
    // separate step.
    h.applied(choose({}, {"AB", false}));
    QCOMPARE(h.undo(), std::optional(choose({}, {"AB", true})));
}

void TestSearchChoices::clearedHistoryHasNoStep()
{
    ChoiceHistory h;
    h.applied(choose({{Colore, "rosso"}}));
    h.clear();
    QVERIFY(!h.canUndo());
    QCOMPARE(h.current(), SearchChoices{});
}

void TestSearchChoices::noArticleText_data()
{
    QTest::addColumn<SearchChoices>("before");
    QTest::addColumn<SearchChoices>("now");
    QTest::addColumn<QString>("text");
    const SearchChoices red = choose({{Colore, "rosso"}});
    // The text names the choice in `now` that is new or changed compared with `before`: here
    // Potenza, added beside the unchanged Colore.
    QTest::newRow("a typed value") << red << choose({{Potenza, "7"}, {Colore, "rosso"}})
                                   << "Nessun articolo con Potenza (W) = 7";
    // The range text is trimmed and its "<>" is written as "tra … e …", with the bounds kept as
    // typed ("5,5", not 5.5).
    QTest::newRow("a range, its bounds as typed") << red << choose({{Potenza, " 5,5<>7 "}, {Colore, "rosso"}})
                                                  << "Nessun articolo con Potenza (W) tra 5,5 e 7";
    QTest::newRow("a containment column") << red << choose({{Descrizione, "faretto"}, {Colore, "rosso"}})
                                          << "Nessun articolo con Descrizione che contiene faretto";
    QTest::newRow("a changed value") << choose({{Potenza, "5"}, {Colore, "rosso"}})
                                     << choose({{Potenza, "7"}, {Colore, "rosso"}})
                                     << "Nessun articolo con Potenza (W) = 7";
    // The quick search's text is trimmed, and its true flag reads "inizia per"; the false flag in
    // the next row reads "contiene".
    QTest::newRow("the code's quick search") << red << choose({{Colore, "rosso"}}, {" ZZ9 ", true})
                                             << "Nessun articolo con Codice che inizia per ZZ9";
    QTest::newRow("the producer's, containing") << red << choose({{Colore, "rosso"}}, {}, {"lux", false})
                                                << "Nessun articolo con Produttore che contiene lux";
    // When `now` adds nothing to `before`, the text names the first choice of `now`.
    QTest::newRow("back to a state without articles: its first choice")
        << choose({{Potenza, "7"}, {Colore, "rosso"}}, {"A", true}) << choose({{Potenza, "7"}, {Colore, "rosso"}})
        << "Nessun articolo con Potenza (W) = 7";
    // Formatting marks are dropped as the lists drop them: the bracket tag leaves its text and "$"
    // becomes a space.
    QTest::newRow("a formatted value, shown as the lists show it")
        << red << choose({{Colore, "[b:rosso] scuro$opaco"}}) << "Nessun articolo con Colore = rosso scuro opaco";
    // With nothing chosen there is no choice to name, so the text is empty.
    QTest::newRow("nothing chosen") << red << SearchChoices{} << QString();
}

void TestSearchChoices::noArticleText()
{
    QFETCH(SearchChoices, before);
    QFETCH(SearchChoices, now);
    QFETCH(QString, text);
    QCOMPARE(search::noArticleText(before, now, names()), text);
}

QTEST_GUILESS_MAIN(TestSearchChoices)
#include "tst_searchchoices.moc"
