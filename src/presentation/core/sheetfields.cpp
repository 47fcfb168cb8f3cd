/*
 * Decides per catalogue column whether a product sheet shows it, collects the shown title and
 * value pairs of one SG row, and lays them out in a StringGrid of label and value column pairs.
 * fieldsOf feeds layoutGrid; the NOTE column is carried apart, not placed.
 */
#include "presentation/core/sheetfields.h"

#include "catalogue/core/filteredgrid.h"
#include "util/core/cellmarkup.h"
#include "util/core/strfun.h"

#include <algorithm>

using util::Trim;
using util::UpperAZ;

namespace sheet {

Show showColumn(const QString &title, const QString &value)
{
    if (Trim(title).isEmpty())
        return Show::Skip;
    const QString v = Trim(value);
    // A title starting with '!' hides its column even when it has a value; a value of only '-' or
    // blanks counts as empty.
    if (title.startsWith(QLatin1Char('!')) || v.isEmpty() || v == QLatin1String("-"))
        return Show::Hide;
    return Show::Visible;
}

std::vector<Field> fieldsOf(const FilteredGrid &SG, int row)
{
    std::vector<Field> out;
    // Row 0 is SG's title row, so only rows 1 to rowCount - 1 give fields.
    if (row < 1 || row >= SG.rowCount())
        return out;
    for (int c = 0; c < SG.colCount(); ++c) {
        const QString &t = SG.title(c);
        const QString &v = SG.cell(c, row);
        if (showColumn(t, v) != Show::Visible)
            continue;
        out.push_back(Field{c, t, markup::upperAZ(v), UpperAZ(Trim(t)) == QLatin1String("NOTE")});
    }
    return out;
}

GridLayout layoutGrid(const std::vector<Field> &fields, int hh)
{
    GridLayout out;
    // A height below 1 is treated as 1, so every pair holds at least one value.
    hh = std::max(hh, 1);
    StringGrid &g = out.grid;
    g.setSize(2, hh);
    int x = 2;
    int y = -1;
    for (const Field &f : fields) {
        if (f.note) {
            out.notaLabel = f.title;
            out.notaData = f.value;
            continue;
        }
        // y starts at -1 so the first field lands at 0; with hh 2 the third field wraps to y 0
        // with x 4, in columns 2 and 3.
        if (++y >= hh) {
            y = 0;
            x += 2;
        }
        // The column count grows only as far as the pair in use.
        g.setColCount(x);
        g.setCell(x - 2, y, f.title + QStringLiteral(": "));
        g.setCell(x - 1, y, f.value);
    }
    for (int xx = 0; xx < g.colCount(); ++xx)
        g.setColWidth(xx, xx % 2 == 0 ? DimDataSheetLabel : DimDataSheetData);
    return out;
}

} // namespace sheet
