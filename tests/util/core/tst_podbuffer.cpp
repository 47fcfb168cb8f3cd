#include "util/core/largepageblocks.h"
#include "util/core/podbuffer.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

using util::PodBuffer;

namespace {

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

template <typename T>
T valueAt(size_t i)
{
    return T(i * 2654435761u + 7);
}

template <typename T>
bool holdsValues(const PodBuffer<T> &b, size_t n)
{
    if (b.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (b[i] != valueAt<T>(i))
            return false;
    return true;
}

} // namespace

class TestPodBuffer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsContentsWhileResized_data();
    void keepsContentsWhileResized();
    void appendsFromItself();
    void copiesAndMoves();
    void releasedPagesGoBack();
    void sharedPagesKeepBlocksApart();
};

void TestPodBuffer::keepsContentsWhileResized_data()
{
    // Element counts one after the other; a 4-byte element makes a block of a
    // megabyte or more at 262144.
    QTest::addColumn<std::vector<size_t>>("sizes");
    QTest::newRow("small") << std::vector<size_t>{1, 17, 1000, 3};
    QTest::newRow("small to large and back") << std::vector<size_t>{1000, 300000, 5000, 0, 70};
    QTest::newRow("large growing") << std::vector<size_t>{262144, 262145, 1000000, 3000000};
    QTest::newRow("large shrinking") << std::vector<size_t>{3000000, 262144, 262143, 1};
}

void TestPodBuffer::keepsContentsWhileResized()
{
    QFETCH(std::vector<size_t>, sizes);
    PodBuffer<uint32_t> grown;   // by push_back, then shrunk to fit
    PodBuffer<uint32_t> sized;   // by resize, new elements filled
    for (size_t n : sizes) {
        if (n > grown.size()) {
            for (size_t i = grown.size(); i < n; ++i)
                grown.push_back(valueAt<uint32_t>(i));
        } else {
            grown.resize(n);
            grown.shrinkToFit();
            QCOMPARE(grown.capacity(), n);
        }
        QVERIFY(holdsValues(grown, n));

        const size_t had = sized.size();
        sized.resize(n, 0xABCDu);
        for (size_t i = 0; i < n; ++i)
            QCOMPARE(sized[i], i < had ? valueAt<uint32_t>(i) : 0xABCDu);
        for (size_t i = 0; i < n; ++i)
            sized[i] = valueAt<uint32_t>(i);
    }
    grown.release();
    QCOMPARE(grown.size(), size_t(0));
    QCOMPARE(grown.bytes(), size_t(0));
}

void TestPodBuffer::appendsFromItself()
{
    // The source lies in the block that has to grow to take it.
    PodBuffer<char16_t> b;
    for (size_t i = 0; i < 400000; ++i)
        b.push_back(valueAt<char16_t>(i));
    b.shrinkToFit();
    b.append(b.data() + 100, 400000 - 100);
    QCOMPARE(b.size(), size_t(800000 - 100));
    for (size_t i = 0; i < 400000 - 100; ++i)
        QCOMPARE(b[400000 + i], valueAt<char16_t>(100 + i));
}

void TestPodBuffer::copiesAndMoves()
{
    for (size_t n : {size_t(5), size_t(500000)}) {
        PodBuffer<uint32_t> a;
        for (size_t i = 0; i < n; ++i)
            a.push_back(valueAt<uint32_t>(i));
        PodBuffer<uint32_t> copy(a);
        copy[0] = 0;
        QVERIFY(holdsValues(a, n));
        PodBuffer<uint32_t> assigned;
        assigned.push_back(1);
        assigned = a;
        QVERIFY(holdsValues(assigned, n));
        PodBuffer<uint32_t> moved(std::move(assigned));
        QVERIFY(holdsValues(moved, n));
        QCOMPARE(assigned.size(), size_t(0));
        PodBuffer<uint32_t> small;
        small.push_back(3);
        small = std::move(moved);
        QVERIFY(holdsValues(small, n));
    }
}

void TestPodBuffer::releasedPagesGoBack()
{
#ifndef __linux__
    QSKIP("reads the resident size from /proc");
#endif
    // Large blocks freed between small ones that stay: in a heap they would leave
    // holes the process keeps; the catalogue of a new load must not grow on top of
    // the old one's pages. A large block freed first, as a finished load frees its
    // lookup tables, makes the heap keep even more.
    {
        PodBuffer<uint32_t> first;
        first.resize(3 << 20, 1);
    }
    const long before = residentKb();
    std::vector<PodBuffer<uint32_t>> blocks(16);
    std::vector<std::unique_ptr<char[]>> kept;
    for (auto &b : blocks) {
        b.resize((size_t(6) << 20) / sizeof(uint32_t), 1); // 6 MB, every page written
        kept.emplace_back(new char[4096]);
        kept.back()[0] = 1;
    }
    const long full = residentKb();
    QVERIFY2(full - before > 64 * 1024, qPrintable(QString("%1 kB").arg(full - before)));
    for (auto &b : blocks)
        b.release();
    const long after = residentKb();
    // Nearly all of it: a sanitizer keeps some bookkeeping of its own.
    QVERIFY2(after - before < (full - before) / 8, qPrintable(QString("%1 kB still held").arg(after - before)));
}

void TestPodBuffer::sharedPagesKeepBlocksApart()
{
    // Blocks of the middle sizes share large pages: many of them, of every size, grown
    // and shrunk in turn, each holding its own values throughout; once they are gone,
    // so are their pages, but for the couple kept for the next blocks.
    const size_t pagesBefore = util::largepageblocks::pagesMapped();
    std::mt19937 random(7);
    std::vector<PodBuffer<uint32_t>> blocks(120);
    const auto fill = [](PodBuffer<uint32_t> &b, size_t n, uint32_t tag) {
        b.resize(n);
        for (size_t i = 0; i < n; ++i)
            b[i] = valueAt<uint32_t>(i) ^ tag;
    };
    const auto holds = [](const PodBuffer<uint32_t> &b, uint32_t tag) {
        for (size_t i = 0; i < b.size(); ++i)
            if (b[i] != (valueAt<uint32_t>(i) ^ tag))
                return false;
        return true;
    };
    for (int round = 0; round < 3; ++round) {
        for (size_t k = 0; k < blocks.size(); ++k) {
            // 16 KB to 2.5 MB: the heap's sizes, the shared ones and the mapped ones.
            const size_t n = 4096 + random() % (640 * 1024);
            fill(blocks[k], n, uint32_t(k * 7919 + round));
        }
        for (size_t k = 0; k < blocks.size(); ++k)
            QVERIFY2(holds(blocks[k], uint32_t(k * 7919 + round)), qPrintable(QString("block %1").arg(k)));
        std::shuffle(blocks.begin(), blocks.end(), random);
        for (size_t k = 0; k < blocks.size(); k += 2)
            blocks[k].release();
        for (size_t k = 1; k < blocks.size(); k += 2)
            blocks[k].shrinkToFit();
        std::vector<PodBuffer<uint32_t>> kept;
        for (size_t k = 1; k < blocks.size(); k += 2)
            kept.push_back(std::move(blocks[k]));
        blocks = std::vector<PodBuffer<uint32_t>>(120);
        for (size_t k = 0; k < kept.size(); ++k)
            blocks[k] = std::move(kept[k]);
        // The kept half was filled with its old index, lost in the shuffle: refill it.
        for (size_t k = 0; k < blocks.size(); ++k)
            fill(blocks[k], blocks[k].size(), uint32_t(k));
        for (size_t k = 0; k < blocks.size(); ++k)
            QVERIFY(holds(blocks[k], uint32_t(k)));
    }
    blocks.clear();
    if (util::largepageblocks::Enabled)
        QVERIFY2(util::largepageblocks::pagesMapped() <= pagesBefore + 2,
                 qPrintable(QString("%1 pages still mapped").arg(util::largepageblocks::pagesMapped())));
}

QTEST_GUILESS_MAIN(TestPodBuffer)
#include "tst_podbuffer.moc"
