#include "measuredrun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace bench {

namespace {

// Starts argv (looked up on the PATH) with its standard output and error in the given
// files and waits for it: the wall time from start to exit, or -1 when it did not start.
double spawnAndWait(const std::vector<QByteArray> &argv, const QByteArray &outPath, const QByteArray &errPath,
                    int &status)
{
    std::vector<QByteArray> args = argv;
    std::vector<char *> cargs;
    for (QByteArray &a : args)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.constData(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.constData(), O_WRONLY | O_TRUNC, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, cargs[0], &fa, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0)
        return -1;
    status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

Measured runMeasured(const QStringList &argv, bool discardOutput)
{
    Measured m;
    QTemporaryFile outFile, errFile;
    if (!outFile.open() || !errFile.open())
        return m;
    // The child's peak memory is taken by GNU time: a child spawned from this process
    // would count this process's own pages, held until the exec, as its peak.
    QTemporaryFile timeFile;
    if (!timeFile.open())
        return m;
    std::vector<QByteArray> args{"/usr/bin/time", "-f", "%M", "-o", timeFile.fileName().toLocal8Bit()};
    for (const QString &a : argv)
        args.push_back(a.toLocal8Bit());
    const QByteArray outPath = discardOutput ? QByteArray("/dev/null") : outFile.fileName().toLocal8Bit();
    int status = 0;
    m.seconds = spawnAndWait(args, outPath, errFile.fileName().toLocal8Bit(), status);
    if (m.seconds < 0) {
        m.seconds = 0;
        m.err = "impossibile avviare " + args[5];
        return m;
    }
    m.peakKB = timeFile.readAll().trimmed().split('\n').last().toLong();
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!discardOutput)
        m.out = outFile.readAll();
    m.err = errFile.read(600);
    return m;
}

double runTimed(const QStringList &argv)
{
    std::vector<QByteArray> args;
    for (const QString &a : argv)
        args.push_back(a.toLocal8Bit());
    int status = 0;
    const double seconds = spawnAndWait(args, "/dev/null", "/dev/null", status);
    return seconds >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

Measured runMedian(const QStringList &argv, int runs, bool discardOutput)
{
    Measured warm = runMeasured(argv, discardOutput);
    // A reader that needs more than ten seconds is not helped by a warm cache, and
    // runs of minutes each would make the comparison a long wait: its one run counts.
    if (!warm.ok || warm.seconds > 10)
        return warm;
    std::vector<Measured> all;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        all.push_back(runMeasured(argv, discardOutput));
        if (!all.back().ok)
            return all.back();
    }
    std::sort(all.begin(), all.end(), [](const Measured &a, const Measured &b) { return a.seconds < b.seconds; });
    Measured m = all[all.size() / 2];
    for (const Measured &x : all)
        m.peakKB = std::max(m.peakKB, x.peakKB);
    return m;
}

QStringList yardstickParts(const QString &xlsx)
{
    QProcess p;
    p.start("unzip", {"-Z1", xlsx});
    p.waitForFinished(-1);
    QStringList parts;
    for (const QString &name : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (name == "xl/worksheets/sheet1.xml" || name == "xl/sharedStrings.xml")
            parts << name;
    }
    return parts;
}

} // namespace bench
