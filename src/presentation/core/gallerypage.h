#pragma once
// The arithmetic of the photo gallery: pages of six rows of SG, the paging
// buttons, the counter and the places of the six cells.
#include <QRect>
#include <QString>
#include <array>
#include <vector>

namespace gallery {

constexpr int Cells = 6;

// First row of the previous and of the next page.
int prevPage(int imgShowed);
int nextPage(int imgShowed, int rowCount);
// "Prec." is enabled away from the first page; "Succ." while an article lies beyond the page.
bool canGoBack(int r);
bool canGoOn(int r, int rowCount);
// "n/total" of row n among rowCount - 1 articles.
QString counterText(int n, int rowCount);

// The articles (base rows) that cells 1..Cells of a page show; -1 where a cell shows none.
using PageArticles = std::array<int, Cells>;
// What the page starting at `first` holds over `rows` (SG's rows after its title row).
PageArticles articlesAt(const std::vector<int> &rows, int first);

// Sizes of the controls the layout places.
struct Sizes
{
    int selWidth = 145;
    int schedaWidth = 70;
    int counterWidth = 52;
    int exitWidth = 66;
    int printWidth = 0; // "Stampa..." and "Salva PDF..." together
};
struct CellPlace
{
    QRect picture;
    QPoint sel, scheda, label, counter;
};
struct Layout
{
    std::array<CellPlace, Cells> cells;
    QRect line1, line2, lineRows;
    int exitLeft = 0;
    // "Stampa..." and "Salva PDF...": on the line of the third cell's buttons, at its
    // right edge, over no picture; never over that cell's "Scheda".
    QPoint print;
    // Whether they fit on the third cell's line; where they do not, the File menu's
    // "Stampa..." and "Salva PDF..." do the same.
    bool printFits = true;
};
// The cells of a W x H panel: three a row, two rows.
Layout layout(int W, int H, const Sizes &s);

} // namespace gallery
