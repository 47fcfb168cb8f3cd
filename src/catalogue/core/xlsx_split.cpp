#include "catalogue/core/xlsx_split.h"

#include <algorithm>
#include <cstring>

namespace wb::xlsx {

namespace {
bool isNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

// No real start tag is longer: a container's or an item's start tag past it is damage.
constexpr size_t MaxStartTag = 64 * 1024;
} // namespace

ItemSplitter::ItemSplitter(std::string container, std::string item, std::string subItem, size_t target,
                           size_t maxItem)
    : m_container(std::move(container)), m_item(std::move(item)), m_subItem(std::move(subItem)),
      m_target(target), m_maxItem(maxItem)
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

size_t ItemSplitter::startTagEnd(size_t from, size_t limit) const
{
    char quote = 0;
    const size_t last = std::min(m_buf.size(), from + limit);
    for (size_t i = from; i < last; ++i) {
        const char ch = m_buf[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>') {
            return i;
        }
    }
    return last < from + limit ? std::string::npos : last;
}

bool ItemSplitter::overLimit(size_t end)
{
    if (end - m_start <= m_target + m_maxItem)
        return false;
    m_tooLarge = true;
    m_state = State::After;
    return true;
}

void ItemSplitter::emit(size_t end, std::vector<Fragment> &fragments)
{
    if (overLimit(end))
        return;
    if (end > m_start) {
        Fragment f;
        f.continues = m_continues;
        if (m_continues) {
            f.xml.reserve(m_openTag.size() + end - m_start);
            f.xml += m_openTag;
        }
        f.xml.append(m_buf, m_start, end - m_start);
        fragments.push_back(std::move(f));
    }
    m_start = end;
    m_continues = false;
    m_noOpenItem = false;
}

void ItemSplitter::cutInside(size_t lt, std::vector<Fragment> &fragments)
{
    if (m_noOpenItem)
        return;
    // The item's start tag: the last one in this fragment, or the one the previous cut
    // left open when this fragment began inside it.
    std::string tag;
    for (size_t p = lt; p-- > m_start;) {
        if (m_buf[p] != '<')
            continue;
        const size_t e = nameEnd(p + 1);
        if (e == std::string::npos || !nameIs(p + 1, e, m_item))
            continue;
        const size_t close = startTagEnd(e, MaxStartTag);
        if (close == std::string::npos || close >= lt || m_buf[close - 1] == '/')
            break; // a tag that does not hold the sub-item: no cut
        tag.assign(m_buf, p, close + 1 - p);
        break;
    }
    if (tag.empty() && m_continues)
        tag = m_openTag;
    if (tag.empty()) {
        m_noOpenItem = true;
        return;
    }
    if (overLimit(lt))
        return;
    // The item's name as written (prefix included) closes the first piece.
    size_t nameLen = 1;
    while (nameLen < tag.size() && !isNameEnd(tag[nameLen]))
        ++nameLen;
    const std::string closing = "</" + tag.substr(1, nameLen - 1) + ">";
    Fragment f;
    f.continues = m_continues;
    if (m_continues)
        f.xml += m_openTag;
    f.xml.append(m_buf, m_start, lt - m_start);
    f.xml += closing;
    fragments.push_back(std::move(f));
    m_start = lt;
    m_openTag = std::move(tag);
    m_continues = true;
    m_noOpenItem = false;
}

ItemSplitter::Step ItemSplitter::step(size_t lt, std::vector<Fragment> &fragments)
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
    // What a comment holds means nothing to anyone: a long one is emptied as it is
    // passed, so that it costs no memory. Only when that moves no more bytes than it
    // drops, so that many comments cost no more than one.
    auto skipComment = [&] {
        constexpr size_t From = 4, Keep = 2, Worth = 64 * 1024;
        const size_t e = rest.find("-->", std::max(From, m_resume));
        const size_t bodyEnd = e != std::string_view::npos ? e : rest.size() > From + Keep ? rest.size() - Keep : From;
        const size_t body = bodyEnd - From;
        const size_t after = rest.size() - bodyEnd;
        if (body >= Worth && body >= after) {
            m_buf.erase(lt + From, body);
            if (e == std::string_view::npos) {
                m_resume = From;
                return Step::NeedMore;
            }
            m_resume = 0;
            m_pos = lt + From + 3;
            return Step::Next;
        }
        return skipTo("-->", From);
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
            return skipComment();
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
            const size_t i = startTagEnd(e, MaxStartTag);
            if (i == std::string::npos)
                return Step::NeedMore;
            if (i >= e + MaxStartTag) {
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
        else if (!m_subItem.empty() && nameIs(lt + 1, e, m_subItem))
            cutInside(lt, fragments);
    }
    m_pos = lt + 1;
    return Step::Next;
}

void ItemSplitter::feed(std::string_view block, std::vector<Fragment> &fragments)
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
    // What could not be cut may not grow without end: one cell, one string.
    if (m_state == State::Inside)
        overLimit(m_buf.size());
    else if (m_state == State::Before && m_buf.size() - m_pos > m_target + m_maxItem) {
        m_tooLarge = true;
        m_state = State::After;
    }
}

void ItemSplitter::finish(std::vector<Fragment> &fragments)
{
    if (m_state == State::Inside) {
        m_truncated = true;
        emit(m_buf.size(), fragments);
    }
    m_state = State::After;
}

} // namespace wb::xlsx
