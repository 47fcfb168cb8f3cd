#pragma once
// A growable array of plain values in one block. A large block is mapped straight
// from the system rather than taken from the heap: it grows by remapping its pages
// instead of copying them (so a column that doubles never holds its old and new copy
// at once), capacity not yet written costs no resident memory, and release() hands
// the pages back at once, whatever the heap did meanwhile. Blocks of the middle sizes
// share large pages (largepageblocks.h); small blocks come from malloc.
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "util/core/largepageblocks.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#define QUINDORA_PODBUFFER_MAPS 1
// ThreadSanitizer does not follow pages that mremap moves, and would take a later
// mapping at their old address for memory another thread wrote.
#if defined(__linux__) && !defined(__SANITIZE_THREAD__)
#define QUINDORA_PODBUFFER_REMAPS 1
#endif
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#undef QUINDORA_PODBUFFER_REMAPS
#endif
#endif
#endif

namespace util {

template <typename T>
class PodBuffer
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    PodBuffer() = default;
    PodBuffer(const PodBuffer &o) { append(o.data(), o.size()); }
    PodBuffer(PodBuffer &&o) noexcept
        : m_data(std::exchange(o.m_data, nullptr)), m_size(std::exchange(o.m_size, 0)),
          m_capacity(std::exchange(o.m_capacity, 0))
    {
    }
    PodBuffer &operator=(const PodBuffer &o)
    {
        if (this != &o) {
            m_size = 0;
            append(o.data(), o.size());
        }
        return *this;
    }
    PodBuffer &operator=(PodBuffer &&o) noexcept
    {
        if (this != &o) {
            freeBlock(m_data, m_capacity);
            m_data = std::exchange(o.m_data, nullptr);
            m_size = std::exchange(o.m_size, 0);
            m_capacity = std::exchange(o.m_capacity, 0);
        }
        return *this;
    }
    ~PodBuffer() { freeBlock(m_data, m_capacity); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    T *data() { return m_data; }
    const T *data() const { return m_data; }
    T &operator[](size_t i) { return m_data[i]; }
    const T &operator[](size_t i) const { return m_data[i]; }
    T *begin() { return m_data; }
    T *end() { return m_data + m_size; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_size; }
    T &back() { return m_data[m_size - 1]; }
    const T &back() const { return m_data[m_size - 1]; }

    void push_back(T v)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = v;
    }

    // `p` may point into this buffer.
    void append(const T *p, size_t n)
    {
        if (n == 0)
            return;
        if (n > m_capacity - m_size) {
            const bool inside = m_data && p >= m_data && p < m_data + m_size;
            const size_t at = inside ? size_t(p - m_data) : 0;
            grow(m_size + n);
            if (inside)
                p = m_data + at;
        }
        std::memcpy(m_data + m_size, p, n * sizeof(T));
        m_size += n;
    }

    // New elements take `fill`.
    void resize(size_t n, T fill = T{})
    {
        if (n > m_capacity)
            reallocate(n);
        std::fill(m_data + std::min(m_size, n), m_data + n, fill);
        m_size = n;
    }
    // New elements are left as they are, for a caller that writes them all at once.
    void resizeForOverwrite(size_t n)
    {
        if (n > m_capacity)
            reallocate(n);
        m_size = n;
    }
    void assign(size_t n, T fill)
    {
        m_size = 0;
        resize(n, fill);
    }
    void reserve(size_t n)
    {
        if (n > m_capacity)
            reallocate(n);
    }
    void clear() { m_size = 0; }
    void shrinkToFit()
    {
        if (m_size == 0)
            release();
        else if (m_capacity > m_size)
            reallocate(m_size);
    }
    void release()
    {
        freeBlock(m_data, m_capacity);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }
    size_t bytes() const { return m_capacity * sizeof(T); }

private:
    void grow(size_t need) { reallocate(std::max({need, m_capacity * 2, size_t(16)})); }
    void reallocate(size_t n)
    {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T) - pageSize())
            throw std::bad_alloc();
        m_data = static_cast<T *>(resizeBlock(m_data, m_size, m_capacity, n));
        m_capacity = n;
    }

#ifdef QUINDORA_PODBUFFER_MAPS
    // Where a block lives, by its size: the heap for small ones, shared large pages
    // for the middle sizes, a mapping of its own from a large page's size on.
    enum class Tier { Heap, Shared, Mapped };
    // Blocks from this size on are mapped on their own, on large pages where the
    // system gives them: one fault then maps 2 MiB where 4 KiB pages take 512, and on
    // a virtual machine a fault can cost more than filling the page.
    static constexpr size_t MappedBytes = largepageblocks::PageBytes;
    static size_t pageSize()
    {
        static const size_t page = size_t(sysconf(_SC_PAGESIZE));
        return page;
    }
    static Tier tierOf(size_t capacity)
    {
        const size_t bytes = capacity * sizeof(T);
        if (bytes >= MappedBytes)
            return Tier::Mapped;
        if (largepageblocks::Enabled && bytes >= largepageblocks::MinBytes)
            return Tier::Shared;
        return Tier::Heap;
    }
    static size_t mappedBytes(size_t capacity)
    {
        return (capacity * sizeof(T) + pageSize() - 1) / pageSize() * pageSize();
    }
    static void *newBlock(size_t capacity)
    {
        void *q = nullptr;
        switch (tierOf(capacity)) {
        case Tier::Heap:
            q = std::malloc(capacity * sizeof(T));
            break;
        case Tier::Shared:
            q = largepageblocks::take(capacity * sizeof(T));
            break;
        case Tier::Mapped:
            q = largepageblocks::map(mappedBytes(capacity));
            break;
        }
        if (!q)
            throw std::bad_alloc();
        return q;
    }
    static void freeBlock(T *p, size_t capacity)
    {
        if (!p)
            return;
        switch (tierOf(capacity)) {
        case Tier::Heap:
            std::free(p);
            break;
        case Tier::Shared:
            largepageblocks::give(p, capacity * sizeof(T));
            break;
        case Tier::Mapped:
            largepageblocks::unmap(p, mappedBytes(capacity));
            break;
        }
    }
    // A block of `to` elements holding the first `used` of `p` (which holds `from`).
    static void *resizeBlock(T *p, size_t used, size_t from, size_t to)
    {
        const Tier was = tierOf(from), will = tierOf(to);
        if (p && was == will) {
            if (will == Tier::Heap) {
                void *q = std::realloc(p, to * sizeof(T));
                if (!q)
                    throw std::bad_alloc();
                return q;
            }
            if (will == Tier::Shared && largepageblocks::sameBlock(from * sizeof(T), to * sizeof(T)))
                return p;
            if (will == Tier::Mapped && mappedBytes(from) == mappedBytes(to))
                return p;
#ifdef QUINDORA_PODBUFFER_REMAPS
            if (will == Tier::Mapped) {
                // Grown or shrunk by moving its pages rather than copying them.
                void *q = mremap(p, mappedBytes(from), mappedBytes(to), MREMAP_MAYMOVE);
                if (q == MAP_FAILED)
                    throw std::bad_alloc();
                return q;
            }
#endif
        }
        void *q = newBlock(to);
        if (p)
            std::memcpy(q, p, std::min(used, to) * sizeof(T));
        freeBlock(p, from);
        return q;
    }
#else
    static size_t pageSize() { return 0; }
    static void freeBlock(T *p, size_t) { std::free(p); }
    static void *resizeBlock(T *p, size_t, size_t, size_t to)
    {
        void *q = std::realloc(p, to * sizeof(T));
        if (!q)
            throw std::bad_alloc();
        return q;
    }
#endif

    T *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace util
