#pragma once
// A fixed set of worker threads with a bounded queue of waiting connections.
// When the queue is full, the accepting thread waits for room: further clients
// wait in the system's backlog instead of growing the server's memory.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qus {

class BoundedPool : public httplib::TaskQueue
{
public:
    BoundedPool(std::size_t threads, std::size_t maxQueued) : m_maxQueued(maxQueued)
    {
        for (std::size_t i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { work(); });
    }

    void enqueue(std::function<void()> fn) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_room.wait(lock, [this] { return m_jobs.size() < m_maxQueued || m_shutdown; });
        m_jobs.push_back(std::move(fn));
        m_ready.notify_one();
    }

    void shutdown() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_shutdown = true;
        }
        m_ready.notify_all();
        m_room.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }

private:
    void work()
    {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_jobs.empty() || m_shutdown; });
                // Connections already accepted are still served, so that each socket is closed.
                if (m_jobs.empty())
                    return;
                fn = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            m_room.notify_one();
            fn();
        }
    }

    const std::size_t m_maxQueued;
    std::vector<std::thread> m_threads;
    std::deque<std::function<void()>> m_jobs;
    bool m_shutdown = false;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
};

} // namespace qus
