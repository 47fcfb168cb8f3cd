#pragma once
// Frees a large value (a whole catalogue grid, a column index) on a helper thread,
// so that replacing a catalogue does not wait for millions of texts to be freed.
// Nothing else may share the value: it is moved in and only destroyed there.
#include <memory>
#include <thread>

class BackgroundRelease
{
public:
    BackgroundRelease() = default;
    BackgroundRelease(const BackgroundRelease &) = delete;
    BackgroundRelease &operator=(const BackgroundRelease &) = delete;
    ~BackgroundRelease() { wait(); }

    template <typename T>
    void release(T &&value)
    {
        wait();
        auto owned = std::make_shared<std::decay_t<T>>(std::move(value));
        m_thread = std::thread([owned = std::move(owned)]() mutable { owned.reset(); });
    }

    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};
