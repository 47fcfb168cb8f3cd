#include "util/core/threadpool.h"

#include <algorithm>
#include <exception>

#ifdef __linux__
#include <sched.h>
#endif

namespace util {

namespace {

// One parallelFor: ranges are claimed by counting up; whoever claims a range runs
// it. The caller waits only until every claimed range is done, never for a worker
// to pick the job up, so queued copies that come late find nothing left and leave.
struct RangeJob
{
    const std::function<void(size_t, size_t)> *fn = nullptr;
    size_t count = 0;
    size_t size = 0;   // indices per range
    size_t ranges = 0;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable finished;
    std::exception_ptr error;

    void work()
    {
        for (;;) {
            const size_t k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= ranges)
                return;
            // A claimed range keeps the caller waiting, so `fn` is still alive here.
            if (!failed.load(std::memory_order_relaxed)) {
                try {
                    (*fn)(k * size, std::min(count, (k + 1) * size));
                } catch (...) {
                    std::lock_guard lock(mutex);
                    if (!error)
                        error = std::current_exception();
                    failed.store(true, std::memory_order_relaxed);
                }
            }
            if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == ranges) {
                std::lock_guard lock(mutex);
                finished.notify_all();
            }
        }
    }
};

} // namespace

ThreadPool::ThreadPool(unsigned workers)
{
    workers = std::max(workers, 1u);
    m_threads.reserve(workers);
    for (unsigned i = 0; i < workers; ++i)
        m_threads.emplace_back([this] { workerLoop(); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread &t : m_threads)
        t.join();
}

unsigned ThreadPool::defaultWorkerCount()
{
    unsigned cores = 0;
#ifdef __linux__
    // The cores the process may use (a container or taskset may allow fewer than
    // the machine has).
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        cores = unsigned(CPU_COUNT(&set));
#endif
    if (cores == 0)
        cores = std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 1;
}

void ThreadPool::post(std::function<void()> job, unsigned copies, Queue where)
{
    {
        std::lock_guard lock(m_mutex);
        for (unsigned i = 0; i < copies; ++i) {
            if (where == Queue::First)
                m_queue.push_front(job);
            else
                m_queue.push_back(job);
        }
    }
    if (copies == 1)
        m_wake.notify_one();
    else
        m_wake.notify_all();
}

void ThreadPool::workerLoop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Queued work is still done when the pool ends: a task's waiter may be
            // about to ask for its result.
            if (m_queue.empty())
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        job();
    }
}

void ThreadPool::parallelForRanges(size_t count, const std::function<void(size_t, size_t)> &fn, size_t grain)
{
    if (count == 0)
        return;
    if (grain == 0)
        grain = std::max<size_t>(1, count / (size_t(concurrency()) * 8));
    const size_t ranges = (count + grain - 1) / grain;
    if (ranges == 1) {
        fn(0, count);
        return;
    }
    auto job = std::make_shared<RangeJob>();
    job->fn = &fn;
    job->count = count;
    job->size = grain;
    job->ranges = ranges;
    post([job] { job->work(); }, unsigned(std::min<size_t>(workerCount(), ranges - 1)));
    job->work();
    std::exception_ptr error;
    {
        std::unique_lock lock(job->mutex);
        job->finished.wait(lock, [&] { return job->done.load(std::memory_order_acquire) == ranges; });
        // Taken out of the job: a late worker may hold the job last, and the
        // exception is the caller's to keep and free.
        error = std::move(job->error);
    }
    if (error)
        std::rethrow_exception(error);
}

ThreadPool &threadPool()
{
    static ThreadPool pool(ThreadPool::defaultWorkerCount());
    return pool;
}

} // namespace util
