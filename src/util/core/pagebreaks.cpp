#include "util/core/pagebreaks.h"

#include <cstddef>

namespace paper {

std::vector<PageRows> pageBreaks(const std::vector<double> &heights, double firstRoom, double room)
{
    std::vector<PageRows> pages{PageRows{}};
    double pageRoom = firstRoom;
    double left = firstRoom;
    for (int row = 0; row < int(heights.size()); ++row) {
        const double h = heights[std::size_t(row)];
        // A row that does not fit goes to the next page, unless this page is empty and
        // as large as any: no later page would hold it better.
        const bool emptyFullPage = pages.back().count == 0 && pageRoom >= room;
        if (h > left && !emptyFullPage) {
            pages.push_back(PageRows{row, 0, false});
            pageRoom = left = room;
        }
        PageRows &page = pages.back();
        page.count += 1;
        if (h > left) {
            page.oversized = true;
            left = 0;
        } else {
            left -= h;
        }
    }
    return pages;
}

} // namespace paper
