#include "catalogue/core/xlsx_split.h"

#include <algorithm>
#include <cstring>

namespace wb::xlsx {

namespace {
bool isNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}
} // namespace

ItemSplitter::ItemSplitter(std::string container, std::string item, size_t target)
    : m_container(std::move(container)), m_item(std::move(item)), m_target(target)
{
}

size_t ItemSplitter::nameEnd(size_t from) const
{
    // Names longer than this are none of ours: the scan stops early, so a crafted
    // endless name costs no more than a short one.
    constexpr size_t MaxName = 256;
    const size_t last = std::min(m_buf.size(), from + MaxName);
    for (size_t i = from; i < last; ++i)
        if (isNameEnd(m_buf[i]))
            return i;
    return last < m_buf.size() ? last : std::string::npos;
}

bool ItemSplitter::nameIs(size_t from, size_t end, const std::string &local) const
{
    size_t b = from;
    for (size_t i = from; i < end; ++i)
        if (m_buf[i] == ':')
            b = i + 1;
    return end - b == local.size() && std::memcmp(m_buf.data() + b, local.data(), local.size()) == 0;
}

void ItemSplitter::emit(size_t end, std::vector<std::string> &fragments)
{
    if (end > m_start)
        fragments.emplace_back(m_buf, m_start, end - m_start);
    m_start = end;
}

ItemSplitter::Step ItemSplitter::step(size_t lt, std::vector<std::string> &fragments)
{
    const std::string_view rest(m_buf.data() + lt, m_buf.size() - lt);
    // A comment or CDATA section may span many blocks: the search goes on where
    // it stopped instead of starting over with every block.
    auto skipTo = [&](std::string_view close, size_t from) {
        const size_t e = rest.find(close, std::max(from, m_resume));
        if (e == std::string_view::npos) {
            m_resume = rest.size() >= close.size() ? rest.size() - close.size() + 1 : 0;
            return Step::NeedMore;
        }
        m_resume = 0;
        m_pos = lt + e + close.size();
        return Step::Next;
    };
    if (rest.size() < 2)
        return Step::NeedMore;
    const char c = rest[1];
    if (c == '?')
        return skipTo("?>", 2);
    if (c == '!') {
        if (rest.size() < 9)
            return rest.find('>') == std::string_view::npos ? Step::NeedMore : skipTo(">", 2);
        if (rest.starts_with("<!--"))
            return skipTo("-->", 4);
        if (rest.starts_with("<![CDATA["))
            return skipTo("]]>", 9);
        return skipTo(">", 2);
    }
    if (c == '/') {
        if (m_state == State::Inside) {
            const size_t e = nameEnd(lt + 2);
            if (e == std::string::npos)
                return Step::NeedMore;
            if (nameIs(lt + 2, e, m_container)) {
                emit(lt, fragments);
                m_state = State::After;
            }
        }
        m_pos = lt + 2;
        return Step::Next;
    }
    if (m_state == State::Before) {
        const size_t e = nameEnd(lt + 1);
        if (e == std::string::npos)
            return Step::NeedMore;
        if (nameIs(lt + 1, e, m_container)) {
            // The end of the start tag; a '>' may stand inside a quoted attribute value.
            constexpr size_t MaxStartTag = 64 * 1024;
            char quote = 0;
            size_t i = e;
            const size_t last = std::min(m_buf.size(), e + MaxStartTag);
            for (; i < last; ++i) {
                const char ch = m_buf[i];
                if (quote) {
                    if (ch == quote)
                        quote = 0;
                } else if (ch == '"' || ch == '\'') {
                    quote = ch;
                } else if (ch == '>') {
                    break;
                }
            }
            if (i >= m_buf.size())
                return Step::NeedMore;
            if (i >= last) { // no real start tag is that long
                m_truncated = true;
                m_state = State::After;
                return Step::Next;
            }
            m_state = m_buf[i - 1] == '/' ? State::After : State::Inside;
            m_pos = m_start = i + 1;
            return Step::Next;
        }
    } else if (m_state == State::Inside && lt - m_start >= m_target) {
        const size_t e = nameEnd(lt + 1);
        if (e == std::string::npos)
            return Step::NeedMore;
        if (nameIs(lt + 1, e, m_item))
            emit(lt, fragments);
    }
    m_pos = lt + 1;
    return Step::Next;
}

void ItemSplitter::feed(std::string_view block, std::vector<std::string> &fragments)
{
    if (m_state == State::After)
        return;
    // Drop what has been handed out, so the buffer holds about one fragment.
    const size_t keep = m_state == State::Inside ? m_start : m_pos;
    if (keep > 0) {
        m_buf.erase(0, keep);
        m_pos -= keep;
        m_start -= keep;
    }
    m_buf += block;
    while (m_state != State::After) {
        const void *p = std::memchr(m_buf.data() + m_pos, '<', m_buf.size() - m_pos);
        if (!p) {
            m_pos = m_buf.size();
            break;
        }
        const size_t lt = size_t(static_cast<const char *>(p) - m_buf.data());
        if (step(lt, fragments) == Step::NeedMore) {
            m_pos = lt;
            break;
        }
    }
}

void ItemSplitter::finish(std::vector<std::string> &fragments)
{
    if (m_state == State::Inside) {
        m_truncated = true;
        emit(m_buf.size(), fragments);
    }
    m_state = State::After;
}

} // namespace wb::xlsx
