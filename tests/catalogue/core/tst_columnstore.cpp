// The columnar store against the plainest model of a table: one vector of QStrings
// per column. Texts must come back as they went in, and ids must be the ones a
// first-seen numbering of the model gives (the empty text 0, then each new text
// the next number), so that two stores built from the same cells agree id for id.
#include "catalogue/core/columnstore.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace {

using Columns = std::vector<std::vector<QString>>;

int rowsOf(const Columns &t)
{
    return t.empty() ? 0 : int(t[0].size());
}

std::vector<uint32_t> firstSeenIds(const std::vector<QString> &col, uint32_t *distinct)
{
    QHash<QString, uint32_t> seen{{QString(), 0}};
    std::vector<uint32_t> ids;
    for (const QString &s : col) {
        auto it = seen.find(s);
        if (it == seen.end())
            it = seen.insert(s, uint32_t(seen.size()));
        ids.push_back(*it);
    }
    *distinct = uint32_t(seen.size());
    return ids;
}

// The first cell where the store and the model differ, or an empty text. With
// `ids`, also the first cell whose id is not the first-seen one.
QString firstDifference(const ColumnStore &s, const Columns &t, bool ids)
{
    if (s.colCount() != int(t.size()) || s.rowCount() != rowsOf(t))
        return QString("size %1x%2, expected %3x%4").arg(s.colCount()).arg(s.rowCount()).arg(t.size()).arg(rowsOf(t));
    for (int c = 0; c < s.colCount(); ++c) {
        const TextColumn &col = s.column(c);
        if (int(col.size()) != s.rowCount())
            return QString("column %1 has %2 cells").arg(c).arg(col.size());
        QSet<QString> texts;
        for (uint32_t id = 0; id < col.distinctCount(); ++id)
            texts.insert(col.string(id));
        if (texts.size() != qsizetype(col.distinctCount()) || !col.text(0).isEmpty())
            return QString("column %1: a text is kept twice, or id 0 is not empty").arg(c);
        uint32_t distinct = 0;
        const std::vector<uint32_t> expected = firstSeenIds(t[size_t(c)], &distinct);
        for (int r = 0; r < s.rowCount(); ++r) {
            if (s.textOf(c, r) != t[size_t(c)][size_t(r)] || s.cell(c, r) != t[size_t(c)][size_t(r)])
                return QString("[%1,%2] reads \"%3\", expected \"%4\"").arg(c).arg(r)
                    .arg(s.cell(c, r).left(40), t[size_t(c)][size_t(r)].left(40));
            if (ids && s.id(c, r) != expected[size_t(r)])
                return QString("[%1,%2] has id %3, expected %4").arg(c).arg(r).arg(s.id(c, r)).arg(expected[size_t(r)]);
        }
        if (ids && s.distinctCount(c) != distinct)
            return QString("column %1 has %2 distinct texts, expected %3").arg(c).arg(s.distinctCount(c)).arg(distinct);
    }
    return {};
}

QString surrogates(int i)
{
    // A clef, a face, and an unpaired high surrogate: units kept as they are.
    static const QString clef = QString::fromUcs4(U"\U0001D11E");
    static const QString face = QString::fromUcs4(U"\U0001F600");
    switch (i % 5) {
    case 0: return clef;
    case 1: return "a" + clef + "b";
    case 2: return face + face;
    case 3: return QString(QChar(0xD800));
    default: return face + QString::number(i % 3);
    }
}

// Named tables, so that every test can be run over the same shapes.
Columns makeTable(const QString &kind)
{
    Columns t;
    const auto column = [&t](int rows, const std::function<QString(int)> &f) {
        std::vector<QString> col;
        for (int r = 0; r < rows; ++r)
            col.push_back(f(r));
        t.push_back(std::move(col));
    };
    if (kind == "one empty cell") {
        column(1, [](int) { return QString(); });
    } else if (kind == "empty texts") {
        column(50, [](int) { return QString(); });
        column(50, [](int r) { return r % 3 ? QString() : QString("x"); });
        column(50, [](int r) { return r % 2 ? QString("") : QString("y"); });
    } else if (kind == "surrogate pairs") {
        column(40, surrogates);
        column(40, [](int r) { return surrogates(r * 7); });
    } else if (kind == "long texts") {
        const QString base(70000, QChar(u'L'));
        column(30, [&](int r) { return base + QChar(u'a' + r % 4); });
        column(30, [&](int r) { return base.left(r * 1000); });
    } else if (kind == "near texts") {
        // Texts that differ only in length, case, blanks or a NUL.
        const QStringList v{"a", "ab", "abc", "A", "a ", " a", QString("a") + QChar(0), "b", "ab"};
        column(90, [&](int r) { return v[r % v.size()]; });
        column(90, [&](int r) { return v[(r * 5 + 3) % v.size()]; });
    } else if (kind == "prefixes") {
        // Every text the start of every longer one: a lookup that passes a longer
        // text on its way must not take it for the shorter.
        const QString whole = QString("Proiettore LED 100 W 4000 K ").repeated(40);
        column(3000, [&](int r) { return whole.left((r * 389) % 1100 + 1); });
        column(3000, [&](int r) { return whole.left(1100 - (r * 7) % 1100); });
    } else if (kind == "many duplicates") {
        const QStringList v{"Lumetra", "Faroval", "Ardesio Luce", "Vetralux", "Kelvia"};
        column(100000, [&](int r) { return v[(r * 7919) % v.size()]; });
        column(100000, [](int r) { return QString::number((r * 31) % 97 * 10); });
    } else if (kind == "all distinct codes") {
        column(100000, [](int r) { return QString("KL%1").arg(10001 + r); });
        column(100000, [](int r) { return QString("KL%1.jpg").arg(10001 + r); });
        column(100000, [](int r) { return r % 13 == 8 ? QString("Sostituisce art. KL%1").arg(r) : QString(); });
    } else if (kind == "title row and zeros") {
        column(6, [](int r) { return r == 0 ? QString("+Potenza (W)") : QString::number(r % 3 * 10); });
        column(6, [](int r) { return r == 0 ? QString("Sconto (%)") : r % 2 ? QString("0") : QString("5"); });
        column(6, [](int r) { return r == 0 ? QString("0") : QString("-"); });
    } else {
        qFatal("no table %s", qPrintable(kind));
    }
    return t;
}

StringGrid toGrid(const Columns &t)
{
    StringGrid g(int(t.size()), rowsOf(t));
    for (int c = 0; c < g.colCount(); ++c)
        g.column(c) = t[size_t(c)];
    return g;
}

const QStringList &tableKinds()
{
    static const QStringList k{"one empty cell", "empty texts", "surrogate pairs", "long texts", "near texts",
                               "prefixes", "many duplicates", "all distinct codes", "title row and zeros"};
    return k;
}

void addTableRows()
{
    QTest::addColumn<QString>("kind");
    for (const QString &k : tableKinds())
        QTest::newRow(qPrintable(k)) << k;
}

} // namespace

class TestColumnStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data() { addTableRows(); }
    void roundTrip();
    void setCells_data() { addTableRows(); }
    void setCells();
    void replaceText_data();
    void replaceText();
    void appendRows_data();
    void appendRows();
    void selectRows_data() { addTableRows(); }
    void selectRows();
    void behavesLikeTheGrid_data();
    void behavesLikeTheGrid();
    void clearGivesMemoryBack();
    void lookupAfterShrink();
    void textBlockLimit();
    void memoryPerCell_data();
    void memoryPerCell();
};

void TestColumnStore::roundTrip()
{
    QFETCH(QString, kind);
    const Columns t = makeTable(kind);
    const int cols = int(t.size()), rows = rowsOf(t);

    // Every column appended on a pool thread of its own.
    ColumnStore appended(cols, 1);
    for (int c = 0; c < cols; ++c)
        appended.column(c).clear();
    util::threadPool().parallelFor(size_t(cols), [&](size_t c) {
        for (const QString &s : t[c])
            appended.column(int(c)).append(s);
    }, 1);
    appended.finishRows();
    QCOMPARE(firstDifference(appended, t, true), QString());

    // Sized first, then set cell by cell, row by row.
    ColumnStore set(cols, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            set.setCell(c, r, t[size_t(c)][size_t(r)]);
    QCOMPARE(firstDifference(set, t, true), QString());

    // From a grid of texts, on the pool and on this thread alone.
    const StringGrid g = toGrid(t);
    QCOMPARE(firstDifference(ColumnStore::fromGrid(g), t, true), QString());
    QCOMPARE(firstDifference(ColumnStore::fromGrid(g, nullptr), t, true), QString());

    // Lookups agree with the cells; a text the column lacks has no id.
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; r += std::max(1, rows / 50))
            QCOMPARE(set.column(c).find(t[size_t(c)][size_t(r)]), set.id(c, r));
        QCOMPARE(set.column(c).find(u"\u00a7 not in any table"), TextColumn::NoId);
    }

    // A copy is a table of its own.
    ColumnStore copy = set;
    copy.setCell(0, 0, u"changed");
    QCOMPARE(firstDifference(set, t, true), QString());
    QCOMPARE(copy.cell(0, 0), QString("changed"));
}

void TestColumnStore::setCells()
{
    QFETCH(QString, kind);
    Columns t = makeTable(kind);
    ColumnStore s = ColumnStore::fromGrid(toGrid(t));
    const int cols = int(t.size()), rows = rowsOf(t);
    const QString fresh = QStringLiteral("Nuovo testo ") + surrogates(0);
    // The title row edited, then a new text, a text the column has, the empty text.
    for (int c = 0; c < cols; ++c) {
        const QString title = "Titolo " + QString::number(c);
        s.setCell(c, 0, title);
        t[size_t(c)][0] = title;
        for (int r = 1; r < rows; r += 3) {
            const QString v = r % 9 == 1 ? fresh : r % 9 == 4 ? t[size_t(c)][size_t(rows - 1)] : QString();
            s.setCell(c, r, v);
            t[size_t(c)][size_t(r)] = v;
        }
    }
    QCOMPARE(firstDifference(s, t, false), QString());
    // Pruned, the store is what a fresh build of the edited cells gives.
    s.pruneUnused();
    QCOMPARE(firstDifference(s, t, true), QString());
    // And it takes edits again.
    s.setCell(cols - 1, rows - 1, fresh);
    t[size_t(cols - 1)][size_t(rows - 1)] = fresh;
    QCOMPARE(firstDifference(s, t, false), QString());
}

void TestColumnStore::replaceText_data()
{
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("changed");
    QTest::newRow("zeros to a new dash") << QStringList{"T", "0", "5", "0", ""} << "0" << "-" << 2;
    QTest::newRow("zeros to a dash already there") << QStringList{"T", "-", "0", "0", "0"} << "0" << "-" << 3;
    QTest::newRow("no zero") << QStringList{"T", "00", "0.0", " 0"} << "0" << "-" << 0;
    QTest::newRow("to itself") << QStringList{"0", "0"} << "0" << "0" << 0;
    QTest::newRow("empty cells") << QStringList{"a", "", ""} << "" << "-" << 2;
}

void TestColumnStore::replaceText()
{
    QFETCH(QStringList, column);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, changed);
    // The same column twice, so that the count covers every column of the table.
    Columns t{std::vector<QString>(column.begin(), column.end()), std::vector<QString>(column.begin(), column.end())};
    ColumnStore s = ColumnStore::fromGrid(toGrid(t));
    QCOMPARE(int(s.replaceText(from, to)), 2 * changed);
    for (auto &col : t)
        for (QString &v : col)
            if (v == from)
                v = to;
    QCOMPARE(firstDifference(s, t, false), QString());
    s.pruneUnused(nullptr);
    QCOMPARE(firstDifference(s, t, true), QString());
}

void TestColumnStore::appendRows_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("fromRow");
    QTest::newRow("same shape") << "near texts" << "near texts" << 0;
    QTest::newRow("without its title row") << "many duplicates" << "many duplicates" << 1;
    QTest::newRow("more columns") << "surrogate pairs" << "empty texts" << 0;
    QTest::newRow("fewer columns") << "all distinct codes" << "surrogate pairs" << 5;
    QTest::newRow("past its end") << "title row and zeros" << "near texts" << 1000;
    QTest::newRow("onto itself") << "title row and zeros" << "" << 1;
}

void TestColumnStore::appendRows()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, fromRow);
    Columns t = makeTable(first);
    const Columns u = second.isEmpty() ? t : makeTable(second);
    ColumnStore s = ColumnStore::fromGrid(toGrid(t));
    const ColumnStore other = ColumnStore::fromGrid(toGrid(u));
    if (second.isEmpty())
        s.appendRows(s, fromRow);
    else
        s.appendRows(other, fromRow);

    const int rows = rowsOf(t);
    t.resize(std::max(t.size(), u.size()), std::vector<QString>(size_t(rows)));
    for (size_t c = 0; c < t.size(); ++c)
        for (int r = std::min(fromRow, rowsOf(u)); r < rowsOf(u); ++r)
            t[c].push_back(c < u.size() ? u[c][size_t(r)] : QString());
    QCOMPARE(firstDifference(s, t, true), QString());
    for (int c = 0; c < s.colCount(); ++c)
        QCOMPARE(s.colWidth(c), ColumnStore::DefaultColWidth);
}

void TestColumnStore::selectRows()
{
    QFETCH(QString, kind);
    const Columns t = makeTable(kind);
    ColumnStore s = ColumnStore::fromGrid(toGrid(t));
    s.setColWidth(0, 0);
    // The title row, then every other row backwards, one row twice.
    const int rows = rowsOf(t);
    std::vector<int> pick{0};
    for (int r = rows - 1; r > 0; r -= 2)
        pick.push_back(r);
    pick.push_back(rows - 1);
    Columns expected(t.size());
    for (size_t c = 0; c < t.size(); ++c)
        for (int r : pick)
            expected[c].push_back(t[c][size_t(r)]);
    const ColumnStore sel = s.selectRows(pick);
    QCOMPARE(firstDifference(sel, expected, true), QString());
    QCOMPARE(sel.colWidth(0), 0);
    // Nothing picked: one empty row, as a grid never has fewer.
    const ColumnStore none = s.selectRows({}, nullptr);
    QCOMPARE(none.rowCount(), 1);
    QCOMPARE(none.colCount(), s.colCount());
    QCOMPARE(none.textOf(0, 0).size(), 0);
}

void TestColumnStore::behavesLikeTheGrid_data()
{
    // Steps applied to a StringGrid and to a store side by side: "size C R", "cols N",
    // "rows N", "set C R TEXT", "copy FROM TO", "empty ROW", "width C W", "default W",
    // "clear".
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("grow and shrink") << QStringList{"set 0 0 a", "size 3 4", "set 2 3 z", "rows 2", "rows 5",
                                                    "cols 1", "cols 4", "set 3 4 w"};
    QTest::newRow("never below one") << QStringList{"set 0 0 a", "rows 0", "cols -3", "size 0 0", "set 0 0 b"};
    QTest::newRow("rows copied and emptied") << QStringList{"size 2 4", "set 0 1 x", "set 1 1 y", "copy 1 3",
                                                            "empty 1", "copy 2 0"};
    QTest::newRow("widths") << QStringList{"size 3 2", "width 1 0", "default 90", "width 2 7", "cols 5",
                                           "cols 2", "cols 3"};
    QTest::newRow("clear keeps columns and widths") << QStringList{"size 4 6", "set 3 5 q", "width 3 11",
                                                                   "clear", "set 3 0 r", "rows 3"};
}

void TestColumnStore::behavesLikeTheGrid()
{
    QFETCH(QStringList, steps);
    StringGrid g;
    ColumnStore s;
    for (const QString &step : steps) {
        const QStringList w = step.split(' ');
        const auto n = [&w](int i) { return w[i].toInt(); };
        if (w[0] == "size") {
            g.setSize(n(1), n(2));
            s.setSize(n(1), n(2));
        } else if (w[0] == "cols") {
            g.setColCount(n(1));
            s.setColCount(n(1));
        } else if (w[0] == "rows") {
            g.setRowCount(n(1));
            s.setRowCount(n(1));
        } else if (w[0] == "set") {
            g.setCell(n(1), n(2), w[3]);
            s.setCell(n(1), n(2), w[3]);
        } else if (w[0] == "copy") {
            g.copyRow(n(1), n(2));
            s.copyRow(n(1), n(2));
        } else if (w[0] == "empty") {
            g.emptyRow(n(1));
            s.emptyRow(n(1));
        } else if (w[0] == "width") {
            g.setColWidth(n(1), n(2));
            s.setColWidth(n(1), n(2));
        } else if (w[0] == "default") {
            g.setDefaultColWidth(n(1));
            s.setDefaultColWidth(n(1));
        } else if (w[0] == "clear") {
            g.clear();
            s.clear();
        }
        QCOMPARE(s.colCount(), g.colCount());
        QCOMPARE(s.rowCount(), g.rowCount());
        QCOMPARE(s.defaultColWidth(), g.defaultColWidth());
        for (int c = 0; c < g.colCount(); ++c) {
            QCOMPARE(s.colWidth(c), g.colWidth(c));
            QCOMPARE(int(s.column(c).size()), g.rowCount());
            for (int r = 0; r < g.rowCount(); ++r)
                QCOMPARE(s.cell(c, r), g.cell(c, r));
        }
        for (const auto &[c, r] : {std::pair{-1, 0}, {0, -1}, {g.colCount(), 0}, {0, g.rowCount()}}) {
            QCOMPARE(s.cellOr(c, r), g.cellOr(c, r));
            QVERIFY(s.textOr(c, r).isEmpty());
        }
    }
}

void TestColumnStore::clearGivesMemoryBack()
{
    const Columns t = makeTable("all distinct codes");
    ColumnStore s = ColumnStore::fromGrid(toGrid(t));
    s.setColWidth(1, 33);
    const size_t full = s.bytes();
    QVERIFY(full > size_t(rowsOf(t)) * 4 * t.size());
    s.clear();
    QCOMPARE(s.rowCount(), 1);
    QCOMPARE(s.colCount(), int(t.size()));
    QCOMPARE(s.colWidth(1), 33);
    QVERIFY2(s.bytes() < 4096, qPrintable(QString::number(s.bytes())));
    // The emptied store is filled again as if new.
    s.appendRows(ColumnStore::fromGrid(toGrid(t)), 0);
    Columns again(t.size());
    for (size_t c = 0; c < t.size(); ++c) {
        again[c].push_back(QString());
        again[c].insert(again[c].end(), t[c].begin(), t[c].end());
    }
    QCOMPARE(firstDifference(s, again, true), QString());
}

void TestColumnStore::lookupAfterShrink()
{
    const Columns t = makeTable("many duplicates");
    ColumnStore s = ColumnStore::fromGrid(toGrid(t));
    const uint32_t before = s.distinctCount(0);
    s.shrinkToFit();
    for (int r = 0; r < 10; ++r)
        QCOMPARE(s.column(0).find(t[0][size_t(r)]), s.id(0, r));
    QCOMPARE(s.column(0).find(u"Nessuno"), TextColumn::NoId);
    // Interning after the table was dropped finds the texts already there.
    for (int r = 0; r < 20; ++r)
        s.setCell(0, r, t[0][size_t(r + 20)]);
    QCOMPARE(s.distinctCount(0), before);
    s.setCell(0, 0, u"Nessuno");
    QCOMPARE(s.distinctCount(0), before + 1);
    QCOMPARE(s.column(0).find(u"Nessuno"), s.id(0, 0));
}

void TestColumnStore::textBlockLimit()
{
    TextColumn col(10);
    col.append(u"abcde");
    col.append(u"fghij");
    QVERIFY_THROWS_EXCEPTION(std::length_error, col.append(u"k"));
    // Nothing half-added: the texts and cells are as before, known texts still fit.
    QCOMPARE(col.size(), size_t(2));
    QCOMPARE(col.distinctCount(), 3u);
    QCOMPARE(col.find(u"k"), TextColumn::NoId);
    col.append(u"abcde");
    col.append(u"");
    QCOMPARE(col.size(), size_t(4));
    QCOMPARE(col.textAt(2), u"abcde");
    QCOMPARE(col.id(3), TextColumn::EmptyId);
}

void TestColumnStore::memoryPerCell_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("bytesPerCell"); // at most, after shrinkToFit
    // An id per cell and little else, however many cells share a text.
    QTest::newRow("few texts") << "many duplicates" << 0 << 5;
    // Unique codes: the id, the offset and the UTF-16 of about eight characters.
    QTest::newRow("unique codes") << "all distinct codes" << 0 << 4 + 4 + 2 * 7 + 2;
}

void TestColumnStore::memoryPerCell()
{
    QFETCH(QString, kind);
    QFETCH(int, column);
    QFETCH(int, bytesPerCell);
    const Columns t = makeTable(kind);
    ColumnStore s = ColumnStore::fromGrid(toGrid(t));
    s.shrinkToFit();
    const size_t rows = size_t(rowsOf(t));
    QVERIFY2(s.column(column).bytes() <= rows * size_t(bytesPerCell),
             qPrintable(QString("%1 bytes for %2 cells").arg(s.column(column).bytes()).arg(rows)));
}

QTEST_GUILESS_MAIN(TestColumnStore)
#include "tst_columnstore.moc"
