#include "httpserver.h"

#include "httpsession.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <cerrno>
#include <cstdio>
#include <limits>

namespace qus {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

HttpServer::HttpServer(asio::io_context &io, const tcp::endpoint &endpoint, const LiveConfig &config,
                       RequestLog &log, const ConnectionLimits &limits)
    : m_io(io)
    , m_acceptor(asio::make_strand(io))
    , m_pause(m_acceptor.get_executor())
    , m_config(config)
    , m_log(log)
    , m_limits(limits)
{
    m_acceptor.open(endpoint.protocol());
    // Only lets a restarted service bind while the last one's connections linger in
    // TIME_WAIT; on Linux it never lets two services listen on one address.
    m_acceptor.set_option(asio::socket_base::reuse_address(true));
    m_acceptor.bind(endpoint);
    // The system cuts the backlog down to its own limit (net.core.somaxconn on Linux),
    // which an operator may have raised beyond the header's SOMAXCONN.
    m_acceptor.listen(std::numeric_limits<int>::max());
    accept();
}

unsigned short HttpServer::port() const
{
    return m_acceptor.local_endpoint().port();
}

void HttpServer::stop()
{
    asio::post(m_acceptor.get_executor(), [this] {
        boost::system::error_code ignored;
        m_pause.cancel();
        m_acceptor.close(ignored);
    });
}

void HttpServer::accept()
{
    // Each connection gets a strand of its own: its handlers never run at once.
    m_acceptor.async_accept(asio::make_strand(m_io), [this](boost::system::error_code ec, tcp::socket socket) {
        onAccept(ec, std::move(socket));
    });
}

void HttpServer::onAccept(boost::system::error_code ec, tcp::socket socket)
{
    if (ec == asio::error::operation_aborted || !m_acceptor.is_open())
        return;
    if (ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space || ec == asio::error::no_memory
        || ec.value() == ENFILE) {
        // Out of file descriptors: the connections wait in the backlog until some close.
        if (!m_reportedShortage)
            std::fprintf(stderr, "quindora-update-service: connessioni sospese: %s\n", ec.message().c_str());
        m_reportedShortage = true;
        m_pause.expires_after(std::chrono::milliseconds(100));
        m_pause.async_wait([this](boost::system::error_code waitError) {
            if (!waitError)
                accept();
        });
        return;
    }
    if (!ec) {
        if (m_reportedShortage)
            std::fprintf(stderr, "quindora-update-service: connessioni di nuovo accettate\n");
        m_reportedShortage = false;
        std::make_shared<HttpSession>(std::move(socket), m_config, m_log, m_limits)->start();
    }
    accept();
}

} // namespace qus
