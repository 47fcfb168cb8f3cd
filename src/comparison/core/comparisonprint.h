#pragma once
// The comparison as it is printed: the title column and the occupied slots only, in
// slot order; the code rows again at the top of every page; the rows where the
// articles differ in bold, as on the screen. Up to four articles fit a portrait A4
// page; more turn the page to landscape, so that every article still stands beside
// the others on every page rather than on a page of its own.
#include "comparison/core/comparisongrids.h"
#include "util/core/papertable.h"

namespace confronto {

constexpr int PortraitSlots = 4;

struct Printed
{
    paper::Table table;     // column 0 the row titles, then one column per printed slot
    std::vector<int> slots; // the slots printed, in order
    bool landscape = false;
};

Printed printed(const ComparisonGrids &g);

} // namespace confronto
