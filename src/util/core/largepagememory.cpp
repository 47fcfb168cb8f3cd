#include "util/core/largepagememory.h"

#include "util/core/largepageblocks.h"

#include <algorithm>
#include <new>

namespace util {

namespace {

class LargePageMemory : public std::pmr::memory_resource
{
    // A block from the shared pages is 64 KiB aligned, one of its own 2 MiB aligned.
    static bool fits(size_t alignment) { return alignment <= largepageblocks::MinBytes; }
    // Whole 64 KiB units, as the shared pages hand them out: a whole number of the
    // system's pages too, whatever their size, for a block mapped on its own.
    static size_t rounded(size_t bytes)
    {
        constexpr size_t Unit = largepageblocks::MinBytes;
        return std::max(Unit, (bytes + Unit - 1) / Unit * Unit);
    }

    void *do_allocate(size_t bytes, size_t alignment) override
    {
        if (!largepageblocks::Enabled || !fits(alignment))
            return ::operator new(bytes, std::align_val_t(alignment));
        const size_t size = rounded(bytes);
        void *p = size < largepageblocks::PageBytes ? largepageblocks::take(size) : largepageblocks::map(size);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    void do_deallocate(void *p, size_t bytes, size_t alignment) override
    {
        if (!largepageblocks::Enabled || !fits(alignment)) {
            ::operator delete(p, std::align_val_t(alignment));
            return;
        }
        const size_t size = rounded(bytes);
        if (size < largepageblocks::PageBytes)
            largepageblocks::give(p, size);
        else
            largepageblocks::unmap(p, size);
    }
    bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override { return this == &other; }
};

} // namespace

std::pmr::memory_resource *largePageMemory()
{
    // Never destroyed: arenas of objects destroyed at exit give their blocks back after it.
    static auto *memory = new LargePageMemory;
    return memory;
}

} // namespace util
