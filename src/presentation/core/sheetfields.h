#pragma once
// Which catalogue columns a product sheet shows, and how the grid mode lays them
// out in pairs of title and value columns.
#include "util/core/stringgrid.h"

#include <QString>
#include <vector>

class FilteredGrid;

namespace sheet {

constexpr int DimDataSheetLabel = 120; // width of a title column of the grid mode
constexpr int DimDataSheetData = 300;  // width of a value column

struct Field
{
    int col = 0;
    QString title;   // as stored, with its marker
    QString value;   // upper-cased (letters a to z only, markers kept), not trimmed
    bool note = false;
};

enum class Show { Skip, Hide, Visible };
// Skip: no title at all (its labels are left alone); Hide: the column is not shown.
Show showColumn(const QString &title, const QString &value);

// The shown columns of row `row`, in column order; the note among them.
std::vector<Field> fieldsOf(const FilteredGrid &SG, int row);

// The grid of the grid mode: `hh` values per pair of columns, filled top to bottom,
// then the next pair. The note is not placed. Column widths follow the pairs.
struct GridLayout
{
    StringGrid grid{2, 1};
    QString notaLabel;
    QString notaData;
};
GridLayout layoutGrid(const std::vector<Field> &fields, int hh);

} // namespace sheet
