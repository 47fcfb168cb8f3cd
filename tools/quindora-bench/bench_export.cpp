// quindora-bench export [--rows N] [--runs K]: the matches written to a file, side by
// side in one run. Every article of the large sample catalogue (N rows, 25 columns,
// read as "Lettura" reads it) is exported to .xlsx and to .csv; the .xlsx against
// LibreOffice writing the same rows as an .xlsx from that .csv (its converter, start
// included), the .csv against `cat` of it to /dev/null. Medians of K runs after a
// warm-up; ours timed in this process, the peers as processes.
#include "benchcommand.h"
#include "benchstats.h"
#include "measuredrun.h"

#include "catalogue/core/leggitabellaxls.h"
#include "search/core/matchexport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <numeric>

namespace {

// Median seconds of `runs` timed exports after an untimed one; false when one fails.
bool timeExport(const search::ExportColumns &table, const search::ExportTarget &target, int runs, double &seconds)
{
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer t;
        t.start();
        const search::ExportOutcome out = search::exportMatches(table, target);
        if (!out.ok) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(target.path), qPrintable(out.error));
            return false;
        }
        if (i > 0)
            times.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    seconds = bench::median(times);
    return true;
}

int run(const QStringList &args)
{
    const int rows = bench::intOption(args, "--rows", 200000);
    const int runs = bench::intOption(args, "--runs", 3);
    QTemporaryDir work;
    const QString sample = work.filePath(QStringLiteral("campione.xlsx"));
    const QString maker = QCoreApplication::applicationDirPath() + QStringLiteral("/quindora-make-sample");
    if (QProcess::execute(maker, {QStringLiteral("--rows"), QString::number(rows), QStringLiteral("--out"), sample}) != 0)
        return 1;
    SilentReporter rep;
    ColumnStore SGDB;
    if (!LeggiTabellaXLS(sample, QString(), SGDB, QStringLiteral("Catalogo"), false, rep))
        return 1;
    FilteredGrid SG;
    SG.attach(&SGDB);
    std::vector<int> columns(size_t(SG.colCount()));
    std::iota(columns.begin(), columns.end(), 0);
    const search::ExportColumns table{SG, columns};
    std::printf("catalogo: %d articoli x %d colonne, locale %s\n", SG.rowCount() - 1, SG.colCount(),
                qPrintable(QLocale().name()));

    const QString xlsx = work.filePath(QStringLiteral("articoli.xlsx"));
    const QString csv = work.filePath(QStringLiteral("articoli.csv"));
    double xlsxSeconds = 0, csvSeconds = 0;
    if (!timeExport(table, {xlsx, search::ExportFormat::Xlsx}, runs, xlsxSeconds)
        || !timeExport(table, {csv, search::ExportFormat::Csv}, runs, csvSeconds))
        return 1;
    std::printf("Quindora .xlsx: %.2f s (%lld byte); .csv: %.2f s (%lld byte)\n", xlsxSeconds,
                QFileInfo(xlsx).size(), csvSeconds, QFileInfo(csv).size());

    const bench::Measured cat = bench::runMedian({QStringLiteral("cat"), csv}, runs, true);
    if (cat.ok)
        std::printf("cat .csv: %.3f s; Quindora .csv / cat = %.1f\n", cat.seconds, csvSeconds / cat.seconds);
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        std::printf("LibreOffice: soffice mancante\n");
        return 0;
    }
    const char sep = search::csvSeparator();
    const bench::Measured lo = bench::runMedian(
        {QStringLiteral("soffice"), QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("lo-profile")),
         QStringLiteral("--infilter=CSV:%1,34,76,1").arg(int(sep)), QStringLiteral("--convert-to"),
         QStringLiteral("xlsx"), QStringLiteral("--outdir"), work.filePath(QStringLiteral("lo-out")), csv},
        runs);
    if (lo.ok)
        std::printf("LibreOffice .csv -> .xlsx: %.2f s; Quindora .xlsx / LibreOffice = %.2f\n", lo.seconds,
                    xlsxSeconds / lo.seconds);
    return 0;
}

const bool registered = bench::add("export", "export [--rows N] [--runs K]", run);

} // namespace
