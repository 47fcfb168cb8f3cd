#pragma once
// One client connection: it reads each request head against the limits, answers
// it and keeps the connection for the next one while the client wants it.
// Everything it does is asynchronous on the connection's own strand.
#include "connectionlimits.h"
#include "liveconfig.h"
#include "requestlog.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <optional>
#include <string>

namespace qus {

struct HttpAnswer;

class HttpSession : public std::enable_shared_from_this<HttpSession>
{
public:
    HttpSession(boost::asio::ip::tcp::socket &&socket, const LiveConfig &config, RequestLog &log,
                const ConnectionLimits &limits);
    void start();

private:
    void awaitRequest();
    void onFirstBytes(boost::beast::error_code ec, std::size_t bytes);
    void readHead();
    void onDeadline(boost::beast::error_code ec);
    void onHead(boost::beast::error_code ec, std::size_t bytes);
    void refuseUnread(boost::beast::error_code ec);
    void answer(const HttpAnswer &answer, std::string_view method, std::string_view target, bool keepAlive,
                bool headOnly);
    void onWritten(boost::beast::error_code ec, bool keepAlive);
    void linger();
    void discard(boost::beast::error_code ec, std::size_t bytes);
    void close();

    boost::beast::tcp_stream m_stream;
    // The request's deadline. The stream's own time-out closes the socket, which
    // would leave no way to answer the client that missed it.
    boost::asio::steady_timer m_deadline;
    bool m_awaitingHead = false;
    bool m_timedOut = false;
    boost::beast::flat_buffer m_buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> m_parser;
    boost::beast::http::response<boost::beast::http::string_body> m_response;
    const LiveConfig &m_config;
    RequestLog &m_log;
    const ConnectionLimits &m_limits;
    std::string m_peer;
    unsigned m_requestsLeft;
    bool m_lingerAfterAnswer = true;
    std::size_t m_discarded = 0;
};

} // namespace qus
