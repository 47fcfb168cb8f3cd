#pragma once
// The file a workbook is read from. Only a regular file is ever read: a FIFO would
// block the program in open() until some other process wrote to it, and a device
// such as /dev/zero never ends. The file is opened without blocking and checked
// after opening, so that nothing put in its place between a check and the open can
// block either. Kept free of Qt: the .xls container (glib) uses it too.
#include <cstdint>
#include <cstdio>

namespace wb {

class WorkbookFile
{
public:
    enum class Status {
        Ok,
        Missing,    // nothing at that path
        NotRegular, // a folder, a FIFO, a device, a socket
        Unreadable, // there, but the system refuses to read it
    };

    WorkbookFile() = default;
    ~WorkbookFile();
    WorkbookFile(WorkbookFile &&other) noexcept;
    WorkbookFile &operator=(WorkbookFile &&other) noexcept;
    WorkbookFile(const WorkbookFile &) = delete;
    WorkbookFile &operator=(const WorkbookFile &) = delete;

    // `path` in the file system's encoding.
    Status open(const char *path);
    bool isOpen() const { return m_fd >= 0; }
    uint64_t size() const { return m_size; }
    // Reads up to `n` bytes at `offset` without moving the file position; the count read.
    size_t readAt(uint64_t offset, void *buffer, size_t n) const;
    // The same open file again, for a reader that outlives this one; not open when the
    // system has no descriptor left.
    WorkbookFile duplicate() const;
    // A stream of its own over the same file, for a library that reads through stdio;
    // the caller closes it. nullptr when the system has no descriptor left.
    FILE *stdioStream() const;

private:
    int m_fd = -1;
    uint64_t m_size = 0;
};

} // namespace wb
