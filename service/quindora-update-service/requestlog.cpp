/*
 * Builds one escaped log line per request on the caller's thread and passes it to a bounded queue
 * shared with a single writer thread. add drops and counts a line when queued lines plus those
 * being written reach the capacity. The writer swaps out the whole queue under the lock, writes it
 * without the lock, then adds the count of lost lines. Both the log object and the thread hold the
 * queue by shared_ptr, so the destructor can detach a writer blocked in a write without freeing
 * its state.
 */
#include "requestlog.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace qus {
namespace {

std::string stamp()
{
    // Second resolution in UTC; gmtime_r is the reentrant form, which is needed because add runs
    // on several connection threads at once.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Blocks as long as the reader does: only the writer thread ever calls it.
void writeAll(int fd, const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is retried from the same offset.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the reader is gone: the lines have nowhere to go
        done += std::size_t(n);
    }
}

} // namespace

struct RequestLog::Queue
{
    Queue(int f, std::size_t c) : fd(f), capacity(c) {}

    const int fd;
    const std::size_t capacity;
    std::mutex mutex;
    std::condition_variable ready;
    std::condition_variable finished;
    std::deque<std::string> lines;
    std::size_t writing = 0; // lines taken by the writer and not yet written: they count too
    std::size_t dropped = 0;
    bool stop = false;
    bool done = false;
    std::thread writer;

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // It also wakes for a dropped count alone, so a loss is reported even when no line is
            // queued after it.
            ready.wait(lock, [this] { return !lines.empty() || dropped > 0 || stop; });
            // With stop set, it leaves only once both are empty, so lines still queued at shutdown
            // are written first.
            if (lines.empty() && dropped == 0)
                break;
            std::deque<std::string> batch;
            batch.swap(lines);
            const std::size_t lost = std::exchange(dropped, 0);
            // writing keeps the batch counted against the capacity until it is written. With
            // capacity 4096 and a 4096-line batch blocked in writeAll, every new line is dropped.
            writing = batch.size();
            lock.unlock();
            std::string text;
            for (const std::string &line : batch)
                text += line;
            // Every line lost came after those of this batch: the queue was full until now.
            if (lost > 0)
                text += stamp() + " registro: " + std::to_string(lost)
                    + " righe perse (uscita standard bloccata o troppo lenta)\n";
            writeAll(fd, text);
            lock.lock();
            writing = 0;
        }
        done = true;
        finished.notify_all();
    }
};

std::string printable(std::string_view raw, std::size_t maxBytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // The cut counts raw bytes, before escaping. A 130-byte input with limit 120 gives its
        // first 120 bytes and then "...(130 byte)".
        if (i == maxBytes) {
            out += "...(" + std::to_string(raw.size()) + " byte)";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        // The backslash itself is escaped as well, so any \x in the output came from here. A
        // newline between a and b comes out as a\x0Ab, keeping each request on one line.
        if (c < 0x20 || c >= 0x7F || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string_view loggablePath(std::string_view target)
{
    std::size_t end = target.find_first_of("?#");
    // Only the part before the first literal "?" or "#" is scanned, and i + 2 below the limit
    // keeps target[i + 2] in range. For "/a%3fpsw=x" the match at index 2 gives "/a".
    for (std::size_t i = 0; i + 2 < std::min(end, target.size()); ++i)
        if (target[i] == '%' && target[i + 1] == '3' && std::toupper(static_cast<unsigned char>(target[i + 2])) == 'F') {
            end = i;
            break;
        }
    return target.substr(0, end);
}

RequestLog::RequestLog(int fd, std::size_t capacity) : m_queue(std::make_shared<Queue>(fd, capacity))
{
    // The thread keeps the queue alive: it may outlive this object, blocked in a write.
    m_queue->writer = std::thread([queue = m_queue] { queue->run(); });
}

RequestLog::~RequestLog()
{
    std::unique_lock<std::mutex> lock(m_queue->mutex);
    m_queue->stop = true;
    m_queue->ready.notify_all();
    // Waits at most two seconds. A writer still blocked after that is detached, and the shared_ptr
    // it captured keeps the queue alive until its write returns.
    const bool written = m_queue->finished.wait_for(lock, std::chrono::seconds(2), [this] { return m_queue->done; });
    lock.unlock();
    if (written)
        m_queue->writer.join();
    else
        m_queue->writer.detach();
}

void RequestLog::add(const std::string &peer, std::string_view method, std::string_view path, int status,
                     std::string_view answer, std::string_view note)
{
    // The line is built before the lock is taken, so formatting does not hold up other threads. A
    // note, when present, is preceded by one space.
    std::string line = stamp() + " " + printable(peer, 64) + " " + (method.empty() ? "-" : printable(method, 16))
        + " " + (path.empty() ? "-" : printable(path, 120)) + " " + std::to_string(status) + " \""
        + printable(answer, 40) + "\"" + (note.empty() ? "" : " ") + printable(note, 120) + "\n";
    std::lock_guard<std::mutex> lock(m_queue->mutex);
    if (m_queue->lines.size() + m_queue->writing >= m_queue->capacity) {
        ++m_queue->dropped;
        return;
    }
    m_queue->lines.push_back(std::move(line));
    m_queue->ready.notify_one();
}

} // namespace qus
