#pragma once
// Clients that open a request and then send it one byte a second, the way a
// "slow loris" holds a server's connections, on a thread of their own so that
// the test can talk to the server meanwhile. Each notes when the server closed it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SlowClients
{
public:
    using Clock = std::chrono::steady_clock;

    // Connects `count` clients to 127.0.0.1:`port`; each sends its first byte at once.
    SlowClients(unsigned short port, int count, std::chrono::seconds runFor = std::chrono::seconds(20))
        : m_runFor(runFor)
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (fd < 0)
                break;
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
                ::close(fd);
                break;
            }
            m_clients.push_back({fd, 0, Clock::now(), -1, {}});
        }
        m_thread = std::thread([this] { run(); });
    }

    ~SlowClients()
    {
        m_stop = true;
        m_thread.join();
        for (const Client &c : m_clients)
            if (c.closedAfterMs < 0)
                ::close(c.fd);
    }

    int connected() const { return int(m_clients.size()); }

    // For each client, the first bytes the server answered (at most 12).
    std::vector<std::string> answers() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> out;
        for (const Client &c : m_clients)
            out.push_back(c.answer);
        return out;
    }

    // For each client, the milliseconds from its first byte to the server's close; -1 while open.
    std::vector<long long> closedAfter() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<long long> out;
        for (const Client &c : m_clients)
            out.push_back(c.closedAfterMs);
        return out;
    }

private:
    struct Client
    {
        int fd;
        std::size_t sent;
        Clock::time_point firstByte;
        long long closedAfterMs;
        std::string answer;
    };

    void run()
    {
        static const char request[] = "GET /quindora/aggiornamenti?psw=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                      "&codusr=U01&codpc=-&tiposw=A&build=020000 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        const Clock::time_point end = Clock::now() + m_runFor;
        Clock::time_point nextByte = Clock::now();
        while (!m_stop && Clock::now() < end) {
            if (Clock::now() >= nextByte) {
                for (Client &c : m_clients)
                    if (c.closedAfterMs < 0 && c.sent + 1 < sizeof request) {
                        if (c.sent == 0)
                            c.firstByte = Clock::now();
                        if (::send(c.fd, request + c.sent, 1, MSG_NOSIGNAL) == 1)
                            ++c.sent;
                    }
                nextByte += std::chrono::seconds(1);
            }
            watch(std::chrono::duration_cast<std::chrono::milliseconds>(nextByte - Clock::now()));
        }
    }

    // Waits up to `timeout` for the server to answer or close any client.
    void watch(std::chrono::milliseconds timeout)
    {
        std::vector<pollfd> fds;
        std::vector<Client *> owners;
        for (Client &c : m_clients)
            if (c.closedAfterMs < 0) {
                fds.push_back({c.fd, POLLIN, 0});
                owners.push_back(&c);
            }
        if (::poll(fds.data(), fds.size(), int(std::max<long long>(timeout.count(), 1))) <= 0)
            return;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            char sink[512];
            const ssize_t n = ::recv(fds[i].fd, sink, sizeof sink, MSG_DONTWAIT);
            std::lock_guard<std::mutex> lock(m_mutex);
            Client &c = *owners[i];
            if (n > 0)
                c.answer.append(sink, std::min<std::size_t>(std::size_t(n), 12 - std::min<std::size_t>(12, c.answer.size())));
            if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR)))
                continue; // an answer before the close: read on until the close
            c.closedAfterMs
                = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - c.firstByte).count();
            ::close(c.fd);
        }
    }

    const std::chrono::seconds m_runFor;
    std::vector<Client> m_clients;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::thread m_thread;
};
