#pragma once
// The comparison's two grids: SGConfrontoDB holds every catalogue column as a row,
// SGConfronto is rebuilt from it and compacted. Column 0 holds the row titles,
// columns 1..8 the slots.
#include "util/core/stringgrid.h"

#include <array>
#include <vector>

constexpr int ComparisonColumns = 9;

struct ComparisonGrids
{
    StringGrid SGConfronto{ComparisonColumns, 1};
    StringGrid SGConfrontoDB{ComparisonColumns, 1};
    int fixedRows = 0;            // SGConfronto's fixed rows (2 once a catalogue is loaded)
    std::vector<bool> boldRows;   // SGConfronto's non-fixed rows drawn in bold

    // The article of each slot 1..8: its row of the full catalogue, 0 for a free slot.
    // Two articles sharing a code are two rows, and one row stays one article however
    // the search filters the catalogue.
    std::array<int, ComparisonColumns> slotRows{};
    // The full catalogue's titles and each compared article's row as they were when the
    // article was added: a later load keeps the comparison only while they are still so.
    std::vector<QString> sourceTitles;
    std::array<std::vector<QString>, ComparisonColumns> sourceRows;

    bool occupied(int slot) const { return slotRows[size_t(slot)] > 0; }
};
