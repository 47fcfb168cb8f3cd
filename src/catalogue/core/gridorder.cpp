#include "catalogue/core/gridorder.h"

#include <algorithm>

namespace grid {

GridOrder GridOrder::clicked(int c) const
{
    if (c < 0)
        return {};
    if (col != c || dir == Direction::Catalogue)
        return {c, Direction::Ascending};
    if (dir == Direction::Ascending)
        return {c, Direction::Descending};
    return {};
}

namespace {

bool isNoValue(QStringView t)
{
    t = t.trimmed();
    return t.isEmpty() || t == u"-";
}

// The rows present, as flags over the row ids up to the largest: walking the flags
// gives them in catalogue order in linear time, where sorting would not.
std::vector<uint8_t> presence(const std::vector<int> &rows)
{
    const int top = rows.empty() ? -1 : *std::max_element(rows.begin(), rows.end());
    std::vector<uint8_t> present(size_t(top + 1), 0);
    for (const int r : rows)
        present[size_t(r)] = 1;
    return present;
}

} // namespace

void catalogueOrder(std::vector<int> &rows)
{
    if (std::is_sorted(rows.begin(), rows.end()))
        return;
    const std::vector<uint8_t> present = presence(rows);
    size_t out = 0;
    for (size_t r = 0; r < present.size(); ++r)
        if (present[r])
            rows[out++] = int(r);
}

void orderRows(std::vector<int> &rows, const TextColumn &cells, std::span<const int32_t> rank, bool descending)
{
    // One key per text of the column, not per row: buckets 0..places-1 for the ranks
    // in the order asked for, bucket `places` for the cells without a value.
    int32_t places = 0;
    for (const int32_t k : rank)
        places = std::max(places, k + 1);
    const uint32_t texts = cells.distinctCount();
    std::vector<int32_t> key(texts, places);
    for (uint32_t id = 0; id < texts && id < rank.size(); ++id) {
        if (rank[id] < 0 || isNoValue(cells.text(id)))
            continue;
        key[id] = descending ? places - 1 - rank[id] : rank[id];
    }

    // A counting sort, fed in catalogue order so that it keeps that order within a
    // place. Rows rebuilt by a refresh come in that order already; others are put
    // back in it first.
    catalogueOrder(rows);
    std::vector<uint32_t> start(size_t(places) + 2, 0);
    for (const int r : rows)
        ++start[size_t(key[cells.id(size_t(r))]) + 1];
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    std::vector<int> ordered(rows.size());
    for (const int r : rows)
        ordered[start[size_t(key[cells.id(size_t(r))])]++] = r;
    rows.swap(ordered);
}

} // namespace grid
