#include "catalogue/core/workbookfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace wb {

WorkbookFile::~WorkbookFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

WorkbookFile::WorkbookFile(WorkbookFile &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_size(other.m_size)
{
}

WorkbookFile &WorkbookFile::operator=(WorkbookFile &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
    }
    return *this;
}

WorkbookFile::Status WorkbookFile::open(const char *path)
{
    *this = WorkbookFile();
    // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for
    // a writer. Whatever was opened is then judged by what it is, not by its name.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP)
            return Status::Missing;
        return errno == EISDIR ? Status::NotRegular : Status::Unreadable;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status::NotRegular;
    }
    // Plain blocking reads from here on (a regular file never waits anyway).
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_fd = fd;
    m_size = uint64_t(st.st_size);
    return Status::Ok;
}

size_t WorkbookFile::readAt(uint64_t offset, void *buffer, size_t n) const
{
    size_t got = 0;
    while (m_fd >= 0 && got < n) {
        const ssize_t r = ::pread(m_fd, static_cast<char *>(buffer) + got, n - got, off_t(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += size_t(r);
    }
    return got;
}

WorkbookFile WorkbookFile::duplicate() const
{
    WorkbookFile copy;
    if (m_fd >= 0) {
        copy.m_fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        copy.m_size = copy.m_fd >= 0 ? m_size : 0;
    }
    return copy;
}

FILE *WorkbookFile::stdioStream() const
{
    if (m_fd < 0)
        return nullptr;
    // The same open file, not the path opened again (which could name something else
    // by now). The position is shared with the other streams over it: only one reads
    // at a time, and each seeks to where it reads.
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    FILE *f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    std::rewind(f);
    return f;
}

} // namespace wb
