/*
 * Builds the printable table from SGConfronto, with the title column followed by one column for
 * each occupied slot.
 */
#include "comparison/core/comparisonprint.h"

#include <algorithm>

namespace confronto {

Printed printed(const ComparisonGrids &g)
{
    Printed out;
    for (int k = 1; k < ComparisonColumns; ++k)
        if (g.occupied(k))
            out.slots.push_back(k);
    // Five occupied slots, for example, give a landscape page.
    out.landscape = int(out.slots.size()) > PortraitSlots;
    const StringGrid &grid = g.SGConfronto;
    paper::Table &t = out.table;
    // Capped at the grid's rows, so a grid shorter than fixedRows repeats only the rows it has.
    t.repeatedRows = std::min(g.fixedRows, grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::vector<QString> row{grid.cellOr(0, r)};
        for (int k : out.slots)
            row.push_back(grid.cellOr(k, r));
        t.rows.push_back(std::move(row));
        // Fixed rows always print bold; rows beyond boldRows print plain.
        t.boldRows.push_back(r < g.fixedRows || (size_t(r) < g.boldRows.size() && g.boldRows[size_t(r)]));
    }
    return out;
}

} // namespace confronto
