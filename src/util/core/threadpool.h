#pragma once
// One set of worker threads for the whole process. Work that can be split (the
// workbook reader's parts, the catalogue's columns, the index) shares these threads
// instead of starting its own, so the number of threads stays fixed however many
// workbooks are read. The thread that asks for work to be done always takes part in
// it and waits only for work that another thread is already doing, so a pool task
// may itself split work or wait for a task without tying up the pool.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace util {

// The result of a task handed to the pool. A task dropped before its result was taken
// (its owner left on an exception, or gave it up) ends with it: work that no thread has
// started is cancelled, work under way is waited for, so that nothing runs on what the
// owner frees next, its stack frame included.
template <typename R>
class Task
{
public:
    Task() = default;
    Task(Task &&other) noexcept = default;
    Task &operator=(Task &&other) noexcept
    {
        if (this != &other) {
            drop();
            m_state = std::move(other.m_state);
            m_future = std::move(other.m_future);
        }
        return *this;
    }
    ~Task() { drop(); }

    bool valid() const { return m_future.valid(); }
    // The task has ended (its result or exception is there to take).
    bool ready() const
    {
        return m_future.valid() && m_future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Waits until the task has ended. A task that no worker has started yet runs
    // here and now, on the waiting thread.
    void wait()
    {
        if (m_state)
            m_state->runOnce();
        m_future.wait();
    }

    // The task's result, or the exception it ended with. Only once.
    R get()
    {
        wait();
        m_state.reset();
        return m_future.get();
    }

private:
    friend class ThreadPool;

    void drop() noexcept
    {
        // Claimed here, the work never starts; its callable goes now, with what it holds.
        if (m_state && !m_state->claimed.exchange(true, std::memory_order_acq_rel))
            m_state->work = std::packaged_task<R()>();
        m_state.reset();
        if (m_future.valid())
            m_future.wait();
        m_future = std::future<R>();
    }

    struct State
    {
        explicit State(std::packaged_task<R()> &&w) : work(std::move(w)) {}
        void runOnce()
        {
            if (!claimed.exchange(true, std::memory_order_acq_rel))
                work();
        }
        std::atomic<bool> claimed{false};
        std::packaged_task<R()> work;
    };

    std::shared_ptr<State> m_state;
    std::future<R> m_future;
};

class ThreadPool
{
public:
    // Starts `workers` threads (at least one) that live as long as the pool.
    explicit ThreadPool(unsigned workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool &) = delete;
    ThreadPool &operator=(const ThreadPool &) = delete;

    // The cores this process may run on, less one left to the window's thread;
    // at least one.
    static unsigned defaultWorkerCount();

    unsigned workerCount() const { return unsigned(m_threads.size()); }
    // Threads that share one parallelFor: the workers and the caller.
    unsigned concurrency() const { return workerCount() + 1; }

    // Calls fn(begin, end) on consecutive ranges that cover [0, count) exactly once,
    // on the workers and the calling thread, and returns when every range is done.
    // A range holds at least `grain` indices; 0 cuts [0, count) into a few ranges
    // per thread. When a call throws, the ranges not yet started are skipped and
    // the first exception is thrown here once the running ones have ended.
    void parallelForRanges(size_t count, const std::function<void(size_t, size_t)> &fn, size_t grain = 0);

    // The same, calling fn(i) for every index.
    template <typename F>
    void parallelFor(size_t count, F &&fn, size_t grain = 0)
    {
        parallelForRanges(count, [&fn](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                fn(i);
        }, grain);
    }

    // Where a task waits for a worker: behind the work already queued, or before it
    // (work that others wait for, such as the inflating of a part being parsed).
    enum class Queue { Last, First };

    // Runs fn() on a worker; Task::get() waits for its result.
    template <typename F>
    auto run(F &&fn, Queue where = Queue::Last) -> Task<std::invoke_result_t<std::decay_t<F>>>
    {
        using R = std::invoke_result_t<std::decay_t<F>>;
        Task<R> task;
        auto state = std::make_shared<typename Task<R>::State>(std::packaged_task<R()>(std::forward<F>(fn)));
        task.m_future = state->work.get_future();
        task.m_state = state;
        post([state] { state->runOnce(); }, 1, where);
        return task;
    }

private:
    // Queues `copies` calls of the same job.
    void post(std::function<void()> job, unsigned copies, Queue where = Queue::Last);
    void workerLoop();

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
};

// The process's pool, started at the first call, with defaultWorkerCount() workers.
ThreadPool &threadPool();

} // namespace util
