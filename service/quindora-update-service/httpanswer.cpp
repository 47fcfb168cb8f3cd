#include "httpanswer.h"

#include "updatequery.h"

#include <algorithm>
#include <array>

namespace qus {
namespace {

// Methods the protocol knows: refused as not allowed. Any other token is no method at all.
constexpr std::array<std::string_view, 10> KnownMethods{"GET",     "HEAD",  "POST",  "PUT", "DELETE",
                                                        "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"};

bool tokenChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? char(x - 'A' + 'a') : x) == y;
           });
}

} // namespace

bool endsChunked(std::string_view codings)
{
    // The last non-empty element of the list, without the blanks around it.
    std::string_view last;
    for (std::size_t start = 0; start <= codings.size();) {
        std::size_t end = codings.find(',', start);
        if (end == std::string_view::npos)
            end = codings.size();
        std::string_view item = codings.substr(start, end - start);
        const std::size_t a = item.find_first_not_of(" \t");
        if (a != std::string_view::npos)
            last = item.substr(a, item.find_last_not_of(" \t") - a + 1);
        start = end + 1;
    }
    return sameLetters(last, "chunked");
}

HttpAnswer refused(int status, std::string_view why)
{
    return {status, "0", "rifiutata dal protocollo (" + std::string(why) + ")"};
}

HttpAnswer answerHead(const ServiceConfig &config, const RequestHead &head)
{
    if (head.version != 10 && head.version != 11)
        return refused(400, "versione HTTP non gestita");
    if (std::find(KnownMethods.begin(), KnownMethods.end(), head.method) == KnownMethods.end())
        return refused(400, "metodo sconosciuto");
    // Without a final "chunked" nobody knows where the request ends: what follows it
    // would be read as a request of its own.
    if (head.transferCodings && !endsChunked(*head.transferCodings))
        return refused(400, "Transfer-Encoding senza chunked alla fine");
    if (head.target.size() > MaxTargetBytes)
        return refused(414, "URI troppo lungo");
    if (head.longestField > MaxFieldBytes)
        return refused(431, "intestazione troppo lunga");
    if (head.method != "GET" && head.method != "HEAD")
        return {405, "0", "metodo non ammesso"};
    // A fragment is the client's own business and never part of the query.
    const Verdict v = answerRequest(config, head.target.substr(0, head.target.find('#')));
    return {v.status, v.answer, v.note};
}

RawRequestLine rawRequestLine(std::string_view bytes)
{
    RawRequestLine line;
    const std::size_t end = bytes.find("\r\n");
    line.length = end == std::string_view::npos ? bytes.size() : end;
    const std::string_view text = bytes.substr(0, line.length);
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos || space == 0 || !std::all_of(text.begin(), text.begin() + space, tokenChar))
        return line;
    line.method = text.substr(0, space);
    const std::size_t targetEnd = text.find(' ', space + 1);
    if (targetEnd != std::string_view::npos)
        line.target = text.substr(space + 1, targetEnd - space - 1);
    return line;
}

} // namespace qus
