/*
 * Splits XML into tokens with a cursor over a borrowed string_view. Scanner::next returns text
 * runs, CDATA text, start tags (with their raw attribute span and an empty flag) and end tags, and
 * skips comments, processing instructions and declarations. Malformed markup sets a sticky damaged
 * flag, after which next only returns End. attribute looks up one attribute in a start tag's span,
 * and decodedValue turns raw text or values into UTF-8, resolving the five named entities and
 * numeric references. Tokens point into the scanner's input, so that input must outlive them.
 */
#include "catalogue/core/ods_xml.h"

#include <charconv>
#include <cstring>

namespace wb::ods {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view localOf(std::string_view name)
{
    const size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void appendUtf8(std::string &out, uint32_t cp)
{
    // Zero, values past U+10FFFF and surrogate halves have no valid UTF-8 form, so they become
    // U+FFFD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    // One to four bytes by size: U+00E8, for example, takes the two-byte branch and gives 0xC3
    // 0xA8.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

Token Scanner::next()
{
    Token t;
    const size_t n = m_xml.size();
    // Once damaged, the scan stays at End, so a caller can check damaged() once, after its loop.
    if (m_damaged || m_pos >= n)
        return t;
    const char *x = m_xml.data();
    // Text runs to the next '<', or to the end of the input when a fragment ends inside text.
    if (x[m_pos] != '<') {
        const void *lt = std::memchr(x + m_pos, '<', n - m_pos);
        const size_t e = lt ? size_t(static_cast<const char *>(lt) - x) : n;
        t.kind = Token::Text;
        t.text = m_xml.substr(m_pos, e - m_pos);
        m_pos = e;
        return t;
    }
    const std::string_view rest = m_xml.substr(m_pos);
    // Moves m_pos past the first `close` found from `from` in rest; when there is none, the markup
    // is cut off and the scan is damaged.
    const auto skipPast = [&](std::string_view close, size_t from) {
        const size_t e = rest.find(close, from);
        if (e == std::string_view::npos) {
            m_damaged = true;
            return false;
        }
        m_pos += e + close.size();
        return true;
    };
    // A comment yields no token: the recursion returns whatever follows it.
    if (rest.starts_with("<!--"))
        return skipPast("-->", 4) ? next() : t;
    if (rest.starts_with("<![CDATA[")) {
        const size_t e = rest.find("]]>", 9);
        if (e == std::string_view::npos) {
            m_damaged = true;
            return t;
        }
        t.kind = Token::Text;
        t.cdata = true;
        t.text = rest.substr(9, e - 9);
        m_pos += e + 3;
        return t;
    }
    // Processing instructions and declarations also yield no token; they end at their first '>'.
    if (rest.starts_with("<?") || rest.starts_with("<!"))
        return skipPast(">", 2) ? next() : t;
    const bool closing = rest.size() > 1 && rest[1] == '/';
    size_t i = closing ? 2 : 1;
    const size_t nameStart = i;
    // A name ends at whitespace, '>', '/' or '<'; an empty name, as in "<>", or a '<' right after
    // the name is damage.
    while (i < rest.size() && !isSpace(rest[i]) && rest[i] != '>' && rest[i] != '/' && rest[i] != '<')
        ++i;
    if (i == nameStart || i >= rest.size() || rest[i] == '<') {
        m_damaged = true;
        return t;
    }
    t.name = localOf(rest.substr(nameStart, i - nameStart));
    const size_t attrsStart = i;
    char quote = 0;
    // Finds the tag's '>' while ignoring '>' and '<' inside quoted values, so a="a>b" does not end
    // the tag early.
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>' || c == '<') {
            break;
        }
    }
    // An end tag holds nothing but its name; no tag holds a '<' outside its values.
    const bool closeHoldsMore = closing
        && rest.substr(attrsStart, i - attrsStart).find_first_not_of(" \t\r\n") != std::string_view::npos;
    if (i >= rest.size() || rest[i] == '<' || closeHoldsMore) {
        m_damaged = true;
        return t;
    }
    t.kind = closing ? Token::Close : Token::Start;
    // In "<a b='1'/>" the character before '>' is '/', and attrs drops it: " b='1'/" becomes "
    // b='1'".
    t.empty = !closing && rest[i - 1] == '/';
    t.attrs = rest.substr(attrsStart, i - attrsStart - (t.empty ? 1 : 0));
    // rest starts at m_pos, so i + 1 steps just past the '>'.
    m_pos += i + 1;
    return t;
}

// Walks the attributes left to right and returns the first whose local name matches, raw and
// undecoded. A malformed attribute before the match ends the search with false.
bool attribute(std::string_view attrs, std::string_view local, std::string_view &value)
{
    size_t i = 0;
    const size_t n = attrs.size();
    while (i < n) {
        while (i < n && isSpace(attrs[i]))
            ++i;
        const size_t nameStart = i;
        while (i < n && attrs[i] != '=' && !isSpace(attrs[i]))
            ++i;
        const std::string_view name = localOf(attrs.substr(nameStart, i - nameStart));
        while (i < n && isSpace(attrs[i]))
            ++i;
        if (i >= n || attrs[i] != '=')
            return false;
        ++i;
        while (i < n && isSpace(attrs[i]))
            ++i;
        if (i >= n || (attrs[i] != '"' && attrs[i] != '\''))
            return false;
        const char q = attrs[i++];
        const size_t valueStart = i;
        while (i < n && attrs[i] != q)
            ++i;
        if (i >= n)
            return false;
        if (name == local) {
            value = attrs.substr(valueStart, i - valueStart);
            return true;
        }
        ++i;
    }
    return false;
}

std::string decodedValue(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    size_t i = 0;
    while (i < raw.size()) {
        // Text up to each '&' is copied unchanged; only the entity is then decoded.
        const size_t amp = raw.find('&', i);
        out.append(raw.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
        if (amp == std::string_view::npos)
            break;
        const size_t semi = raw.find(';', amp);
        // An entity is short: a stray '&' stays as it is.
        if (semi == std::string_view::npos || semi - amp > 12) {
            out += '&';
            i = amp + 1;
            continue;
        }
        // The entity's name between '&' and ';': "&#x41;" gives "#x41", read below as hexadecimal
        // 41, the letter 'A'.
        const std::string_view e = raw.substr(amp + 1, semi - amp - 1);
        if (e == "lt")
            out += '<';
        else if (e == "gt")
            out += '>';
        else if (e == "amp")
            out += '&';
        else if (e == "quot")
            out += '"';
        else if (e == "apos")
            out += '\'';
        else if (e.size() > 1 && e[0] == '#') {
            uint32_t cp = 0;
            const bool hex = e[1] == 'x' || e[1] == 'X';
            const char *b = e.data() + (hex ? 2 : 1), *end = e.data() + e.size();
            // Every digit must be consumed: "&#12a;", "&#x;" or a number too large for uint32_t
            // gives U+FFFD, and so does "&#0;" through appendUtf8.
            const auto r = std::from_chars(b, end, cp, hex ? 16 : 10);
            appendUtf8(out, r.ec == std::errc() && r.ptr == end ? cp : 0xFFFD);
        } else {
            // An unknown named entity such as "&nbsp;" is kept whole, with its '&' and ';'.
            out.append(raw.substr(amp, semi + 1 - amp));
        }
        i = semi + 1;
    }
    return out;
}

} // namespace wb::ods
