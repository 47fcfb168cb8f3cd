#include "util/core/threadpool.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <future>
#include <latch>
#include <new>
#include <numeric>
#include <set>
#include <stdexcept>

using util::ThreadPool;

namespace {

// Runs `body` on a thread of its own and gives up on the whole test run when it has
// not ended in time: a deadlock must fail, not hang.
template <typename F>
void withinTime(F body)
{
    auto done = std::async(std::launch::async, body);
    if (done.wait_for(std::chrono::seconds(120)) == std::future_status::timeout)
        qFatal("the pool did not finish: deadlock");
    done.get();
}

int threadsOfProcess()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

class TestThreadPool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coversEveryIndexOnce_data();
    void coversEveryIndexOnce();
    void everyThreadTakesPart();
    void exceptionReachesCaller_data();
    void exceptionReachesCaller();
    void nestedCallsFinish();
    void tasksReturnResults();
    void tasksWaitedInsideTasksFinish();
    void taskExceptionReachesWaiter();
    void droppedTaskEndsWithItsFrame_data();
    void droppedTaskEndsWithItsFrame();
    void threadsAreStartedOnceAndEnd();
    void sharedPoolKeepsItsThreads();
};

void TestThreadPool::coversEveryIndexOnce_data()
{
    const int workers = int(util::threadPool().workerCount());
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("grain");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("fewer than workers") << std::max(workers - 1, 2) << 1;
    QTest::newRow("one per thread") << workers + 1 << 1;
    QTest::newRow("many, ranges chosen") << 100003 << 0;
    QTest::newRow("many, uneven grain") << 100003 << 7;
    QTest::newRow("grain above count") << 50 << 1000;
}

void TestThreadPool::coversEveryIndexOnce()
{
    QFETCH(int, count);
    QFETCH(int, grain);
    std::vector<std::atomic<int>> hits(size_t(count) + 1);
    std::mutex m;
    std::vector<std::pair<size_t, size_t>> ranges;
    util::threadPool().parallelForRanges(size_t(count), [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i)
            hits[i].fetch_add(1);
        std::lock_guard lock(m);
        ranges.emplace_back(b, e);
    }, size_t(grain));
    for (int i = 0; i < count; ++i)
        QVERIFY2(hits[size_t(i)].load() == 1, qPrintable(QString("index %1 run %2 times").arg(i).arg(hits[size_t(i)].load())));
    QCOMPARE(hits[size_t(count)].load(), 0);
    // Consecutive ranges of at least `grain` indices, only the last one shorter.
    std::sort(ranges.begin(), ranges.end());
    size_t at = 0;
    for (size_t k = 0; k < ranges.size(); ++k) {
        QCOMPARE(ranges[k].first, at);
        QVERIFY(ranges[k].second > ranges[k].first);
        if (k + 1 < ranges.size())
            QVERIFY(ranges[k].second - ranges[k].first >= size_t(std::max(grain, 1)));
        at = ranges[k].second;
    }
    QCOMPARE(at, size_t(count));

    // The per-index form gives the same result as a plain loop.
    std::vector<long long> out(static_cast<size_t>(count));
    util::threadPool().parallelFor(size_t(count), [&](size_t i) { out[i] = (long long)i * i; }, size_t(grain));
    for (int i = 0; i < count; ++i)
        QCOMPARE(out[size_t(i)], (long long)i * i);
}

void TestThreadPool::everyThreadTakesPart()
{
    // Each index waits for all the others: only if every worker and the caller run
    // one index at the same time can the call end.
    ThreadPool &pool = util::threadPool();
    const unsigned n = pool.concurrency();
    std::latch all(n);
    std::mutex m;
    std::set<std::thread::id> ids;
    std::thread::id caller;
    withinTime([&] {
        caller = std::this_thread::get_id();
        pool.parallelFor(n, [&](size_t) {
            {
                std::lock_guard lock(m);
                ids.insert(std::this_thread::get_id());
            }
            all.arrive_and_wait();
        }, 1);
    });
    QCOMPARE(ids.size(), size_t(n));
    QVERIFY(ids.count(caller));
}

void TestThreadPool::exceptionReachesCaller_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("throwAt"); // -1: every index throws
    QTest::newRow("first index") << 10000 << 0;
    QTest::newRow("last index") << 10000 << 9999;
    QTest::newRow("every index") << 10000 << -1;
    QTest::newRow("single index") << 1 << 0;
}

void TestThreadPool::exceptionReachesCaller()
{
    QFETCH(int, count);
    QFETCH(int, throwAt);
    ThreadPool &pool = util::threadPool();
    bool caught = false;
    try {
        pool.parallelFor(size_t(count), [&](size_t i) {
            if (throwAt < 0 || int(i) == throwAt)
                throw std::runtime_error("index " + std::to_string(i));
        }, 1);
    } catch (const std::runtime_error &e) {
        caught = true;
        if (throwAt >= 0)
            QCOMPARE(QString(e.what()), QString("index %1").arg(throwAt));
    }
    QVERIFY(caught);
    // The pool is whole afterwards.
    std::atomic<int> sum{0};
    pool.parallelFor(1000, [&](size_t i) { sum += int(i); });
    QCOMPARE(sum.load(), 999 * 1000 / 2);
}

void TestThreadPool::nestedCallsFinish()
{
    // Every index of the outer call splits work again, three levels deep, with more
    // outer indices than threads so that every worker is inside an outer range.
    ThreadPool &pool = util::threadPool();
    const size_t outer = pool.concurrency() * 3;
    std::vector<long long> sums(outer);
    withinTime([&] {
        pool.parallelFor(outer, [&](size_t o) {
            std::atomic<long long> sum{0};
            pool.parallelFor(64, [&](size_t m) {
                pool.parallelFor(100, [&](size_t i) { sum += (long long)(m * 100 + i); }, 1);
            }, 1);
            sums[o] = sum;
        }, 1);
    });
    for (size_t o = 0; o < outer; ++o)
        QCOMPARE(sums[o], 6399LL * 6400 / 2);

    // An exception deep inside reaches the outermost caller.
    bool caught = false;
    withinTime([&] {
        try {
            pool.parallelFor(outer, [&](size_t o) {
                pool.parallelFor(50, [&](size_t i) {
                    if (o == 1 && i == 49)
                        throw std::logic_error("inner");
                }, 1);
            }, 1);
        } catch (const std::logic_error &e) {
            caught = QByteArray(e.what()) == "inner";
        }
    });
    QVERIFY(caught);
}

void TestThreadPool::tasksReturnResults()
{
    ThreadPool &pool = util::threadPool();
    std::vector<util::Task<int>> tasks;
    for (int i = 0; i < 200; ++i)
        tasks.push_back(pool.run([i] { return i * 3; }));
    for (int i = 0; i < 200; ++i)
        QCOMPARE(tasks[size_t(i)].get(), i * 3);

    // A task that returns nothing, its effect seen after the wait.
    int value = 0;
    util::Task<void> t = pool.run([&value] { value = 42; });
    t.wait();
    QCOMPARE(value, 42);
    QVERIFY(t.valid());
    t.get();
    QVERIFY(!t.valid());
}

void TestThreadPool::tasksWaitedInsideTasksFinish()
{
    // More tasks than workers, each waiting for a task it started: with every
    // worker waiting, the inner tasks can only end if the waiters run them.
    ThreadPool &pool = util::threadPool();
    const int outer = int(pool.workerCount()) * 4;
    std::vector<int> results(static_cast<size_t>(outer));
    withinTime([&] {
        std::vector<util::Task<int>> tasks;
        for (int i = 0; i < outer; ++i)
            tasks.push_back(pool.run([&pool, i] {
                util::Task<int> inner = pool.run([i] { return i + 1000; });
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return inner.get();
            }));
        for (int i = 0; i < outer; ++i)
            results[size_t(i)] = tasks[size_t(i)].get();
    });
    for (int i = 0; i < outer; ++i)
        QCOMPARE(results[size_t(i)], i + 1000);
}

void TestThreadPool::taskExceptionReachesWaiter()
{
    util::Task<int> t = util::threadPool().run([]() -> int { throw std::out_of_range("no such row"); });
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.get());
}

// An owner that leaves on an exception drops the task it started, which uses the
// owner's locals: the task never outlives them (under AddressSanitizer a late run is
// a use after free as well).
void TestThreadPool::droppedTaskEndsWithItsFrame_data()
{
    QTest::addColumn<bool>("started");
    QTest::newRow("not started yet") << false;
    QTest::newRow("under way") << true;
}

void TestThreadPool::droppedTaskEndsWithItsFrame()
{
    QFETCH(bool, started);
    std::atomic<bool> frameGone{false}, usedAfter{false}, ran{false};
    struct Frame {
        std::atomic<bool> &gone;
        std::vector<int> cells = std::vector<int>(64, 0);
        ~Frame() { gone = true; }
    };
    const auto owner = [&](ThreadPool &pool) {
        Frame frame{frameGone};
        util::Task<void> task = pool.run([&] {
            ran = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (frameGone)
                usedAfter = true;
            std::fill(frame.cells.begin(), frame.cells.end(), 1);
        });
        while (started && !ran)
            std::this_thread::yield();
        throw std::bad_alloc();
    };
    bool thrown = false;
    withinTime([&] {
        ThreadPool pool(1);
        // The one worker is held until the owner has left, or free to start the task at once.
        std::latch release(started ? 0 : 1);
        util::Task<void> holding = pool.run([&release] { release.wait(); });
        if (started)
            holding.get();
        try {
            owner(pool);
        } catch (const std::bad_alloc &) {
            thrown = true;
        }
        if (!started) {
            release.count_down();
            holding.get();
        }
    });
    QVERIFY(thrown);
    QVERIFY(!usedAfter);
    // Work not yet started is given up with its owner; work under way is finished.
    QCOMPARE(ran.load(), started);
}

void TestThreadPool::threadsAreStartedOnceAndEnd()
{
#ifndef __linux__
    QSKIP("counts the threads of the process through /proc");
#endif
    const int before = threadsOfProcess();
    {
        ThreadPool pool(3);
        QCOMPARE(pool.workerCount(), 3u);
        QCOMPARE(threadsOfProcess(), before + 3);
        for (int i = 0; i < 100; ++i)
            pool.parallelFor(100, [](size_t) {});
        QCOMPARE(threadsOfProcess(), before + 3);
    }
    QCOMPARE(threadsOfProcess(), before);
    // Asked for no workers, a pool still has one.
    ThreadPool one(0);
    QCOMPARE(one.workerCount(), 1u);
}

void TestThreadPool::sharedPoolKeepsItsThreads()
{
#ifndef __linux__
    QSKIP("counts the threads of the process through /proc");
#endif
    ThreadPool &pool = util::threadPool();
    QCOMPARE(&pool, &util::threadPool());
    QCOMPARE(pool.workerCount(), ThreadPool::defaultWorkerCount());
    QVERIFY(pool.workerCount() >= 1);
    QVERIFY(pool.workerCount() < std::max(2u, std::thread::hardware_concurrency()));
    const int before = threadsOfProcess();
    std::atomic<long long> sum{0};
    for (int call = 0; call < 1000; ++call) {
        pool.parallelFor(257, [&](size_t i) { sum += (long long)i; }, 1);
        pool.run([] {}).get();
    }
    QCOMPARE(sum.load(), 1000LL * 256 * 257 / 2);
    QCOMPARE(threadsOfProcess(), before);
}

QTEST_GUILESS_MAIN(TestThreadPool)
#include "tst_threadpool.moc"
