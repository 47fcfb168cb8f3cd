// quindora-bench read-grid FILE: reads a workbook into the program's grids exactly as
// "Lettura" does (the sheet reader, then PreparaGriglie) and prints
// "rows cols cells read_ms prepare_ms". `read` runs it as a child, like every peer.
#include "benchcommand.h"

#include "catalogue/core/catalogue.h"
#include "catalogue/core/preparagriglie.h"
#include "catalogue/core/readreporter.h"
#include "util/core/stringgrid.h"

#if __has_include("catalogue/core/leggitabellaxls.h")
#include "catalogue/core/leggitabellaxls.h"
#define QUINDORA_HAS_SHEET_READER 1
#else
#include "catalogue/core/workbook.h"
#endif

#include <QElapsedTimer>
#include <cstdio>

namespace {

bool readCatalogue(const QString &path, StringGrid &grid)
{
#ifdef QUINDORA_HAS_SHEET_READER
    SilentReporter rep;
    return LeggiTabellaXLS(path, QString(), grid, QStringLiteral("Lettura file"), false, rep);
#else
    // Until the sheet reader is in: the workbook walked into the grid, texts as stored.
    QString error;
    auto book = wb::openWorkbook(path, &error);
    wb::Sheet sheet;
    if (!book || !book->readSheet(book->activeSheet(), sheet, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    grid.setSize(sheet.colCount, int(sheet.rows.size()));
    int r = 0;
    for (const wb::SheetRow &row : sheet.rows) {
        for (const wb::SheetCell &c : row.cells) {
            if (c.cell.kind == wb::CellKind::Text)
                grid.setCell(int(c.col), r, sheet.texts[c.cell.text].text);
            else if (c.cell.kind == wb::CellKind::Number)
                grid.setCell(int(c.col), r, QString::number(c.cell.number, 'g', 15));
        }
        ++r;
    }
    return true;
#endif
}

long long filledCells(const StringGrid &g)
{
    long long n = 0;
    for (int c = 0; c < g.colCount(); ++c) {
        for (const QString &s : g.column(c))
            n += s.isEmpty() ? 0 : 1;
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
    StringGrid grid;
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
