/*
 * Finds the 1-based SG row that shows an article, trying the remembered row first and otherwise
 * searching rows from the start; 0 when absent.
 */
#include "presentation/core/articlerow.h"

#include <algorithm>

namespace presentation {

int rowOfArticle(const std::vector<int> &rows, int article, int expected)
{
    if (article < 0)
        return 0;
    if (expected >= 1 && size_t(expected) <= rows.size() && rows[size_t(expected - 1)] == article)
        return expected;
    const auto at = std::find(rows.begin(), rows.end(), article);
    return at == rows.end() ? 0 : 1 + int(at - rows.begin());
}

} // namespace presentation
