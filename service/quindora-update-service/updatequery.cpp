/*
 * Parses the update service's query into its five required keys, checks each value's shape, and
 * turns the result and the service configuration into the short answer code. answerRequest splits
 * the target at the first "?", refuses an unknown path with 404, and passes the rest to parseQuery
 * and then to answerFor. parseQuery splits on "&", percent-decodes each value, checks it with
 * validValue and stores it in the slot with its key's index in Keys. The first faulty part stops
 * the parse and fills the reason.
 */
#include "updatequery.h"

#include <array>

namespace qus {
namespace {

constexpr std::size_t MaxCodeLength = 64;
constexpr std::size_t MaxAdapters = 64;
// The order here is the order of UpdateQuery's fields: parseQuery stores each value at its key's
// index and builds the result from indexes 0 to 4.
const std::array<std::string_view, 5> Keys{"psw", "codusr", "codpc", "tiposw", "build"};

bool unreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool allOf(std::string_view s, bool (*ok)(char))
{
    for (char c : s)
        if (!ok(c))
            return false;
    return true;
}

bool digit(char c) { return c >= '0' && c <= '9'; }
bool upperHex(char c) { return digit(c) || (c >= 'A' && c <= 'F'); }

// Lowercase hex is accepted here, so "%4a" decodes; codpc's own hex digits must still be uppercase
// (upperHex).
int hexValue(char c)
{
    if (digit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Percent-decoding; a broken escape makes the whole value malformed.
std::optional<std::string> decoded(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // An escape needs two characters after the '%': for "ab%4", of size 4, the '%' is at 2 and
        // 2 + 2 >= 4, so the value is malformed.
        if (i + 2 >= s.size())
            return std::nullopt;
        const int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // For example "%41" gives 4 * 16 + 1 = 65. A '+' is not an escape and is copied as it is.
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// "-" or "1_HEX12_2_HEX12...", numbered from 1 in order.
bool validCodpc(std::string_view s)
{
    if (s == "-")
        return true;
    // n is the number the next group must carry. "1_0011223344AA" passes; with a third group
    // numbered "3" instead of "2", the number check fails.
    std::size_t n = 0, pos = 0;
    while (pos < s.size()) {
        ++n;
        // A 65th group is refused before its number is even read.
        if (n > MaxAdapters)
            return false;
        const std::string number = std::to_string(n);
        if (s.substr(pos, number.size()) != number)
            return false;
        pos += number.size();
        if (pos >= s.size() || s[pos] != '_')
            return false;
        ++pos;
        if (s.size() - pos < 12 || !allOf(s.substr(pos, 12), upperHex))
            return false;
        pos += 12;
        if (pos == s.size())
            return true;
        // A '_' must lead to another numbered group: a trailing "_" is refused.
        if (s[pos] != '_' || pos + 1 == s.size())
            return false;
        ++pos;
    }
    // Every pass through the loop either returns or continues with text left, so only an empty
    // value gets here.
    return false;
}

bool validValue(std::string_view key, std::string_view v)
{
    if (key == "psw" || key == "codusr")
        return !v.empty() && v.size() <= MaxCodeLength && allOf(v, unreserved);
    if (key == "codpc")
        return validCodpc(v);
    if (key == "tiposw")
        return v.size() == 1 && v[0] >= 'A' && v[0] <= 'Z';
    // Only keys from Keys arrive, so what remains is "build": exactly six digits, e.g. "020417".
    return v.size() == 6 && allOf(v, digit); // build
}

} // namespace

std::optional<UpdateQuery> parseQuery(std::string_view raw, std::string &reason)
{
    std::array<std::optional<std::string>, Keys.size()> values;
    std::size_t start = 0;
    // `<=` so an empty part is still examined and refused: an empty query, or "a=b&" with its
    // trailing '&', gives "parte vuota".
    while (start <= raw.size()) {
        std::size_t end = raw.find('&', start);
        if (end == std::string_view::npos)
            end = raw.size();
        const std::string_view part = raw.substr(start, end - start);
        start = end + 1;
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            // "key=" has its '=' and goes on to validation with an empty value; only a part with
            // no '=' at all ends here.
            reason = part.empty() ? "parte vuota" : "chiave senza valore";
            return std::nullopt;
        }
        const std::string_view key = part.substr(0, eq);
        std::size_t k = 0;
        while (k < Keys.size() && Keys[k] != key)
            ++k;
        if (k == Keys.size()) {
            reason = "chiave sconosciuta";
            return std::nullopt;
        }
        // A repeat is caught before its value is decoded, so a malformed second value still
        // reports the repetition.
        if (values[k]) {
            reason = "chiave ripetuta: " + std::string(key);
            return std::nullopt;
        }
        const std::optional<std::string> value = decoded(part.substr(eq + 1));
        if (!value || !validValue(key, *value)) {
            // "valore vuoto" only when decoding succeeded and gave nothing; a broken escape or a
            // bad shape is "non valido".
            reason = (value && value->empty() ? "valore vuoto: " : "valore non valido: ") + std::string(key);
            return std::nullopt;
        }
        values[k] = *value;
    }
    for (std::size_t k = 0; k < Keys.size(); ++k)
        if (!values[k]) {
            reason = "chiave mancante: " + std::string(Keys[k]);
            return std::nullopt;
        }
    return UpdateQuery{*values[0], *values[1], *values[2], *values[3], *values[4]};
}

std::string answerFor(const ServiceConfig &config, const UpdateQuery &query)
{
    // Checked before the type lookup, so a disabled service answers "1" even for an unknown type.
    if (!config.available)
        return "1";
    const auto type = config.types.find(query.tiposw);
    if (type == config.types.end())
        return "2";
    if (!type->second.available)
        return "1";
    // Both are six digits, so the text order is the version order.
    if (query.build >= type->second.build)
        return "3";
    // For example, a configured version "2.5" gives "4[VER]2.5[ENDVER]".
    return "4[VER]" + type->second.version + "[ENDVER]";
}

Verdict answerRequest(const ServiceConfig &config, std::string_view target)
{
    // Without '?', q is npos: the whole target is the path and the query is empty, which
    // parseQuery refuses as an empty part.
    const std::size_t q = target.find('?');
    const std::string_view path = target.substr(0, q);
    if (path != config.path)
        return {"0", "percorso sconosciuto", 404};
    std::string reason;
    const std::optional<UpdateQuery> query
        = parseQuery(q == std::string_view::npos ? std::string_view() : target.substr(q + 1), reason);
    if (!query)
        return {"0", reason};
    // The note carries only tiposw and build, leaving psw, codusr and codpc out of the log.
    return {answerFor(config, *query), "tiposw=" + query->tiposw + " build=" + query->build};
}

} // namespace qus
