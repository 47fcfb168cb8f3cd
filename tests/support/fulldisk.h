#pragma once
// Real write failures for tests that run as root, where permissions stop nothing.
// FileSizeLimit makes every write past a size fail with EFBIG, as a full disk makes
// it fail with ENOSPC; Scratch mounts a small tmpfs (when the process may mount),
// which can be filled to the last byte or made read-only.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace testdisk {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

class Scratch
{
public:
    // A 64 KiB tmpfs at dir (created when missing).
    explicit Scratch(const QString &dir) : m_dir(dir)
    {
        QDir().mkpath(dir);
        m_mounted = ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~Scratch()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

    // Writes one file until the file system has no room left.
    bool fill()
    {
        QFile f(m_dir + QStringLiteral("/filler"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (f.write(block) > 0) {
        }
        return f.size() > 0;
    }
    void makeRoom() { QFile::remove(m_dir + QStringLiteral("/filler")); }

    bool makeReadOnly()
    {
        return ::mount("tmpfs", QFile::encodeName(m_dir).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       "size=64k") == 0;
    }

    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

private:
    QString m_dir;
    bool m_mounted = false;
};

} // namespace testdisk
