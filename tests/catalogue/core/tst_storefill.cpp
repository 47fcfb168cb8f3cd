// Batches of columns filled at once on several threads: each column takes the batches
// in the order they were planned, whatever order the threads run in, and a batch that
// fails stops the ones after it instead of leaving them waiting.
#include "catalogue/core/storefill.h"
#include "catalogue/core/textcolumn.h"
#include "util/core/threadpool.h"

#include <QElapsedTimer>
#include <QTest>

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

const QLocale italian(QLocale::Italian, QLocale::Italy);
constexpr int Cols = 4, RowsPerBatch = 60;

// Batch `b`: column c of sheet row r reads a text of its own, from a few texts (column 0)
// to one for every row (column 3).
struct Batch {
    std::vector<uint32_t> rowNumbers;
    std::vector<uint8_t> kept;
    std::vector<std::vector<uint32_t>> rows, texts;
    std::vector<std::vector<uint64_t>> hashes;
    std::deque<wb::MarkedTexts> dictionaries;
    std::vector<wb::ColumnCells> cells;

    explicit Batch(int b)
    {
        rows.resize(Cols);
        texts.resize(Cols);
        hashes.resize(Cols);
        dictionaries.resize(Cols);
        for (int r = 0; r < RowsPerBatch; ++r) {
            const int sheetRow = b * RowsPerBatch + r;
            rowNumbers.push_back(uint32_t(sheetRow));
            kept.push_back(1);
            for (int c = 0; c < Cols; ++c) {
                const int values[Cols] = {5, 70, 400, 1 << 30};
                const QString text = QStringLiteral("c%1 v%2").arg(c).arg(sheetRow % values[c]);
                wb::MarkedTexts &dictionary = dictionaries[size_t(c)];
                size_t index = 0;
                while (index < dictionary.size() && dictionary.at(index) != text)
                    ++index;
                if (index == dictionary.size()) {
                    dictionary.append(text);
                    hashes[size_t(c)].push_back(TextColumn::hashOf(text));
                }
                rows[size_t(c)].push_back(uint32_t(r));
                texts[size_t(c)].push_back(uint32_t(index));
            }
        }
        for (int c = 0; c < Cols; ++c)
            cells.push_back({rows[size_t(c)], texts[size_t(c)], &dictionaries[size_t(c)], hashes[size_t(c)]});
    }
    wb::ColumnBatch batch() const { return {rowNumbers, kept, cells}; }
};

// Every batch filled one after the other, on this thread: what any order must give.
void fillInOrder(const std::vector<std::unique_ptr<Batch>> &batches, ColumnStore &store)
{
    StoreFiller filler(store, 0, italian);
    for (const auto &b : batches)
        filler.addColumns(b->batch());
    filler.finish();
}

} // namespace

class TestStoreFill : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void batchesFilledAtOnce();
    void failedBatchStopsTheLater();
};

void TestStoreFill::batchesFilledAtOnce()
{
    std::vector<std::unique_ptr<Batch>> batches;
    for (int b = 0; b < 40; ++b)
        batches.push_back(std::make_unique<Batch>(b));
    ColumnStore expected;
    fillInOrder(batches, expected);

    ColumnStore store;
    StoreFiller filler(store, 0, italian);
    std::vector<StoreFiller::ColumnPlan> plans;
    for (const auto &b : batches)
        plans.push_back(filler.planColumns(b->batch()));
    // Handed to the threads last batch first: those that start wait for the ones before,
    // which this thread runs as it waits for them in turn (as the reader waits for the
    // oldest batch first).
    std::vector<util::Task<void>> fills(batches.size());
    for (size_t b = batches.size(); b-- > 0;)
        fills[b] = util::threadPool().run([&, b] { filler.fillColumns(batches[b]->batch(), plans[b], b % 2 == 0); });
    for (util::Task<void> &f : fills)
        f.get();
    filler.finish();

    QCOMPARE(store.rowCount(), expected.rowCount());
    QCOMPARE(store.colCount(), Cols);
    for (int c = 0; c < Cols; ++c) {
        QCOMPARE(store.distinctCount(c), expected.distinctCount(c));
        for (int r = 0; r < store.rowCount(); ++r) {
            QCOMPARE(store.id(c, r), expected.id(c, r)); // the texts met in the same order
            QCOMPARE(store.textOf(c, r), expected.textOf(c, r));
        }
    }
}

void TestStoreFill::failedBatchStopsTheLater()
{
    std::vector<std::unique_ptr<Batch>> batches;
    for (int b = 0; b < 6; ++b)
        batches.push_back(std::make_unique<Batch>(b));
    ColumnStore store;
    store.setColCount(Cols);
    // Column 3 has room for the texts of two batches and a half.
    store.column(3) = TextColumn(size_t(RowsPerBatch) * 5 / 2 * 9);
    StoreFiller filler(store, 0, italian);
    std::vector<StoreFiller::ColumnPlan> plans;
    for (const auto &b : batches)
        plans.push_back(filler.planColumns(b->batch()));
    std::vector<util::Task<void>> fills;
    for (size_t b = batches.size(); b-- > 0;)
        fills.push_back(util::threadPool().run([&, b] { filler.fillColumns(batches[b]->batch(), plans[b], false); }));
    // Every fill ends, the failed one with its error.
    QElapsedTimer waited;
    waited.start();
    for (util::Task<void> &f : fills)
        while (!f.ready() && waited.elapsed() < 20000)
            QTest::qWait(5);
    for (util::Task<void> &f : fills)
        QVERIFY2(f.ready(), "a batch is still waiting for one that failed");
    int failures = 0;
    for (util::Task<void> &f : fills) {
        try {
            f.get();
        } catch (const std::length_error &) {
            ++failures;
        }
    }
    QCOMPARE(failures, 1);
}

QTEST_GUILESS_MAIN(TestStoreFill)
#include "tst_storefill.moc"
