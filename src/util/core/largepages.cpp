#include "util/core/largepages.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace util {

namespace {

// Large pages for the heap, and the heap grown 32 MiB at a time so that a large
// page has room to be one.
constexpr const char *Tunables = "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432";

bool sanitized()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true; // their own allocator: the setting would do nothing
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

} // namespace

void preferLargePages(char **argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    if (sanitized() || !argv || !argv[0])
        return;
    if (const char *current = std::getenv("GLIBC_TUNABLES")) {
        if (std::strcmp(current, Tunables) == 0)
            unsetenv("GLIBC_TUNABLES"); // this is the restarted process
        return;
    }
    if (setenv("GLIBC_TUNABLES", Tunables, 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    unsetenv("GLIBC_TUNABLES"); // no restart: ordinary pages, nothing else changes
#else
    (void)argv;
#endif
}

} // namespace util
