#pragma once
// Blocks of 64 KiB up to 2 MiB packed into large pages. Such a block on its own
// would take a 4 KiB page fault for every 4 KiB written, and on a virtual machine a
// fault can cost ten times what filling the page does; a large page is one fault for
// 2 MiB. A catalogue's columns are mostly blocks of this size (800 KB of ids for
// 200,000 rows), so they share large pages instead of each asking the system on its own.
// A page that empties goes back to the system, but for a couple kept for the next blocks.
#include <cstddef>

#if defined(__linux__)
#define QUINDORA_LARGE_PAGE_BLOCKS 1
#endif
#if defined(__SANITIZE_ADDRESS__)
#undef QUINDORA_LARGE_PAGE_BLOCKS
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#undef QUINDORA_LARGE_PAGE_BLOCKS
#endif
#endif

namespace util::largepageblocks {

// The smallest and (exclusive) largest block taken here.
constexpr size_t MinBytes = size_t(64) << 10;
constexpr size_t PageBytes = size_t(2) << 20;

// Whether blocks come from large pages in this build: not under AddressSanitizer,
// which then watches every block's bounds as it does for the heap's.
#ifdef QUINDORA_LARGE_PAGE_BLOCKS
constexpr bool Enabled = true;
#else
constexpr bool Enabled = false;
#endif

// A block of `bytes` (MinBytes <= bytes < PageBytes), its contents undefined;
// nullptr when the system has no memory left.
void *take(size_t bytes);
// Gives back a block that take() returned for the same `bytes`.
void give(void *block, size_t bytes);
// Whether a block taken for `from` bytes holds `to` bytes as it is.
bool sameBlock(size_t from, size_t to);

// A mapping of its own for `bytes` (whole 4 KiB pages, usually PageBytes or more),
// starting on a large page's boundary so that every whole large page of it can be
// one, and asking for large pages; nullptr when the system has no memory left (or
// maps none, off Unix).
void *map(size_t bytes);
void unmap(void *block, size_t bytes);

// Pages mapped now, for tests: those holding blocks and those kept empty.
size_t pagesMapped();

} // namespace util::largepageblocks
