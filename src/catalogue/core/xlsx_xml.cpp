/*
 * Finds elements and attributes by local name, so that any namespace prefix is ignored, and
 * decodes the `_xHHHH_` escapes of cell text. richText walks the children of a string element:
 * plain <t> text is appended as it is, and each <r> run appends its own <t> and records where it
 * starts and its bold, italic and underline flags. All text passes through elementText and then
 * decodedText.
 */
#include "catalogue/core/xlsx_xml.h"

#include "catalogue/core/xlsx_split.h"

#include <cstring>

namespace wb::xlsx {

bool isNamed(const pugi::xml_node &n, const char *local)
{
    return std::strcmp(localName(n.name()), local) == 0;
}

// Returns the first element child whose local name matches, or a null node that tests false, so
// calls such as child(child(c, "rPr"), "b") can be chained.
pugi::xml_node child(const pugi::xml_node &n, const char *local)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && isNamed(c, local))
            return c;
    return {};
}

// x:val and val both match, and the first one wins.
const char *attr(const pugi::xml_node &n, const char *local)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (std::strcmp(localName(a.name()), local) == 0)
            return a.value();
    return "";
}

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

QString decodedText(const char *utf8)
{
    // Without "_x" there is nothing to decode, so the text is converted in one call.
    if (!std::strstr(utf8, "_x"))
        return QString::fromUtf8(utf8);
    // _xHHHH_ stands for the UTF-16 unit HHHH; _x005F_ is the underscore that
    // lets a literal "_x0041_" be written.
    const QString s = QString::fromUtf8(utf8);
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // For example, "_x0041_" starting at i has 'x' at i+1 and '_' at i+6, and its digits give
        // code 0x41, 'A'. Adding 6 here and 1 in the loop then skips the closing underscore.
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            int code = 0;
            bool ok = true;
            for (int k = 2; k < 6 && ok; ++k) {
                const char16_t ch = s[i + k].unicode();
                // A UTF-16 unit of 128 or above cannot be a hex digit. A bad digit leaves ok
                // false, and the underscore is copied as it is.
                const int d = ch < 128 ? hexDigit(char(ch)) : -1;
                ok = d >= 0;
                code = code * 16 + d;
            }
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

QString elementText(const pugi::xml_node &n)
{
    return decodedText(n.child_value());
}

namespace {
// <b/>, <b val="1"/>, <b val="true"/> are on; <b val="0"/>, <b val="false"/> off.
bool flagOn(const pugi::xml_node &n)
{
    if (!n)
        return false;
    const char *v = attr(n, "val");
    // A missing val reads as "" from attr, so a bare <b/> counts as on.
    return !(std::strcmp(v, "0") == 0 || std::strcmp(v, "false") == 0);
}

bool underlined(const pugi::xml_node &n)
{
    if (!n)
        return false;
    const char *v = attr(n, "val");
    // val="none" is off. Other styles such as "single" are on, since they are neither "0" nor
    // "false".
    return std::strcmp(v, "none") != 0 && flagOn(n);
}
} // namespace

RichText richText(const pugi::xml_node &n)
{
    RichText out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const char *name = localName(c.name());
        if (std::strcmp(name, "t") == 0) {
            out.text += elementText(c);
        } else if (std::strcmp(name, "r") == 0) {
            const QString piece = elementText(child(c, "t"));
            if (piece.isEmpty())
                continue; // a run over no characters changes nothing
            Run run;
            // The start is the length of the text before this piece is appended, in UTF-16 units.
            // After "ab", a run starts at 2.
            run.start = uint32_t(out.text.size());
            if (const pugi::xml_node pr = child(c, "rPr")) {
                run.bold = flagOn(child(pr, "b"));
                run.italic = flagOn(child(pr, "i"));
                run.underline = underlined(child(pr, "u"));
            }
            out.runs.push_back(run);
            out.text += piece;
        }
        // rPh and phoneticPr hold reading aids for East Asian text, not cell text.
    }
    return out;
}

} // namespace wb::xlsx
