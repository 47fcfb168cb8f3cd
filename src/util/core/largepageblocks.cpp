#include "util/core/largepageblocks.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#define QUINDORA_MAPS_PAGES 1
#endif

namespace util::largepageblocks {

namespace {

constexpr size_t Unit = MinBytes;
constexpr size_t UnitsPerPage = PageBytes / Unit;
static_assert(UnitsPerPage == 32, "a page's units are the bits of one word");
// Empty pages kept for the next blocks: a buffer freed and taken again, over and
// over, does not map and fault a page every time.
constexpr size_t KeptEmpty = 2;

size_t unitsOf(size_t bytes)
{
    return (bytes + Unit - 1) / Unit;
}

struct Page {
    uintptr_t base = 0;
    uint32_t used = 0; // a bit for each unit in use
};

class Pages
{
public:
    void *take(size_t bytes)
    {
        const size_t units = unitsOf(bytes);
        const uint32_t run = units >= 32 ? ~uint32_t(0) : (uint32_t(1) << units) - 1;
        std::lock_guard lock(m_mutex);
        // The fullest pages first would pack tighter; the first that fits is close
        // enough for the few pages a catalogue uses and costs one pass.
        for (Page &page : m_pages)
            for (size_t at = 0; at + units <= UnitsPerPage; ++at)
                if (!(page.used & (run << at))) {
                    page.used |= run << at;
                    return reinterpret_cast<void *>(page.base + at * Unit);
                }
        const uintptr_t base = mapPage();
        if (!base)
            return nullptr;
        m_pages.push_back({base, run});
        return reinterpret_cast<void *>(base);
    }

    void give(void *block, size_t bytes)
    {
        const auto at = reinterpret_cast<uintptr_t>(block);
        const uintptr_t base = at & ~uintptr_t(PageBytes - 1);
        const size_t units = unitsOf(bytes);
        const uint32_t run = units >= 32 ? ~uint32_t(0) : (uint32_t(1) << units) - 1;
        std::lock_guard lock(m_mutex);
        const auto page = std::find_if(m_pages.begin(), m_pages.end(), [base](const Page &p) { return p.base == base; });
        if (page == m_pages.end())
            return;
        page->used &= ~(run << ((at - base) / Unit));
        if (page->used)
            return;
        const size_t empty = size_t(std::count_if(m_pages.begin(), m_pages.end(), [](const Page &p) { return !p.used; }));
        if (empty > KeptEmpty) {
            unmapPage(page->base);
            *page = m_pages.back();
            m_pages.pop_back();
        }
    }

    size_t count()
    {
        std::lock_guard lock(m_mutex);
        return m_pages.size();
    }

private:
    static uintptr_t mapPage() { return reinterpret_cast<uintptr_t>(map(PageBytes)); }
    static void unmapPage(uintptr_t base) { unmap(reinterpret_cast<void *>(base), PageBytes); }

    std::mutex m_mutex;
    std::vector<Page> m_pages;
};

// Never destroyed: blocks of objects destroyed at exit come back after it would be.
Pages &pages()
{
    static Pages *p = new Pages;
    return *p;
}

} // namespace

void *take(size_t bytes)
{
    return pages().take(bytes);
}

void give(void *block, size_t bytes)
{
    if (block)
        pages().give(block, bytes);
}

void *map(size_t bytes)
{
#ifdef QUINDORA_MAPS_PAGES
    void *raw = mmap(nullptr, bytes + PageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto at = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t base = (at + PageBytes - 1) & ~uintptr_t(PageBytes - 1);
    if (base > at)
        munmap(raw, base - at);
    if (const size_t tail = at + bytes + PageBytes - (base + bytes))
        munmap(reinterpret_cast<void *>(base + bytes), tail);
#ifdef MADV_HUGEPAGE
    // A hint: without transparent large pages nothing changes.
    madvise(reinterpret_cast<void *>(base), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void *>(base);
#else
    (void)bytes;
    return nullptr;
#endif
}

void unmap(void *block, size_t bytes)
{
#ifdef QUINDORA_MAPS_PAGES
    if (block)
        munmap(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

bool sameBlock(size_t from, size_t to)
{
    return unitsOf(from) == unitsOf(to);
}

size_t pagesMapped()
{
    return pages().count();
}

} // namespace util::largepageblocks
