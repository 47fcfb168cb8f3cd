#pragma once
// UTF-16 text catalogues (Excel's "Unicode text", and the same saved by programs that
// write no byte order mark). Records are cut on UTF-8 bytes, so such a text is turned
// into UTF-8 once, a part of the file at a time: the file is never held whole beside
// its conversion.
#include "catalogue/core/workbookfile.h"
#include "util/core/podbuffer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wb::text {

enum class Utf16 { No, LittleEndian, BigEndian };

// Whether a text that begins with `head` and has no byte order mark is UTF-16, told
// by its NUL bytes: the high byte of every ASCII character, all on one side of the
// pairs. No UTF-8 or Windows-1252 text holds a NUL.
Utf16 utf16From(std::string_view head);

// The `size` bytes of `file` from `start` on, UTF-16 in the order `order` says, as
// UTF-8 in `out`. A lone surrogate becomes U+FFFD, an odd last byte is dropped. False
// when the file gives fewer bytes than it had.
bool utf16ToUtf8(const WorkbookFile &file, uint64_t start, size_t size, Utf16 order, util::PodBuffer<char> &out);

} // namespace wb::text
