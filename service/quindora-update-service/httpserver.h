#pragma once
// The listening side of the service, event-driven (Boost.Beast over Asio): the
// threads that run the I/O context serve every connection between them, so a slow
// client holds a socket, never a thread. Listens with the system's backlog and
// without SO_REUSEPORT: a second service on the same address fails to start
// instead of sharing the answers with the first.
#include "connectionlimits.h"
#include "liveconfig.h"
#include "requestlog.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

namespace qus {

class HttpServer
{
public:
    // Throws boost::system::system_error when it cannot listen on `endpoint`.
    HttpServer(boost::asio::io_context &io, const boost::asio::ip::tcp::endpoint &endpoint, const LiveConfig &config,
               RequestLog &log, const ConnectionLimits &limits);

    unsigned short port() const;
    // Stops accepting; connections already open are left to the I/O context.
    void stop();

private:
    void accept();
    void onAccept(boost::system::error_code ec, boost::asio::ip::tcp::socket socket);

    boost::asio::io_context &m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::steady_timer m_pause;
    const LiveConfig &m_config;
    RequestLog &m_log;
    const ConnectionLimits m_limits;
    bool m_reportedShortage = false;
};

} // namespace qus
