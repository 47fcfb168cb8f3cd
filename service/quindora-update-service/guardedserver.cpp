/*
 * Serves each socket the httplib server accepts through a stream that limits how many bytes a
 * request may read and how long it may take. `process_and_close_socket` runs the keep-alive loop
 * and calls `startRequest` before each request, which resets the byte budget and the deadline.
 * `LimitedStream` reads through a 4096-byte buffer, and each wait lasts no longer than the read
 * time-out or what is left of the deadline, whichever is shorter. `closeAfterResponse` sets a
 * thread-local flag that the loop clears before each request and checks after it, so it only has
 * effect on the thread serving that request.
 */
#include "guardedserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace qus {
namespace {

using Clock = std::chrono::steady_clock;
thread_local bool tCloseAfterResponse = false;
using std::chrono::milliseconds;

bool waitFor(int sock, short events, milliseconds timeout)
{
    pollfd p{sock, events, 0};
    int rc;
    do {
        // A negative wait, from a deadline already past, becomes 0 ms: poll only checks and never
        // blocks. After EINTR the full time-out starts again.
        rc = ::poll(&p, 1, int(std::max<milliseconds::rep>(timeout.count(), 0)));
    } while (rc < 0 && errno == EINTR);
    // Hangup and error also count as ready, so the `recv` that follows sees the end of the stream
    // or the error itself.
    return rc > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

// When `getnameinfo` fails, `ip` and `port` keep whatever they held.
void addressOf(const sockaddr_storage &addr, socklen_t len, std::string &ip, int &port)
{
    char host[NI_MAXHOST] = {0};
    char serv[NI_MAXSERV] = {0};
    if (getnameinfo(reinterpret_cast<const sockaddr *>(&addr), len, host, sizeof host, serv, sizeof serv,
                    NI_NUMERICHOST | NI_NUMERICSERV)
        == 0) {
        ip = host;
        port = std::atoi(serv);
    }
}

class LimitedStream : public httplib::Stream
{
public:
    LimitedStream(int sock, const ConnectionLimits &limits) : m_sock(sock), m_limits(limits) {}

    void startRequest()
    {
        m_budget = m_limits.maxRequestBytes;
        m_deadline = Clock::now() + m_limits.requestDeadline;
    }
    bool hasBuffered() const { return m_pos < m_len; }
    bool waitReadable(milliseconds timeout) const { return hasBuffered() || waitFor(m_sock, POLLIN, timeout); }

    bool is_readable() const override { return waitReadable(readWait()); }
    bool is_writable() const override { return waitFor(m_sock, POLLOUT, m_limits.writeTimeout); }

    ssize_t read(char *ptr, size_t size) override
    {
        if (!hasBuffered()) {
            // Bytes already buffered are still handed out after the budget or the deadline has run
            // out; only a new `recv` is refused.
            if (m_budget == 0 || !waitReadable(readWait()))
                return -1;
            // The budget caps each `recv`: with 100 bytes of budget left, at most 100 are asked
            // for, so a request never reads past `maxRequestBytes`.
            const ssize_t n = ::recv(m_sock, m_buffer, std::min(sizeof m_buffer, m_budget), 0);
            // 0 (peer closed) and -1 (error) are passed back to the library unchanged.
            if (n <= 0)
                return n;
            m_budget -= std::size_t(n);
            m_pos = 0;
            m_len = std::size_t(n);
        }
        const std::size_t n = std::min(size, m_len - m_pos);
        std::memcpy(ptr, m_buffer + m_pos, n);
        m_pos += n;
        return ssize_t(n);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        return ::send(m_sock, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (getpeername(m_sock, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            addressOf(addr, len, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (getsockname(m_sock, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            addressOf(addr, len, ip, port);
    }

    socket_t socket() const override { return m_sock; }

private:
    // The read time-out, cut short by what is left of the request's deadline.
    milliseconds readWait() const
    {
        const auto left = std::chrono::duration_cast<milliseconds>(m_deadline - Clock::now());
        // With a 5000 ms read time-out and the deadline 1200 ms away, the wait is 1200 ms.
        return std::min(m_limits.readTimeout, left);
    }

    int m_sock;
    const ConnectionLimits &m_limits;
    std::size_t m_budget = 0;
    Clock::time_point m_deadline;
    char m_buffer[4096];
    std::size_t m_pos = 0;
    std::size_t m_len = 0;
};

} // namespace

GuardedServer::GuardedServer(const ConnectionLimits &limits) : m_limits(limits)
{
    // What the Keep-Alive header tells the client.
    set_keep_alive_max_count(limits.keepAliveMaxCount);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.keepAliveTimeout).count());
}

void GuardedServer::closeAfterResponse()
{
    tCloseAfterResponse = true;
}

bool GuardedServer::process_and_close_socket(socket_t sock)
{
    // The head and the body of an answer go out in two writes: without this, Nagle's
    // algorithm and the client's delayed acknowledgement hold each answer ~40 ms.
    const int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    LimitedStream stream(sock, m_limits);
    bool ok = false;
    // `left` counts the requests still allowed on this connection. When it is 1, `process_request`
    // is told this is the last one.
    for (std::size_t left = m_limits.keepAliveMaxCount; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        if (!stream.waitReadable(m_limits.keepAliveTimeout))
            break;
        stream.startRequest();
        bool closed = false;
        // Cleared here so that a flag set during an earlier request on this thread does not close
        // this connection.
        tCloseAfterResponse = false;
        ok = process_request(stream, left == 1, closed, nullptr);
        if (!ok || closed || tCloseAfterResponse)
            break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    // The result of the last request processed, or false when no request arrived before the
    // keep-alive time-out.
    return ok;
}

} // namespace qus
