#include "catalogue/core/xlsx_pipeline.h"

#include "catalogue/core/xlsx_split.h"
#include "catalogue/core/xlsx_zip.h"
#include "util/core/threadpool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <stdexcept>

namespace wb::xlsx {

namespace {

constexpr size_t FragmentSize = size_t(512) << 10;
constexpr size_t QueuedBlocks = 8;

// Inflates a part ahead of the thread that splits it, on the pool. The inflating never
// waits: a run inflates until QueuedBlocks blocks wait to be taken (or the part ends)
// and then leaves its thread, and taking a block starts the next run. So no pool
// thread is ever held by a full queue, and a reader that finds the queue empty while
// no thread has picked the run up does the inflating itself.
class InflateAhead
{
public:
    InflateAhead(ZipArchive &zip, const std::string &part, ReadError *error)
        : m_part(zip, part, error), m_pool(util::threadPool())
    {
        startRun();
    }
    ~InflateAhead()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_run.wait();
    }

    // The next block; false when the part has ended or cannot be read (failed()).
    bool pop(Block &block)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_blocks.empty()) {
                block = std::move(m_blocks.front());
                m_blocks.pop_front();
                const bool restart = !m_running && !m_ended;
                lock.unlock();
                if (restart)
                    startRun();
                return true;
            }
            if (m_ended)
                return false;
            lock.unlock();
            // Runs it here when no thread has started it yet.
            m_run.wait();
            lock.lock();
            if (m_blocks.empty() && !m_ended && !m_running) {
                lock.unlock();
                startRun();
                lock.lock();
            }
        }
    }
    bool failed() const { return m_failed; }

private:
    void startRun()
    {
        {
            std::lock_guard lock(m_mutex);
            m_running = true;
        }
        m_run = m_pool.run([this] { inflateRun(); }, util::ThreadPool::Queue::First);
    }

    void inflateRun()
    {
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping || m_ended || m_blocks.size() >= QueuedBlocks) {
                    m_running = false;
                    return;
                }
            }
            Block block;
            PartStream::Status status = PartStream::Status::Failed;
            try {
                status = m_part.next(block);
            } catch (const std::exception &) {
                m_outOfMemory = true;
            }
            std::lock_guard lock(m_mutex);
            if (status == PartStream::Status::Block) {
                m_blocks.push_back(std::move(block));
                continue;
            }
            m_failed = status == PartStream::Status::Failed;
            m_ended = true;
            m_running = false;
            return;
        }
    }

public:
    bool outOfMemory() const { return m_outOfMemory; }

private:
    PartStream m_part;
    util::ThreadPool &m_pool;
    util::Task<void> m_run;
    std::mutex m_mutex;
    std::deque<Block> m_blocks;
    bool m_running = false;
    bool m_ended = false;
    bool m_stopping = false;
    bool m_failed = false;
    bool m_outOfMemory = false;
};

// A task that cannot allocate what it needs reports that instead of ending the program.
std::function<bool(ReadError *)> guarded(const FragmentTask &task, Fragment &fragment)
{
    try {
        return task(fragment);
    } catch (const std::exception &) {
        return [](ReadError *e) {
            *e = ReadErrorKind::OutOfMemory;
            return false;
        };
    }
}

} // namespace

bool parseFragments(const PartSource &source, const FragmentTask &task, ReadError *error)
{
    util::ThreadPool &pool = util::threadPool();
    ReadError inflateError;
    InflateAhead ahead(source.zip, source.part, &inflateError);

    ItemSplitter splitter(source.container, source.item, source.subItem, std::min(FragmentSize, source.maxItem),
                          source.maxItem);
    // Fragments parsed (or being parsed) on the pool, oldest first; their results are
    // taken in document order. As many wait as the pool has threads to parse them.
    std::deque<util::Task<std::function<bool(ReadError *)>>> pending;
    const size_t parallel = pool.concurrency();
    bool failed = false;
    // A merge that cannot allocate what it needs ends the read, not the program; the
    // fragments still on the pool are waited for all the same.
    auto mergeOldest = [&] {
        auto merge = pending.front().get();
        pending.pop_front();
        try {
            if (!failed && !merge(error))
                failed = true;
        } catch (const std::bad_alloc &) {
            *error = ReadErrorKind::OutOfMemory;
            failed = true;
        } catch (const std::length_error &) {
            *error = ReadErrorKind::OutOfMemory;
            failed = true;
        }
    };
    std::vector<Fragment> fragments;
    uint64_t fed = 0;
    auto dispatch = [&] {
        for (auto &f : fragments) {
            while (pending.size() >= parallel)
                mergeOldest();
            f.through = fed;
            pending.push_back(pool.run([&task, f = std::move(f)]() mutable { return guarded(task, f); }));
        }
        fragments.clear();
    };

    const uint64_t partSize = source.progress ? source.zip.size(source.part) : 0;
    // The last fragments and the merges allocate too: running out of memory there ends
    // the read like anywhere else, and the fragments still on the pool, which point into
    // this frame, end before it does (a dropped task waits for its work).
    try {
        Block block;
        while (!failed && !splitter.done() && ahead.pop(block)) {
            fed += block.view().size();
            splitter.feed(block.view(), fragments);
            dispatch();
            if (partSize)
                source.progress(std::min(fed, partSize), partSize);
        }
        // What follows the container is inflated too, unread: only a part inflated to its
        // end has its length and checksum checked, and damage anywhere in it means that the
        // items read may be damaged as well.
        Block rest;
        while (!failed && splitter.done() && !splitter.tooLarge() && ahead.pop(rest))
            rest = Block();
        if ((ahead.failed() || ahead.outOfMemory()) && !failed) {
            *error = ahead.outOfMemory() ? ReadError(ReadErrorKind::OutOfMemory) : inflateError;
            failed = true;
        }
        if (!failed) {
            splitter.finish(fragments);
            dispatch();
        }
        while (!pending.empty())
            mergeOldest();
    } catch (const std::exception &) {
        *error = ReadErrorKind::OutOfMemory;
        failed = true;
    }
    pending.clear();
    if (!failed && splitter.tooLarge()) {
        *error = {ReadErrorKind::CellTooLarge, QString::fromStdString(source.part)};
        failed = true;
    }
    if (!failed && splitter.truncated()) {
        *error = {ReadErrorKind::Truncated, QString::fromStdString(source.part)};
        failed = true;
    }
    return !failed;
}

} // namespace wb::xlsx
