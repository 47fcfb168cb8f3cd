// quindora-bench xls FILE: the .xls reader alone (typed cells of every worksheet) and the
// whole read into the grid (LeggiTabellaXLS), side by side with FreeXL
// (tools/bench-peers/freexl_read, when built), which hands out typed cells too.
#include "benchcommand.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/readreporter.h"
#include "catalogue/core/workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace {

// Typed cells only (the reader), or the whole way into the grid as "Lettura" does it.
double readOnce(const QString &path, long &cells, bool toGrid)
{
    QElapsedTimer t;
    t.start();
    cells = 0;
    if (toGrid) {
        ColumnStore grid;
        SilentReporter rep;
        if (!LeggiTabellaXLS(path, QString(), grid, QStringLiteral("bench"), false, rep))
            return -1;
        cells = long(grid.rowCount()) * grid.colCount();
        return double(t.nsecsElapsed()) / 1e9;
    }
    wb::ReadError error;
    auto book = wb::openWorkbook(path, &error);
    if (!book) {
        std::fprintf(stderr, "%s\n", qPrintable(wb::reasonText(error)));
        return -1;
    }
    for (int i = 0; i < book->sheetNames().size(); ++i) {
        wb::Sheet sheet;
        if (book->readSheet(i, sheet, &error))
            for (const wb::SheetRow &row : sheet.rows)
                cells += long(row.cells.size());
    }
    return double(t.nsecsElapsed()) / 1e9;
}

// Each reading runs in a fresh process, as FreeXL's does, so that neither side gains
// from memory the other round left warm; each process reports its own time.
double child(const QString &exe, const QStringList &args)
{
    if (!QFileInfo::exists(exe))
        return -1;
    QProcess p;
    p.start(exe, args);
    p.waitForFinished(-1);
    // "<cells> celle <seconds> s ..."
    const QStringList words = QString::fromLocal8Bit(p.readAllStandardOutput()).split(' ');
    return p.exitCode() == 0 && words.size() > 2 ? words[2].toDouble() : -1;
}

int once(const QStringList &args)
{
    if (args.size() != 2)
        return 2;
    long cells = 0;
    const double t = readOnce(args[0], cells, args[1] == "griglia");
    if (t < 0)
        return 1;
    std::printf("%ld celle %.4f s\n", cells, t);
    return 0;
}

int run(const QStringList &args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "uso: quindora-bench xls FILE\n");
        return 2;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString peer = QCoreApplication::applicationDirPath() + "/freexl_read";
    const int rounds = 5;
    double typed = 1e9, grid = 1e9, freexl = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const double a = child(self, {"xls-once", args[0], "tipizzate"});
        const double b = child(self, {"xls-once", args[0], "griglia"});
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "lettura non riuscita: %s\n", qPrintable(args[0]));
            return 1;
        }
        typed = std::min(typed, a);
        grid = std::min(grid, b);
        const double c = child(peer, {args[0]});
        if (c >= 0)
            freexl = std::min(freexl, c);
    }
    std::printf("%s, migliore di %d prove, ciascuna in un processo nuovo\n", qPrintable(args[0]), rounds);
    std::printf("Quindora, celle tipizzate:            %.3f s\n", typed);
    std::printf("Quindora, LeggiTabellaXLS (griglia):  %.3f s\n", grid);
    if (freexl < 1e9)
        std::printf("FreeXL:                               %.3f s\n"
                    "rapporto Quindora/FreeXL: tipizzate %.2f, con la griglia %.2f\n",
                    freexl, typed / freexl, grid / freexl);
    else
        std::printf("FreeXL non disponibile (libfreexl-dev, tools/bench-peers)\n");
    return 0;
}

const bool registeredOnce = bench::add("xls-once", "xls-once FILE tipizzate|griglia   una lettura (uso interno)", once);
const bool registered = bench::add("xls", "xls FILE   lettura di un .xls accanto a FreeXL", run);

} // namespace
