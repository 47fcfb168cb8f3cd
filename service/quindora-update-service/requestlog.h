#pragma once
// One line per request on standard output: time (UTC), peer, method, path,
// HTTP status, answer and a note. The query is never written: it holds the
// installation's password code. Whatever came from the client is cut short and
// written with its control and non-ASCII bytes escaped, so a request cannot
// forge or flood log lines.
#include <string>
#include <string_view>

namespace qus {

std::string printable(std::string_view raw, std::size_t maxBytes);
void logRequest(const std::string &peer, const std::string &method, const std::string &path, int status,
                const std::string &answer, const std::string &note);

} // namespace qus
