#pragma once
// What one connection may take of the service. A request (request line and
// headers; a GET has no body) must arrive whole within `requestDeadline` of its
// first byte however slowly it trickles in, and within `maxRequestBytes`; beyond
// either it is refused and the connection closed, so that no client can hold the
// service's memory or delay the answers of others.
#include <chrono>
#include <cstddef>

namespace qus {

struct ConnectionLimits
{
    std::size_t maxRequestBytes = 64 * 1024;
    // How long a connection may wait for the first byte of a request, a new one or the next.
    std::chrono::milliseconds idleTimeout{2000};
    std::chrono::milliseconds requestDeadline{2000};
    std::chrono::milliseconds writeTimeout{5000};
    // After the last answer, how long what the client still sends is read and thrown
    // away, so that closing does not reset the connection before it reads the answer.
    std::chrono::milliseconds lingerTimeout{1000};
    unsigned keepAliveMaxCount = 100;
};

} // namespace qus
