#pragma once
// Runs a peer (or ourselves) as a child process and measures it from outside, the
// same way for every contender: wall time from start to exit, and the peak resident
// memory of the child and the children it waited for.
#include <QByteArray>
#include <QStringList>

namespace bench {

struct Measured {
    bool ok = false;         // started and exited with status 0
    double seconds = 0;
    long peakKB = 0;
    QByteArray out;          // standard output, unless it went to /dev/null
    QByteArray err;          // the first lines of standard error, for the report
};

// argv[0] is looked up on the PATH. discardOutput sends standard output to /dev/null
// (a decompressor's output is not ours to keep).
Measured runMeasured(const QStringList &argv, bool discardOutput = false);

// Wall time of one run of argv with its output and errors discarded, nothing else
// (no GNU time around it): for a yardstick measured beside an in-process reading.
// -1 when it did not start or failed.
double runTimed(const QStringList &argv);

// The median of `runs` measured runs after one unmeasured warm-up run (disk cache,
// LibreOffice's first-start profile); a warm-up longer than ten seconds is the only
// run. Memory: the largest peak seen.
Measured runMedian(const QStringList &argv, int runs, bool discardOutput = false);

// What `unzip -p` inflates as the yardstick of reading an .xlsx: the first sheet and
// the shared strings, the parts of the workbook that hold its cells.
QStringList yardstickParts(const QString &xlsx);

} // namespace bench
