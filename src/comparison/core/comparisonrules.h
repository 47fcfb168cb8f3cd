#pragma once
// The rules of the comparison table: where an article goes, how its values are
// copied, which rows are hidden and which are bold, and the strip of codes.
// The grids are those of ComparisonGrids: column 0 the row titles, 1..8 the slots.
#include "comparison/core/comparisongrids.h"

#include <QString>
#include <functional>

class ColumnStore;
class FilteredGrid;

namespace confronto {

constexpr int NumProd = 8; // slots

// The state of the slots for one article.
struct SlotState
{
    bool Esistente = false;  // the article (its catalogue row) is already compared
    int PrimoLibero = 1;     // first free slot, NumProd + 1 when every slot is taken
    bool full() const { return PrimoLibero > NumProd; }
};
// Where the article at row `baseRow` of the full catalogue goes. It is already there
// when a slot holds the same row: an article is a row, whatever its code says.
SlotState findSlot(const ComparisonGrids &g, int baseRow);

// The three boxes of an addition.
QString fullText(const QString &code);
QString duplicateText(const QString &code);
QString insertedText(const QString &code);

// SGConfronto := SGConfrontoDB cell by cell through AltoBasso (undoes the compaction).
void RipristinaConfronto(ComparisonGrids &g);

// Writes the article of `row` of SG into `slot` of both grids: the code on rows 0..7
// (except the rows of "!" columns from row 2 on), then every non-blank value of a
// column whose title does not begin with "!"; and remembers which catalogue row it is.
void copyArticle(ComparisonGrids &g, int slot, const FilteredGrid &SG, int row, int theCode1);

bool RigaVuota(const StringGrid &grid, int n);
bool RigaDiversa(const StringGrid &grid, int n);
// Hides the rows no slot fills, keeping the order; the fixed rows always stay.
void ConfrontoSetFilter(ComparisonGrids &g);
// Bold for every non-fixed row whose values differ.
void ConfrontoSetFonts(ComparisonGrids &g);

// Empties slot `num` in both grids; `rows` is the number of catalogue columns.
void Clear(ComparisonGrids &g, int num, int rows);
// Empties every slot.
void Azzera(ComparisonGrids &g);
bool anyOccupied(const ComparisonGrids &g);
// True when the full catalogue `SGDB` (a new load) has the titles and, at each compared
// article's row, the very texts that the comparison was filled from.
bool sameArticles(const ComparisonGrids &g, const ColumnStore &SGDB);

// The strip of compared codes, "A, B, C" in slot order, upper case: the code of each
// occupied slot read from row `codeRow` of SGConfrontoDB (the catalogue column of the
// first code), blank codes left out.
QString stripText(const ComparisonGrids &g, int codeRow);

} // namespace confronto
