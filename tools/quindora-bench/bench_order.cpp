// quindora-bench order [--rows N] [--runs K]: ordering the grid by a column against
// the refresh that rebuilds its rows, side by side in paired runs over one catalogue
// of N rows and 25 columns, as wide as the refresh's own benchmark. The order is
// applied after every rebuild, so what counts is how much it adds to one: each run
// times a refresh with no choice (the whole catalogue again), then ordering all those
// rows by a column of every kind (all distinct, thousands of values, a handful,
// mostly blank), ascending and descending, and the way back to the catalogue's order.
#include "benchcommand.h"
#include "benchstats.h"

#include "catalogue/core/filteredgrid.h"
#include "catalogue/core/gridorder.h"
#include "search/core/columnindex.h"
#include "search/core/filterengine.h"
#include "search/core/refresh.h"

#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct Column
{
    const char *title;
    const char *kind;
};
const Column Columns[] = {{"Codice", "tutti diversi"}, {"Potenza (W)", "migliaia di numeri"},
                          {"Colore", "pochi valori"}, {"Finitura", "quasi tutti vuoti"},
                          {"Marca", "decine di valori"}, {"Serie", "migliaia di testi"}};
constexpr int Kinds = int(std::size(Columns));
// The kinds again with other values, up to the width of the refresh's benchmark.
constexpr int Cols = 25;

ColumnStore makeCatalogue(int rows)
{
    std::mt19937 rng(20261217);
    auto pick = [&rng](int n) { return int(rng() % uint32_t(n)); };
    const QStringList colours = {"rosso", "Rosso", "blu", "verde", "nero", "bianco", "giallo", "-"};
    const auto value = [&](int kind) {
        switch (kind) {
        case 0: return QStringLiteral("A%1").arg(pick(100000000), 8, 10, QLatin1Char('0'));
        case 1: return QStringLiteral("%1,%2").arg(pick(3000)).arg(pick(10));
        case 2: return colours[pick(int(colours.size()))];
        case 3: return pick(20) ? QString() : QStringLiteral("fin %1").arg(pick(15));
        case 4: return QStringLiteral("Marca %1").arg(pick(50));
        default: return QStringLiteral("S%1").arg(pick(5000));
        }
    };
    ColumnStore g(Cols, rows + 1);
    for (int c = 0; c < Cols; ++c)
        g.setCell(c, 0, QString::fromLatin1(Columns[c % Kinds].title) + (c < Kinds ? QString() : QString::number(c)));
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < Cols; ++c)
            g.setCell(c, r, value(c % Kinds));
    return g;
}

search::RefreshInput noChoice()
{
    search::RefreshInput in;
    in.codice = {0, QString(), true};
    in.produttore = {0, QString(), true};
    for (int c = 0; c < Cols; ++c)
        in.params.push_back({c, false, QString(), 0, {}, {}});
    return in;
}

int run(const QStringList &args)
{
    const int rows = bench::intOption(args, "--rows", 200000);
    const int runs = bench::intOption(args, "--runs", 7);
    std::printf("catalogo: %d righe x %d colonne, locale %s\n", rows, Cols, qPrintable(QLocale().name()));
    const ColumnStore SGDB = makeCatalogue(rows);
    CatalogueIndex index;
    index.build(SGDB, CatalogueIndex::localeCollator());
    FilteredGrid SG;
    SG.attach(&SGDB);
    const search::RefreshInput in = noChoice();

    std::vector<std::vector<double>> ratios(size_t(Kinds) * 2 + 1);
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        search::RestoreGrid(SG);
        search::Aggiorna(SG, SGDB, index, in);
        const double refresh = t.nsecsElapsed() / 1e6;
        std::printf("giro %d: refresh %.1f ms;", i + 1, refresh);
        for (int c = 0; c < Kinds; ++c) {
            for (const bool down : {false, true}) {
                t.restart();
                grid::orderRows(SG.rows(), SGDB.column(c), index.column(c).rank, down);
                const double ms = t.nsecsElapsed() / 1e6;
                ratios[size_t(c) * 2 + (down ? 1 : 0)].push_back(ms / refresh);
                std::printf(" %s%s %.2f", Columns[c].title, down ? " giu" : "", ms);
            }
        }
        t.restart();
        grid::catalogueOrder(SG.rows());
        const double back = t.nsecsElapsed() / 1e6;
        ratios.back().push_back(back / refresh);
        std::printf("; ordine del catalogo %.2f ms\n", back);
    }
    for (int c = 0; c < Kinds; ++c)
        std::printf("%s (%s): ordine/refresh = %.3f, decrescente %.3f\n", Columns[c].title, Columns[c].kind,
                    bench::median(ratios[size_t(c) * 2]), bench::median(ratios[size_t(c) * 2 + 1]));
    std::printf("ordine del catalogo/refresh = %.3f\n", bench::median(ratios.back()));
    return 0;
}

const bool registered = bench::add("order", "order [--rows N] [--runs K]", run);

} // namespace
