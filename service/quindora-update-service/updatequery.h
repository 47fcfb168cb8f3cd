#pragma once
// The update request as the service understands it, and its answer:
//   "0"  faulty request (a key missing, repeated, unknown, empty or malformed)
//   "1"  the service is set unavailable
//   "2"  no update exists for that program type
//   "3"  the build asked about is the newest
//   "4[VER]v[ENDVER]"  a newer version v exists
#include "serviceconfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace qus {

struct UpdateQuery
{
    std::string psw;
    std::string codusr;
    std::string codpc;
    std::string tiposw;
    std::string build;
};

// The raw query (the part after "?", still percent-encoded). On a faulty query
// returns nothing and says why in `reason`; the reason never quotes a value.
std::optional<UpdateQuery> parseQuery(std::string_view raw, std::string &reason);

std::string answerFor(const ServiceConfig &config, const UpdateQuery &query);

// The whole request: `target` as it came (path and query, undecoded).
struct Verdict
{
    std::string answer;
    std::string note; // for the log: never the password code
    int status = 200;
};
Verdict answerRequest(const ServiceConfig &config, std::string_view target);

} // namespace qus
