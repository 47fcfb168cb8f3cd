/*
 * Pure arithmetic behind the gallery view: paging over SG's rows six at a time, the enabled state
 * of the paging buttons, the counter text, the articles a page shows and the pixel places of its
 * cells and controls. Rows are 1-based, and rowCount includes SG's title row.
 */
#include "presentation/core/gallerypage.h"

#include <algorithm>

namespace gallery {

int prevPage(int imgShowed)
{
    // Clamped at 1: from row 4 the previous page starts at 1, not at -2.
    return std::max(imgShowed - Cells, 1);
}

int nextPage(int imgShowed, int rowCount)
{
    // Clamped at rowCount; from row 1 with rowCount 20 the next page starts at row 7.
    return std::min(imgShowed + Cells, rowCount);
}

bool canGoBack(int r)
{
    return r != 1;
}

bool canGoOn(int r, int rowCount)
{
    // With rowCount 10 (articles 1..9), the page at 1 ends at 6 < 9, so there is more; the page at
    // 4 ends at 9, which is not < 9.
    return r + Cells - 1 < rowCount - 1;
}

QString counterText(int n, int rowCount)
{
    return QString::number(n) + QLatin1Char('/') + QString::number(rowCount - 1);
}

PageArticles articlesAt(const std::vector<int> &rows, int first)
{
    PageArticles out;
    for (int k = 0; k < Cells; ++k) {
        // Computed in long long so first near the int limit cannot overflow; cells outside rows
        // get -1.
        const long long i = (long long)first - 1 + k;
        out[size_t(k)] = i >= 0 && i < (long long)rows.size() ? rows[size_t(i)] : -1;
    }
    return out;
}

Layout layout(int W, int H, const Sizes &s)
{
    Layout out;
    // Each column is a third of W less one pixel; e.g. W 900 gives w 299, columns at 0, 301 and
    // 600, and pictures 297 wide.
    const int w = W / 3 - 1;
    const int h = H / 2 - 40;
    const int lefts[3] = {0, w + 2, 2 * w + 2};
    for (int k = 0; k < Cells; ++k) {
        CellPlace &c = out.cells[size_t(k)];
        const int top = k < 3 ? 0 : H / 2;
        c.picture = QRect(lefts[k % 3], top, w - 2, h);
        const QRect &P = c.picture;
        c.sel = QPoint(P.left() + 5, P.top() + h + 2);
        c.scheda = QPoint(P.left() + s.selWidth + 5, P.top() + h + 2);
        c.label = QPoint(c.sel.x() + 2, P.top());
        c.counter = QPoint(P.left() + P.width() - s.counterWidth - 2, P.top());
    }
    out.line1 = QRect(out.cells[1].picture.left() - 1, 5, 2, H - 10);
    out.line2 = QRect(out.cells[2].picture.left() - 1, 5, 2, H - 10);
    out.lineRows = QRect(5, out.cells[3].picture.top() - 1, W - 10, 2);
    out.exitLeft = W - s.exitWidth - 10;
    const CellPlace &third = out.cells[2];
    // Right-aligned in the third cell but pushed right of its Scheda when it would overlap;
    // printFits then tells whether the pair still ends inside the picture.
    out.print = QPoint(std::max(third.scheda.x() + s.schedaWidth + 10, third.picture.right() + 1 - s.printWidth),
                       third.sel.y());
    out.printFits = out.print.x() + s.printWidth <= third.picture.right() + 1;
    return out;
}

} // namespace gallery
