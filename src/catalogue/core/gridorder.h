#pragma once
// The order of the catalogue grid's rows. A click on a column title steps through
// that column ascending, descending and back to the catalogue's order; rows are then
// put in the order of their cells' ranks (the search index's place of each value),
// cells without a value (blank, "-", no rank) last, ties in catalogue order. The
// order is worked out from the row ids alone, so whatever rebuilt the rows (a
// refresh, a restore) it comes out the same.
#include "catalogue/core/textcolumn.h"

#include <cstdint>
#include <span>
#include <vector>

namespace grid {

enum class Direction { Catalogue, Ascending, Descending };

struct GridOrder
{
    int col = -1; // -1 with Direction::Catalogue
    Direction dir = Direction::Catalogue;

    bool byColumn() const { return dir != Direction::Catalogue && col >= 0; }
    // The order after a click on column `c`'s title: a new column starts ascending,
    // the same column goes on to descending, then back to the catalogue's order.
    GridOrder clicked(int c) const;
    bool operator==(const GridOrder &) const = default;
};

// `rows` (ids of rows of the column's store, each once) back in ascending order.
void catalogueOrder(std::vector<int> &rows);

// `rows` in the order of their cells in `cells`: rank[id] of each cell's text id
// (negative: no rank), ascending or descending; blank and "-" cells and cells without
// a rank come last in either direction; equal ranks keep the catalogue's order.
void orderRows(std::vector<int> &rows, const TextColumn &cells, std::span<const int32_t> rank, bool descending);

} // namespace grid
