// quindora-bench lettura FILE [--rules FILE] [--runs N]: the real main window, offscreen,
// through whole "Lettura" presses (read, rules, grids, panel, index, first refresh), and
// in the same run `unzip -p` of the workbook's sheet and shared strings, the floor of
// any .xlsx reader. Each press is timed and followed by the process's resident memory
// at rest; the last two lines are the median press over unzip's median time, and the
// peak resident memory of this process over every press (VmHWM).
#include "benchcommand.h"
#include "benchstats.h"
#include "measuredrun.h"

#include "support/mainwindow.h"
#include "widgets/messageboxes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifndef QUINDORA_SOURCE_DIR
#define QUINDORA_SOURCE_DIR "."
#endif

namespace {

// A line of /proc/self/status in MB ("VmHWM", "VmRSS").
double statusMb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

int runLettura(const QStringList &args)
{
    QCommandLineParser cl;
    const QCommandLineOption rulesOpt("rules", "Regole.", "FILE");
    const QCommandLineOption runsOpt("runs", "Letture di fila.", "N", "1");
    cl.addOptions({rulesOpt, runsOpt});
    cl.addPositionalArgument("file", "Catalogo .xlsx.");
    if (!cl.parse(QStringList{"lettura"} + args) || cl.positionalArguments().size() != 1) {
        std::fprintf(stderr, "uso: quindora-bench lettura FILE [--rules FILE] [--runs N]\n");
        return 2;
    }
    const QString file = QFileInfo(cl.positionalArguments().first()).absoluteFilePath();
    const QString rules = cl.isSet(rulesOpt) ? QFileInfo(cl.value(rulesOpt)).absoluteFilePath() : QString();
    const int runs = std::max(1, cl.value(runsOpt).toInt());
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "Il file [%s] non esiste.\n", qPrintable(file));
        return 1;
    }

    // The yardstick first: it also brings the file into the disk cache.
    const QStringList parts = bench::yardstickParts(file);
    if (parts.isEmpty()) {
        std::fprintf(stderr, "unzip mancante, o nessun foglio in [%s]\n", qPrintable(file));
        return 1;
    }
    const bench::Measured unzip = bench::runMedian(QStringList{"unzip", "-p", file} + parts, 3, true);
    if (!unzip.ok) {
        std::fprintf(stderr, "unzip: %s\n", unzip.err.constData());
        return 1;
    }
    std::printf("unzip -p %s: %.3f s\n", qPrintable(parts.join(' ')), unzip.seconds);

    // A configuration folder of its own, a window as the user gets it, boxes answered.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    TfrmMain::SplashOnFirstShow = false;
    msg::setHook([](msg::Kind kind, const QString &text) {
        std::fprintf(stderr, "%s: %s\n", kind == msg::Kind::Error ? "errore" : "messaggio", qPrintable(text));
        return true;
    });
    std::vector<double> seconds;
    {
        TfrmMain w;
        w.show();
        QApplication::processEvents();
        std::printf("finestra pronta: residente %.0f MB\n", statusMb("VmRSS:"));
        for (int run = 0; run < runs; ++run) {
            testwin::configPanel(w).FilenameEdit1->setText(file);
            testwin::configPanel(w).FilenameEdit2->setText(rules);
            QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);
            QElapsedTimer t;
            t.start();
            ui::find<QToolButton>(w, "sbLoad")->click();
            const double s = double(t.nsecsElapsed()) / 1e9;
            if (loaded.count() != 1) {
                std::fprintf(stderr, "la Lettura non è terminata\n");
                return 1;
            }
            seconds.push_back(s);
            QApplication::processEvents();
            std::printf("Lettura %d: %.3f s, %d articoli; residente %.0f MB, picco %.0f MB\n", run + 1, s,
                        w.catalogue().SGDB.rowCount() - 1, statusMb("VmRSS:"), statusMb("VmHWM:"));
            std::fflush(stdout);
        }
    }
    msg::setHook({});
    std::printf("lettura/unzip = %.2f\n", bench::median(seconds) / unzip.seconds);
    std::printf("peak_mb = %.0f\n", statusMb("VmHWM:"));
    return 0;
}

const bool registered = bench::add(
    "lettura", "lettura FILE [--rules FILE] [--runs N]   (la finestra principale, \"Lettura\" intera, contro unzip -p)",
    runLettura, true);

} // namespace
