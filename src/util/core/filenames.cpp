/*
 * Converts file names between raw bytes and text so that bytes which are not valid UTF-8 survive.
 * fileNameFromBytes carries each such byte as a lone surrogate, and fileNameBytes turns those
 * back. The stat-based checks open a path by these bytes.
 */
#include "util/core/filenames.h"

#include "util/core/utf8sequence.h"

#include <QDir>
#include <QStringList>

#include <sys/stat.h>

namespace util {

namespace {

constexpr char16_t Carried = 0xDC00; // + the byte, from 0x80 on

} // namespace

QString fileNameFromBytes(const QByteArray &bytes)
{
    QString name;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const auto *run = p;
        while (p < end) {
            // Valid UTF-8 runs are taken whole. A byte for which utf8SequenceAt gives 0 or npos
            // stops the run and is carried on its own.
            const size_t n = *p < 0x80 ? 1 : utf8SequenceAt(p, end);
            if (n == 0 || n == std::string_view::npos)
                break;
            p += n;
        }
        name += QString::fromUtf8(reinterpret_cast<const char *>(run), p - run);
        if (p < end)
            name += QChar(char16_t(Carried + *p++));
    }
    return name;
}

QByteArray fileNameBytes(const QString &name)
{
    QByteArray bytes;
    qsizetype from = 0;
    const auto flush = [&](qsizetype to) { bytes += QStringView(name).mid(from, to - from).toUtf8(); };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        // A low surrogate after a high one is half of a real character, not a carried byte.
        const bool paired = i > 0 && name.at(i - 1).isHighSurrogate();
        if (u >= Carried + 0x80 && u <= Carried + 0xFF && !paired) {
            flush(i);
            bytes += char(u - Carried);
            from = i + 1;
        }
    }
    flush(name.size());
    return bytes;
}

QStringList argumentsAsFileNames(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << fileNameFromBytes(QByteArray(argv[i]));
    return args;
}

QString absoluteFileName(const QString &path)
{
    // An empty path stays empty instead of becoming the working directory.
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path.isEmpty() ? path : QDir::cleanPath(path);
    return QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + path);
}

bool isRegularFile(const QString &path)
{
    struct stat st;
    // stat follows links, so a link to a regular file also counts as one.
    return !path.isEmpty() && ::stat(fileNameBytes(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool fileExists(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(fileNameBytes(path).constData(), &st) == 0;
}

} // namespace util
