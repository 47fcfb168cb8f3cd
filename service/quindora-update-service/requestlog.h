#pragma once
// One line per request on standard output: time (UTC), peer, method, path,
// HTTP status, answer and a note. The query is never written: it holds the
// installation's password code. Whatever came from the client is cut short and
// written with its control and non-ASCII bytes escaped, so a request cannot
// forge or flood log lines.
//
// The lines are written by a thread of their own through a bounded queue, so that
// an output that stops being read never holds a connection: when the queue is
// full, lines are dropped and counted, and the count is written once the output
// moves again.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qus {

std::string printable(std::string_view raw, std::size_t maxBytes);

// The part of a request target that may be written: the path up to the first "?",
// "%3F" (either case) or "#". An encoded mark must not carry the query into the log.
std::string_view loggablePath(std::string_view target);

class RequestLog
{
public:
    // Writes to the file descriptor `fd`; at most `capacity` lines wait.
    RequestLog(int fd, std::size_t capacity);
    // Waits a little for the lines still queued, never for an output nobody reads.
    ~RequestLog();
    RequestLog(const RequestLog &) = delete;
    RequestLog &operator=(const RequestLog &) = delete;

    // `method` and `path` empty when the request did not get that far ("-" in the line).
    void add(const std::string &peer, std::string_view method, std::string_view path, int status,
             std::string_view answer, std::string_view note);

private:
    struct Queue;
    std::shared_ptr<Queue> m_queue;
};

} // namespace qus
