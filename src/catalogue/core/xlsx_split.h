#pragma once
// Cuts an XML part, as it arrives, into fragments made of whole items (the rows
// of a worksheet, the strings of the shared-string table), so that each fragment
// can go to the XML parser on its own thread. It only finds where items start:
// comments, CDATA sections and processing instructions are stepped over so that
// nothing inside them is taken for markup. Parsing stays with the XML parser.
//
// An item too long for one fragment (a row of a million cells) is cut between its
// sub-items (the cells): the first piece is closed with the item's end tag and the
// next one opens with a copy of its start tag, marked as continuing it. What cannot
// be cut (one cell, one string) may grow to a limit; past it the part is refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wb::xlsx {

// The name after the namespace prefix, if any.
inline const char *localName(const char *name)
{
    const char *out = name;
    for (const char *p = name; *p; ++p)
        if (*p == ':')
            out = p + 1;
    return out;
}

struct Fragment {
    std::string xml;
    bool continues = false; // its first item is the rest of the previous fragment's last
    uint64_t through = 0;   // bytes of the part handed on when it was cut
};

class ItemSplitter
{
public:
    // `container` holds the items (sheetData, sst); fragments are cut before an item
    // once the fragment has grown to `target` bytes, or before a `subItem` (none when
    // empty) inside an item. A fragment that cannot be cut is refused once it holds
    // `maxItem` bytes past its target.
    ItemSplitter(std::string container, std::string item, std::string subItem, size_t target, size_t maxItem);

    void feed(std::string_view block, std::vector<Fragment> &fragments);
    // The stream has ended: hands out what is left.
    void finish(std::vector<Fragment> &fragments);
    // The container has been closed (or the part refused): the rest is not needed.
    bool done() const { return m_state == State::After; }
    // The stream ended inside the container, or the container's tag is malformed.
    bool truncated() const { return m_truncated; }
    // Something that cannot be cut grew past the limit.
    bool tooLarge() const { return m_tooLarge; }

private:
    enum class State { Before, Inside, After };
    enum class Step { Next, NeedMore };
    Step step(size_t lt, std::vector<Fragment> &fragments);
    // End of the tag name starting at `from`; npos when the buffer ends first.
    size_t nameEnd(size_t from) const;
    bool nameIs(size_t from, size_t end, const std::string &local) const;
    void emit(size_t end, std::vector<Fragment> &fragments);
    // True (and the part refused) when the fragment up to `end` holds more than a
    // fragment may: what lies past its target could not be cut.
    bool overLimit(size_t end);
    // Cuts the item that is open at `lt`, before the sub-item that starts there.
    void cutInside(size_t lt, std::vector<Fragment> &fragments);
    // The '>' that ends the start tag whose name ends at `from` (a '>' may stand in a
    // quoted attribute value); npos when the buffer ends first, `limit` when the tag
    // is longer than `limit` bytes.
    size_t startTagEnd(size_t from, size_t limit) const;

    std::string m_container, m_item, m_subItem;
    size_t m_target;
    size_t m_maxItem;
    std::string m_buf;
    std::string m_openTag;    // start tag of the item cut last, for the pieces after it
    bool m_continues = false; // the fragment being gathered continues a cut item
    bool m_noOpenItem = false; // no item start found in the fragment being gathered
    bool m_tooLarge = false;
    size_t m_pos = 0;        // where scanning resumes
    size_t m_start = 0;      // start of the fragment being gathered
    size_t m_resume = 0;     // where an unfinished search past the current '<' goes on
    State m_state = State::Before;
    bool m_truncated = false;
};

} // namespace wb::xlsx
