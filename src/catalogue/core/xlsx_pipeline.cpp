#include "catalogue/core/xlsx_pipeline.h"

#include "catalogue/core/xlsx_split.h"
#include "catalogue/core/xlsx_zip.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace wb::xlsx {

namespace {

constexpr size_t FragmentSize = size_t(512) << 10;
constexpr size_t QueuedBlocks = 8;

// Inflated blocks on their way from the inflating thread to the splitter.
class BlockQueue
{
public:
    bool push(Block &&block)
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [&] { return m_blocks.size() < QueuedBlocks || m_stopped; });
        if (m_stopped)
            return false;
        m_blocks.push_back(std::move(block));
        m_cv.notify_all();
        return true;
    }
    bool pop(Block &block)
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [&] { return !m_blocks.empty() || m_closed || m_stopped; });
        if (m_blocks.empty() || m_stopped)
            return false;
        block = std::move(m_blocks.front());
        m_blocks.pop_front();
        m_cv.notify_all();
        return true;
    }
    // No more blocks will come.
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_cv.notify_all();
    }
    // The reader needs no more blocks.
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Block> m_blocks;
    bool m_closed = false;
    bool m_stopped = false;
};

size_t parserThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    return std::clamp<size_t>(n > 2 ? n - 2 : 1, 1, 4);
}

} // namespace

namespace {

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
    BlockQueue queue;
    ReadError inflateError;
    bool inflated = true;
    std::thread inflater([&] {
        try {
            inflated = source.zip.stream(source.part, [&](Block &&b) { return queue.push(std::move(b)); },
                                         &inflateError);
        } catch (const std::exception &) {
            inflated = false;
            inflateError = ReadErrorKind::OutOfMemory;
        }
        queue.close();
    });

    ItemSplitter splitter(source.container, source.item, source.subItem, std::min(FragmentSize, source.maxItem),
                          source.maxItem);
    std::deque<std::future<std::function<bool(ReadError *)>>> pending;
    const size_t threads = parserThreads();
    bool failed = false;
    auto mergeOldest = [&] {
        auto merge = pending.front().get();
        pending.pop_front();
        if (!failed && !merge(error))
            failed = true;
    };
    std::vector<Fragment> fragments;
    auto dispatch = [&] {
        for (auto &f : fragments) {
            while (pending.size() >= threads)
                mergeOldest();
            pending.push_back(std::async(std::launch::async,
                                         [&task, f = std::move(f)]() mutable { return guarded(task, f); }));
        }
        fragments.clear();
    };

    const uint64_t partSize = source.progress ? source.zip.size(source.part) : 0;
    uint64_t fed = 0;
    try {
        Block block;
        while (!failed && !splitter.done() && queue.pop(block)) {
            splitter.feed(block.view(), fragments);
            dispatch();
            fed += block.view().size();
            if (partSize)
                source.progress(std::min(fed, partSize), partSize);
        }
    } catch (const std::exception &) {
        *error = ReadErrorKind::OutOfMemory;
        failed = true;
    }
    queue.stop();
    inflater.join();
    if (!inflated && !failed && !splitter.done()) {
        *error = inflateError;
        failed = true;
    }
    if (!failed) {
        splitter.finish(fragments);
        dispatch();
    }
    while (!pending.empty())
        mergeOldest();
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
