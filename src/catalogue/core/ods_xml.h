#pragma once
// A small XML scanner for the content of an OpenDocument spreadsheet, read a
// fragment at a time: the fragments are cut between rows, so their tags need not
// balance, and a tree parser would refuse them. Elements and attributes go by
// local name: writers choose their own prefixes.
#include <cstdint>
#include <string>
#include <string_view>

namespace wb::ods {

struct Token {
    enum Kind { End, Start, Close, Text } kind = End;
    std::string_view name;  // local name, for Start and Close
    std::string_view attrs; // the start tag after its name
    bool empty = false;     // <x/>
    std::string_view text;  // raw character data, entities not yet decoded
    bool cdata = false;     // text of a CDATA section: no entities in it
};

class Scanner
{
public:
    explicit Scanner(std::string_view xml) : m_xml(xml) {}
    // The next token; End at the end. Malformed markup ends the scan and sets damaged().
    Token next();
    bool damaged() const { return m_damaged; }

private:
    std::string_view m_xml;
    size_t m_pos = 0;
    bool m_damaged = false;
};

// Calls `f(local name, raw value)` for each attribute of a start tag's `attrs`, in
// order; stops at the first malformed one.
template <typename F>
void forEachAttribute(std::string_view attrs, F f)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t i = 0;
    const size_t n = attrs.size();
    while (i < n) {
        while (i < n && space(attrs[i]))
            ++i;
        const size_t nameStart = i;
        size_t colon = std::string_view::npos;
        while (i < n && attrs[i] != '=' && !space(attrs[i])) {
            if (attrs[i] == ':')
                colon = i;
            ++i;
        }
        const size_t localStart = colon == std::string_view::npos ? nameStart : colon + 1;
        const std::string_view name = attrs.substr(localStart, i - localStart);
        while (i < n && space(attrs[i]))
            ++i;
        if (i >= n || attrs[i] != '=')
            return;
        ++i;
        while (i < n && space(attrs[i]))
            ++i;
        if (i >= n || (attrs[i] != '"' && attrs[i] != '\''))
            return;
        const char q = attrs[i++];
        const size_t valueStart = i;
        const size_t close = attrs.find(q, i);
        if (close == std::string_view::npos)
            return;
        f(name, attrs.substr(valueStart, close - valueStart));
        i = close + 1;
    }
}

// The raw value of the attribute with this local name in a start tag's `attrs`;
// false when there is none.
bool attribute(std::string_view attrs, std::string_view local, std::string_view &value);
// Character data with its entities decoded, as UTF-8.
std::string decodedValue(std::string_view raw);

} // namespace wb::ods
