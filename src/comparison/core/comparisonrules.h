#pragma once
// The rules of the comparison table: where an article goes, how its values are
// copied, which rows are hidden and which are bold, and the strip of codes.
// The grids are those of ComparisonGrids: column 0 the row titles, 1..8 the slots.
#include "comparison/core/comparisongrids.h"

#include <QString>
#include <functional>

class FilteredGrid;

namespace confronto {

constexpr int NumProd = 8; // slots

// The state of the slots for one article code.
struct SlotState
{
    bool Esistente = false;  // the code is already compared (letter case ignored)
    int PrimoLibero = 1;     // first free slot, NumProd + 1 when every slot is taken
    bool full() const { return PrimoLibero > NumProd; }
};
// Free slots are read from row 0 of SGConfronto. A slot already holds the article
// when its stored code equals `code`: with `codes` given, the code is the slot's
// cell in row `codeRow` of that grid (SGConfrontoDB, row TheCode1), so that the test
// compares the same column whichever column the code comes from; else row 0.
SlotState findSlot(const StringGrid &SGConfronto, const QString &code, const StringGrid *codes = nullptr,
                   int codeRow = 0);

// The three boxes of an addition.
QString fullText(const QString &code);
QString duplicateText(const QString &code);
QString insertedText(const QString &code);

// SGConfronto := SGConfrontoDB cell by cell through AltoBasso (undoes the compaction).
void RipristinaConfronto(ComparisonGrids &g);

// Writes the article of `row` of SG into `slot` of both grids: the code on rows 0..7
// (except the rows of "!" columns from row 2 on), then every non-blank value of a
// column whose title does not begin with "!".
void copyArticle(ComparisonGrids &g, int slot, const FilteredGrid &SG, int row, int theCode1);

bool RigaVuota(const StringGrid &grid, int n);
bool RigaDiversa(const StringGrid &grid, int n);
// Hides the rows no slot fills, keeping the order; the fixed rows always stay.
void ConfrontoSetFilter(ComparisonGrids &g);
// Bold for every non-fixed row whose values differ.
void ConfrontoSetFonts(ComparisonGrids &g);

// Empties slot `num` in both grids; `rows` is the number of catalogue columns.
void Clear(ComparisonGrids &g, int num, int rows);

// The strip of compared codes, "A, B, C" in slot order, upper case. The code of a
// slot is read from row `codeRow` of `grid`.
QString stripText(const StringGrid &SGConfronto, const StringGrid &codes, int codeRow);

} // namespace confronto
