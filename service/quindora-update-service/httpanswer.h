#pragma once
// What the service answers to a request once its head has been read, and the
// limits a head must keep. Every refusal is answered "0", like a faulty request,
// and closes the connection: what follows on it cannot be trusted to start a
// new request.
#include "serviceconfig.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qus {

constexpr std::size_t MaxTargetBytes = 8192;
constexpr std::size_t MaxFieldBytes = 8192;

struct RequestHead
{
    std::string_view method;
    std::string_view target; // as it came: path and query, undecoded
    unsigned version = 11;   // 10 for HTTP/1.0, 11 for HTTP/1.1
    std::size_t longestField = 0;
    // Every Transfer-Encoding field of the request, joined as one list; nothing when none came.
    std::optional<std::string_view> transferCodings;
};

struct HttpAnswer
{
    int status = 200;
    std::string body;
    std::string note; // for the log: never the password code
};

HttpAnswer answerHead(const ServiceConfig &config, const RequestHead &head);

// Whether a Transfer-Encoding list ends in "chunked", the only coding whose end a
// reader can find: after any other the message's length is unknown.
bool endsChunked(std::string_view codings);

// A request the protocol refuses; `why` says what was wrong with it.
HttpAnswer refused(int status, std::string_view why);

// The method and target of a request line, from the raw bytes of a request that
// could not be read whole; each empty unless complete (followed by a space).
struct RawRequestLine
{
    std::string_view method;
    std::string_view target;
    std::size_t length = 0; // up to the line end, or everything when there is none
};
RawRequestLine rawRequestLine(std::string_view bytes);

} // namespace qus
