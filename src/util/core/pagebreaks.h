#pragma once
// Where the pages of a printed table break. A row is never cut: a page takes the
// rows that fit whole below what it repeats at its top, and the next row starts the
// next page. A row taller than a whole page is the one exception: it gets a page of
// its own and is drawn scaled down to it, so that its title and values still stand
// together.
#include <vector>

namespace paper {

struct PageRows
{
    int first = 0;          // the first row on the page
    int count = 0;          // how many rows it holds
    bool oversized = false; // its one row is taller than the page: drawn scaled to fit
    bool operator==(const PageRows &) const = default;
};

// `heights`: each row's height; `firstRoom`: the room the first page leaves for rows
// (it may hold pictures above them); `room`: the room on every later page. Always at
// least one page, also for no rows.
std::vector<PageRows> pageBreaks(const std::vector<double> &heights, double firstRoom, double room);

} // namespace paper
