#pragma once
// Memory for arenas (std::pmr) that hold a lot of short-lived data written once,
// such as the pieces of a text catalogue being read: their blocks come from large
// pages (largepageblocks.h), so the first writes to them cost a fault for every
// 2 MiB rather than for every 4 KiB, and go back to the system when the arena goes.
#include <memory_resource>

namespace util {

// The process's one such resource. Blocks under 64 KiB are taken as 64 KiB: it is
// meant as an arena's upstream, which asks for large blocks.
std::pmr::memory_resource *largePageMemory();

} // namespace util
