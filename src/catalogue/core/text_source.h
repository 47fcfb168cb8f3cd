#pragma once
// Where a text catalogue's body is read from: its file, a part at a time into buffers
// that the reading fills again and again, or memory (a text converted on opening).
// Read from the file, a catalogue costs memory for the parts being read only, and the
// system copies its bytes from its cache into memory already in use rather than into
// fresh pages for every byte of the file.
#include "catalogue/core/workbookfile.h"
#include "util/core/podbuffer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wb::text {

class Source
{
public:
    // A body held in memory, which outlives the source.
    explicit Source(std::string_view memory) : m_memory(memory), m_size(memory.size()) {}
    // The `size` bytes of `file` from `start` on.
    Source(WorkbookFile &&file, uint64_t start, size_t size)
        : m_file(std::move(file)), m_start(start), m_size(size), m_inFile(true)
    {
    }

    size_t size() const { return m_size; }
    // Bytes [from, from + n) of the body, fewer past its end: a view into memory, or
    // into `buffer` after reading them there. False when the file gives fewer bytes than
    // it had when it was opened (it was cut meanwhile).
    bool read(size_t from, size_t n, util::PodBuffer<char> &buffer, std::string_view &out) const;

private:
    std::string_view m_memory;
    WorkbookFile m_file;
    uint64_t m_start = 0;
    size_t m_size = 0;
    bool m_inFile = false;
};

} // namespace wb::text
