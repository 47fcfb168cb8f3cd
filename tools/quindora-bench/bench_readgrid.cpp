// quindora-bench read-grid FILE: reads a workbook into the program's grids exactly as
// "Lettura" does (the sheet reader, then PreparaGriglie) and prints
// "rows cols cells read_ms prepare_ms". `read` runs it as a child, like every peer.
#include "benchcommand.h"

#include "catalogue/core/catalogue.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/preparagriglie.h"
#include "catalogue/core/readreporter.h"
#include "catalogue/core/columnstore.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

bool readCatalogue(const QString &path, ColumnStore &grid)
{
    SilentReporter rep;
    return LeggiTabellaXLS(path, QString(), grid, QStringLiteral("Lettura file"), false, rep);
}

long long filledCells(const ColumnStore &g)
{
    long long n = 0;
    for (int c = 0; c < g.colCount(); ++c) {
        for (const uint32_t id : g.column(c).ids())
            n += id == TextColumn::EmptyId ? 0 : 1;
    }
    return n;
}

int readGrid(const QStringList &args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "uso: quindora-bench read-grid FILE\n");
        return 2;
    }
    QElapsedTimer t;
    t.start();
    ColumnStore grid;
    if (!readCatalogue(args.first(), grid))
        return 1;
    const qint64 readMs = t.elapsed();
    t.restart();
    Catalogue cat;
    PreparaGriglie(cat, std::move(grid));
    const qint64 prepareMs = t.elapsed();
    std::printf("%d %d %lld %lld %lld\n", cat.SGDB.rowCount(), cat.SGDB.colCount(), filledCells(cat.SGDB),
                readMs, prepareMs);
    std::fflush(stdout);
    // The process ends here: freeing millions of cells one by one is no part of a read.
    std::_Exit(0);
}

const bool registered = bench::add("read-grid", "read-grid FILE   (legge come \"Lettura\"; usato da read)", readGrid);

} // namespace
