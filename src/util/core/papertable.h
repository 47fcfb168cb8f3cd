#pragma once
// A table as it goes on paper: the cell texts as stored (markers kept, for the
// painter to format), which rows are bold, and how many first rows every page
// repeats at its top.
#include <QString>

#include <vector>

namespace paper {

struct Table
{
    std::vector<std::vector<QString>> rows;
    std::vector<bool> boldRows;
    int repeatedRows = 0;
};

} // namespace paper
