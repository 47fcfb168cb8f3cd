#pragma once
// Cuts an XML part, as it arrives, into fragments made of whole items (the rows
// of a worksheet, the strings of the shared-string table), so that each fragment
// can go to the XML parser on its own thread. It only finds where items start:
// comments, CDATA sections and processing instructions are stepped over so that
// nothing inside them is taken for markup. Parsing stays with the XML parser.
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

class ItemSplitter
{
public:
    // `container` holds the items (sheetData, sst); fragments are cut before an item
    // once the fragment has grown to `target` bytes.
    ItemSplitter(std::string container, std::string item, size_t target);

    void feed(std::string_view block, std::vector<std::string> &fragments);
    // The stream has ended: hands out what is left.
    void finish(std::vector<std::string> &fragments);
    // The container has been closed: the rest of the part is not needed.
    bool done() const { return m_state == State::After; }
    // The stream ended inside the container, or the container's tag is malformed.
    bool truncated() const { return m_truncated; }

private:
    enum class State { Before, Inside, After };
    enum class Step { Next, NeedMore };
    Step step(size_t lt, std::vector<std::string> &fragments);
    // End of the tag name starting at `from`; npos when the buffer ends first.
    size_t nameEnd(size_t from) const;
    bool nameIs(size_t from, size_t end, const std::string &local) const;
    void emit(size_t end, std::vector<std::string> &fragments);

    std::string m_container, m_item;
    size_t m_target;
    std::string m_buf;
    size_t m_pos = 0;        // where scanning resumes
    size_t m_start = 0;      // start of the fragment being gathered
    size_t m_resume = 0;     // where an unfinished search past the current '<' goes on
    State m_state = State::Before;
    bool m_truncated = false;
};

} // namespace wb::xlsx
