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

// The raw value of the attribute with this local name in a start tag's `attrs`;
// false when there is none.
bool attribute(std::string_view attrs, std::string_view local, std::string_view &value);
// Character data with its entities decoded, as UTF-8.
std::string decodedValue(std::string_view raw);

} // namespace wb::ods
