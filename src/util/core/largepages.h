#pragma once
// Reading a catalogue fills a few hundred megabytes of fresh heap in a fraction of a
// second, and with ordinary 4 KiB pages most of that time is the kernel handing
// the pages out one fault at a time. glibc takes its heap in 2 MiB pages (where the
// kernel grants them on request, as it does by default) only when told so before
// the program starts, through GLIBC_TUNABLES: so the program starts itself again
// once with that setting. Call first thing in main(), before anything else runs.
//
// A GLIBC_TUNABLES the user set is left alone (no restart); ours is taken off the
// environment again after the restart, so programs we launch do not inherit it.
namespace util {

void preferLargePages(char **argv);

} // namespace util
