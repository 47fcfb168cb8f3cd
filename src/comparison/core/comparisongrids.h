#pragma once
// The comparison's two grids: SGConfrontoDB holds every catalogue column as a row,
// SGConfronto is rebuilt from it and compacted. Column 0 holds the row titles,
// columns 1..8 the slots.
#include "util/core/stringgrid.h"

#include <vector>

constexpr int ComparisonColumns = 9;

struct ComparisonGrids
{
    StringGrid SGConfronto{ComparisonColumns, 1};
    StringGrid SGConfrontoDB{ComparisonColumns, 1};
    int fixedRows = 0;            // SGConfronto's fixed rows (2 once a catalogue is loaded)
    std::vector<bool> boldRows;   // SGConfronto's non-fixed rows drawn in bold
};
