#pragma once
// A view that shows an article keeps the article, not its place: SG's rows move
// under it with every refresh and every change of order.
#include <vector>

namespace presentation {

// The SG row (1 and up) that shows `article` (a base row) among `rows`, SG's rows
// after its title row; `expected` is tried first. 0 when the article is not there.
int rowOfArticle(const std::vector<int> &rows, int article, int expected);

} // namespace presentation
