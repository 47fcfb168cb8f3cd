#pragma once
// The HTTP server with limits on each connection that the library itself does not
// set: a request may send at most `maxRequestBytes` (request line and headers; a
// GET has no body) and must arrive within `requestDeadline`, however slowly it
// trickles in. Beyond either the connection is closed unanswered, so that no client
// can make the server buffer an endless line or endless headers, or hold a worker.
#include <httplib.h>

#include <chrono>

namespace qus {

struct ConnectionLimits
{
    std::size_t maxRequestBytes = 64 * 1024;
    std::chrono::milliseconds requestDeadline{10000};
    std::chrono::milliseconds readTimeout{5000};
    std::chrono::milliseconds writeTimeout{5000};
    std::chrono::milliseconds keepAliveTimeout{2000};
    std::size_t keepAliveMaxCount = 100;
};

class GuardedServer : public httplib::Server
{
public:
    explicit GuardedServer(const ConnectionLimits &limits);

    // Called while a response is made (on the worker's thread): the connection is
    // closed once it is written. After a request the library could not read, what
    // follows on the connection cannot be trusted to start a new request.
    static void closeAfterResponse();

private:
    // Replaces the library's connection loop: the same keep-alive handling, over a
    // stream that keeps the limits above.
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits m_limits;
};

} // namespace qus
