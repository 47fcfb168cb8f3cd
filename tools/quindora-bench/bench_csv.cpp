// quindora-bench csv FILE [--runs K]: a .csv or .txt read into the catalogue's column
// store in this process, exactly as "Lettura" reads it, side by side with
// `cat FILE > /dev/null`, the floor for anything that reads the file. The two alternate,
// round after round, so that both meet the same load on a busy machine; the medians
// count. The last line is `csv/cat = R`.
#include "benchcommand.h"
#include "benchstats.h"
#include "measuredrun.h"

#include "catalogue/core/columnstore.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/readreporter.h"

#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {

// Seconds to read `path` into a fresh store, or -1 when it cannot be read.
double readOnce(const QString &path, int &rows, int &cols)
{
    QElapsedTimer t;
    t.start();
    ColumnStore store;
    SilentReporter rep;
    if (!LeggiTabellaXLS(path, QString(), store, QStringLiteral("bench"), false, rep))
        return -1;
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    rows = store.rowCount();
    cols = store.colCount();
    return seconds;
}

int run(const QStringList &args)
{
    if (args.isEmpty() || args.first().startsWith("--")) {
        std::fprintf(stderr, "uso: quindora-bench csv FILE [--runs K]\n");
        return 2;
    }
    const QString file = args.first();
    const int runs = bench::intOption(args, "--runs", 9);
    int rows = 0, cols = 0;
    // One round unmeasured: the file into the page cache, the thread pool started.
    if (readOnce(file, rows, cols) < 0 || bench::runTimed({"cat", file}) < 0) {
        std::fprintf(stderr, "lettura non riuscita: %s\n", qPrintable(file));
        return 1;
    }
    std::vector<double> ours, cat, ratios;
    for (int i = 0; i < runs; ++i) {
        const double c = bench::runTimed({"cat", file});
        const double q = readOnce(file, rows, cols);
        if (c <= 0 || q < 0)
            return 1;
        cat.push_back(c);
        ours.push_back(q);
        ratios.push_back(q / c);
        std::printf("prova %d: csv %.1f ms, cat %.1f ms, csv/cat %.2f\n", i + 1, q * 1e3, c * 1e3, q / c);
    }
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%s: %d righe x %d colonne, %d prove\n", qPrintable(file), rows, cols, runs);
    std::printf("mediane: csv %.1f ms, cat %.1f ms; csv/cat per prova da %.2f a %.2f\n", bench::median(ours) * 1e3,
                bench::median(cat) * 1e3, *low, *high);
    std::printf("csv/cat = %.2f\n", bench::median(ours) / bench::median(cat));
    return 0;
}

const bool registered = bench::add("csv", "csv FILE [--runs K]   un .csv nel catalogo, accanto a cat", run);

} // namespace
