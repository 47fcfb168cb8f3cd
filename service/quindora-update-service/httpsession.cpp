#include "httpsession.h"

#include "httpanswer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <cstdio>

namespace qus {
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

const char ContentType[] = "text/plain; charset=windows-1252";

std::string_view view(beast::string_view s)
{
    return {s.data(), s.size()};
}

std::string peerOf(const tcp::socket &socket)
{
    beast::error_code ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec)
        return "-";
    const std::string address = peer.address().to_string(ec);
    return (peer.address().is_v6() ? "[" + address + "]" : address) + ":" + std::to_string(peer.port());
}

bool isProtocolError(const beast::error_code &ec)
{
    return ec.category() == http::make_error_code(http::error::bad_method).category();
}

std::size_t longestField(const http::fields &fields)
{
    std::size_t longest = 0;
    for (const auto &field : fields)
        longest = std::max(longest, field.name_string().size() + 2 + field.value().size());
    return longest;
}

// What the Keep-Alive header tells the client.
std::string keepAliveText(const ConnectionLimits &limits)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limits.idleTimeout).count();
    return "timeout=" + std::to_string(seconds) + ", max=" + std::to_string(limits.keepAliveMaxCount);
}

} // namespace

HttpSession::HttpSession(tcp::socket &&socket, const LiveConfig &config, RequestLog &log,
                         const ConnectionLimits &limits)
    : m_stream(std::move(socket))
    , m_deadline(m_stream.get_executor())
    , m_buffer(limits.maxRequestBytes)
    , m_config(config)
    , m_log(log)
    , m_limits(limits)
    , m_requestsLeft(limits.keepAliveMaxCount)
{
}

void HttpSession::start()
{
    // The head and the body of an answer may go out in two writes: without this,
    // Nagle's algorithm and the client's delayed acknowledgement hold each ~40 ms.
    beast::error_code ignored;
    m_stream.socket().set_option(tcp::no_delay(true), ignored);
    m_peer = peerOf(m_stream.socket());
    boost::asio::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->awaitRequest(); });
}

void HttpSession::awaitRequest()
{
    if (m_buffer.size() > 0) // the next request came with the last one
        return readHead();
    m_stream.expires_after(m_limits.idleTimeout);
    m_stream.async_read_some(m_buffer.prepare(4096),
                             beast::bind_front_handler(&HttpSession::onFirstBytes, shared_from_this()));
}

void HttpSession::onFirstBytes(beast::error_code ec, std::size_t bytes)
{
    // Nothing came: an idle connection ends quietly, it asked nothing.
    if (ec)
        return close();
    m_buffer.commit(bytes);
    readHead();
}

void HttpSession::readHead()
{
    // The deadline runs from the request's first byte, whatever pace the rest keeps.
    m_stream.expires_never();
    m_awaitingHead = true;
    m_timedOut = false;
    m_deadline.expires_after(m_limits.requestDeadline);
    m_deadline.async_wait(beast::bind_front_handler(&HttpSession::onDeadline, shared_from_this()));
    m_parser.emplace();
    m_parser->header_limit(std::uint32_t(m_limits.maxRequestBytes));
    http::async_read_header(m_stream, m_buffer, *m_parser,
                            beast::bind_front_handler(&HttpSession::onHead, shared_from_this()));
}

void HttpSession::onDeadline(beast::error_code ec)
{
    // The head may have arrived while this waited to run: then it is answered as usual.
    if (ec || !m_awaitingHead)
        return;
    m_timedOut = true;
    beast::error_code ignored;
    m_stream.socket().cancel(ignored);
}

void HttpSession::onHead(beast::error_code ec, std::size_t)
{
    m_awaitingHead = false;
    m_deadline.cancel();
    if (ec)
        return refuseUnread(ec);
    const auto &request = m_parser->get();
    std::optional<std::string> codings;
    for (const auto &field : request) {
        if (field.name() != http::field::transfer_encoding)
            continue;
        codings = codings ? *codings + ',' + std::string(view(field.value())) : std::string(view(field.value()));
    }
    const RequestHead head{view(request.method_string()), view(request.target()), request.version(),
                           longestField(request), codings ? std::optional<std::string_view>(*codings) : std::nullopt};
    const HttpAnswer a = answerHead(*m_config.get(), head);
    // A body is never read: the connection cannot carry another request after it.
    const bool body = m_parser->chunked() || m_parser->content_length().value_or(0) > 0;
    const bool keepAlive = a.status < 400 && !body && m_parser->keep_alive() && --m_requestsLeft > 0;
    answer(a, head.method, head.target, keepAlive, head.method == "HEAD");
}

// A request that could not be read whole: refused when it was one, else the connection just ends.
void HttpSession::refuseUnread(beast::error_code ec)
{
    if (m_timedOut) {
        // It is still sending: the answer is all it gets, no need to read on.
        m_lingerAfterAnswer = false;
        char why[64];
        std::snprintf(why, sizeof why, "richiesta non completata entro %g s",
                      std::chrono::duration<double>(m_limits.requestDeadline).count());
        return answer(HttpAnswer{408, "0", why}, {}, {}, false, false);
    }
    // The parser takes the request line off the buffer as soon as it is whole: what is
    // left there is then headers, not the line.
    const auto &parsed = m_parser->get();
    const bool lineRead = !parsed.target().empty();
    const std::string_view bytes(static_cast<const char *>(m_buffer.data().data()), m_buffer.size());
    const RawRequestLine line = lineRead ? RawRequestLine{view(parsed.method_string()), view(parsed.target()), 0}
                                         : rawRequestLine(bytes);
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
        const bool longLine = !lineRead && line.length > MaxTargetBytes;
        return answer(refused(longLine ? 414 : 431, longLine ? "URI troppo lungo" : "intestazioni troppo grandi"),
                      line.method, line.target, false, false);
    }
    if (ec == http::error::partial_message)
        return answer(refused(400, "richiesta interrotta"), line.method, line.target, false, false);
    if (isProtocolError(ec) && ec != http::error::end_of_stream)
        return answer(refused(400, "richiesta malformata: " + ec.message()), line.method, line.target, false, false);
    close(); // the client went away between requests, or the connection broke
}

void HttpSession::answer(const HttpAnswer &a, std::string_view method, std::string_view target, bool keepAlive,
                         bool headOnly)
{
    m_log.add(m_peer, method, loggablePath(target), a.status, a.body, a.note);
    m_response = {};
    m_response.version(11);
    m_response.result(unsigned(a.status));
    if (!keepAlive)
        m_response.set(http::field::connection, "close");
    m_response.set(http::field::content_length, std::to_string(a.body.size()));
    m_response.set(http::field::content_type, ContentType);
    if (keepAlive)
        m_response.set(http::field::keep_alive, keepAliveText(m_limits));
    if (!headOnly)
        m_response.body() = a.body;
    m_stream.expires_after(m_limits.writeTimeout);
    http::async_write(m_stream, m_response,
                      [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                          self->onWritten(ec, keepAlive);
                      });
}

void HttpSession::onWritten(beast::error_code ec, bool keepAlive)
{
    if (ec)
        return close();
    if (keepAlive)
        return awaitRequest();
    if (!m_lingerAfterAnswer)
        return close();
    linger();
}

void HttpSession::linger()
{
    beast::error_code ignored;
    m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    m_stream.expires_after(m_limits.lingerTimeout);
    m_buffer.consume(m_buffer.size());
    m_stream.async_read_some(m_buffer.prepare(4096),
                             beast::bind_front_handler(&HttpSession::discard, shared_from_this()));
}

void HttpSession::discard(beast::error_code ec, std::size_t bytes)
{
    m_discarded += bytes;
    if (ec || m_discarded > m_limits.maxRequestBytes)
        return close();
    m_stream.async_read_some(m_buffer.prepare(4096),
                             beast::bind_front_handler(&HttpSession::discard, shared_from_this()));
}

void HttpSession::close()
{
    beast::error_code ignored;
    m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    m_stream.close();
}

} // namespace qus
