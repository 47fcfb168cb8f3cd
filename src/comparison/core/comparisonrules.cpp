/*
 * Keeps the comparison grids in step with the catalogue. An article is copied into one slot of
 * both SGConfrontoDB and SGConfronto. SGConfronto is then rebuilt from the DB grid, compacted to
 * the rows where any slot holds a value, and marked bold where the slots differ. Each copy also
 * records the article's full-catalogue row together with that row and the titles as they stood, so
 * that sameArticles can tell whether a reloaded catalogue still holds the same articles.
 * ConfrontoSetFonts indexes boldRows by SGConfronto's rows, so it must run after
 * ConfrontoSetFilter has compacted them.
 */
#include "comparison/core/comparisonrules.h"

#include "catalogue/core/filteredgrid.h"
#include "util/core/cellmarkup.h"
#include "util/core/sametext.h"
#include "util/core/strfun.h"

#include <QStringList>

#include <algorithm>

using util::AltoBasso;
using util::Trim;
using util::UpperAZ;

namespace confronto {

namespace {
const QString Dash = QStringLiteral("-");

bool blank(const QString &s)
{
    return Trim(s).isEmpty();
}
} // namespace

// Esistente is set when any occupied slot holds baseRow. PrimoLibero grows once for each occupied
// slot before the first free one: with slots 1 and 2 occupied and slot 3 free, it grows by 2. When
// every slot is occupied, it grows NumProd times.
SlotState findSlot(const ComparisonGrids &g, int baseRow)
{
    SlotState s;
    bool okLibero = false;
    for (int k = 1; k <= NumProd; ++k) {
        if (g.occupied(k) && g.slotRows[size_t(k)] == baseRow)
            s.Esistente = true;
        if (!okLibero) {
            if (!g.occupied(k))
                okLibero = true;
            else
                ++s.PrimoLibero;
        }
    }
    return s;
}

QString fullText(const QString &code)
{
    return QStringLiteral("Il codice ") + UpperAZ(code)
        + QStringLiteral(" non può essere inserito perché il modulo di confronto è completo.");
}

QString duplicateText(const QString &code)
{
    return QStringLiteral("Il codice ") + UpperAZ(code)
        + QStringLiteral(" è già stato inserito nel modulo di confronto.");
}

QString insertedText(const QString &code)
{
    return QStringLiteral("Il codice ") + UpperAZ(code) + QStringLiteral(" è stato inserito nel modulo di confronto.");
}

void RipristinaConfronto(ComparisonGrids &g)
{
    // Every cell is copied back through AltoBasso, which undoes the compaction and the "Note"
    // titles left by an earlier pass.
    g.SGConfronto.setRowCount(g.SGConfrontoDB.rowCount());
    for (int c = 0; c < ComparisonColumns; ++c) {
        const auto &from = g.SGConfrontoDB.column(c);
        auto &to = g.SGConfronto.column(c);
        for (size_t r = 0; r < from.size(); ++r)
            to[r] = AltoBasso(from[r]);
    }
}

namespace {
// One row of the store across all of its columns, read through cellOr.
std::vector<QString> rowOf(const ColumnStore &store, int row)
{
    std::vector<QString> out;
    out.reserve(size_t(store.colCount()));
    for (int c = 0; c < store.colCount(); ++c)
        out.push_back(store.cellOr(c, row));
    return out;
}

void remember(ComparisonGrids &g, int slot, const FilteredGrid &SG, int row)
{
    const ColumnStore *base = SG.base();
    // The slot keeps the row in the full catalogue, not the row in the filtered view.
    const int baseRow = SG.baseRow(row);
    g.slotRows[size_t(slot)] = baseRow;
    g.sourceRows[size_t(slot)] = base ? rowOf(*base, baseRow) : std::vector<QString>{};
    // The titles are overwritten on every copy, so they reflect the catalogue as it was at the
    // latest copy.
    g.sourceTitles = base ? rowOf(*base, 0) : std::vector<QString>{};
}
} // namespace

void copyArticle(ComparisonGrids &g, int slot, const FilteredGrid &SG, int row, int theCode1)
{
    // Row 0 holds the titles; a row outside the grid leaves both comparison grids unchanged.
    if (row < 1 || row >= SG.rowCount())
        return;
    // One row per catalogue column, even when the grids were prepared for a narrower catalogue.
    const int cols = SG.colCount();
    // The grids only grow here and are never shrunk.
    if (g.SGConfrontoDB.rowCount() < cols)
        g.SGConfrontoDB.setRowCount(cols);
    if (g.SGConfronto.rowCount() < cols)
        g.SGConfronto.setRowCount(cols);

    // A code column beyond the catalogue (a rules sheet longer than it) gives no code.
    const QString code = theCode1 >= 0 && theCode1 < cols ? UpperAZ(SG.cell(theCode1, row)) : QString();
    // At most 8 code rows, and fewer when either the grid or the catalogue is narrower: a 5-column
    // catalogue gives rows 0 to 4.
    const int codeRows = std::min({8, g.SGConfronto.rowCount(), cols});
    for (int r = 0; r < codeRows; ++r) {
        // A column the rules leave out gets no row of codes either: it would stand
        // untitled in the table. Rows 0 and 1 always hold the slot's code.
        if (r >= 2 && SG.title(r).startsWith(QLatin1Char('!')))
            continue;
        g.SGConfronto.setCell(slot, r, code);
        g.SGConfrontoDB.setCell(slot, r, code);
    }
    for (int c = 0; c < cols; ++c) {
        const QString v = SG.cell(c, row);
        const QString &t = SG.title(c);
        // In the first 8 rows, a blank value leaves in place the code written above, so a blank
        // column 3 keeps the code in row 3.
        if (blank(v) || t.startsWith(QLatin1Char('!')))
            continue;
        const QString value = AltoBasso(v);
        g.SGConfronto.setCell(slot, c, value);
        g.SGConfrontoDB.setCell(slot, c, value);
        // A title that reads "#NOTE" once trimmed and upper-cased renames the row only in
        // SGConfronto; SGConfrontoDB's title column is not touched here.
        if (UpperAZ(Trim(t)) == QLatin1String("#NOTE"))
            g.SGConfronto.setCell(0, c, QStringLiteral("Note"));
    }
    remember(g, slot, SG, row);
}

// Only an empty cell or "-" counts as empty here; a cell holding only spaces makes the row
// non-empty.
bool RigaVuota(const StringGrid &grid, int n)
{
    for (int k = 1; k <= NumProd; ++k) {
        const QString &v = grid.cellOr(k, n);
        if (!v.isEmpty() && v != Dash)
            return false;
    }
    return true;
}

// Blank slots are ignored. The values "10", "", "10" make no difference, while "10" and "12" do.
bool RigaDiversa(const StringGrid &grid, int n)
{
    // A lone value makes no difference, in whichever slot it stands.
    int ref = 1;
    while (ref <= NumProd && blank(grid.cellOr(ref, n)))
        ++ref;
    if (ref > NumProd)
        return false;
    const QString &reference = grid.cellOr(ref, n);
    for (int k = ref + 1; k <= NumProd; ++k) {
        const QString &v = grid.cellOr(k, n);
        if (!blank(v) && !util::SameText(v, reference))
            return true;
    }
    return false;
}

void ConfrontoSetFilter(ComparisonGrids &g)
{
    StringGrid &grid = g.SGConfronto;
    // counter is the next row to write to, and rows before fixedRows stay where they are. With 2
    // fixed rows, an empty row 2 and a filled row 3, row 3 moves to row 2 and the grid ends one
    // row shorter.
    int counter = g.fixedRows;
    for (int i = g.fixedRows; i < grid.rowCount(); ++i) {
        if (RigaVuota(grid, i)) {
            grid.emptyRow(i);
            continue;
        }
        if (counter != i) {
            grid.copyRow(i, counter);
            grid.emptyRow(i);
        }
        ++counter;
    }
    grid.setRowCount(counter);
}

void ConfrontoSetFonts(ComparisonGrids &g)
{
    const int rows = g.SGConfronto.rowCount();
    // Every row starts out not bold, and fixed rows stay that way in boldRows.
    g.boldRows.assign(size_t(rows), false);
    for (int i = g.fixedRows; i < rows; ++i)
        g.boldRows[size_t(i)] = RigaDiversa(g.SGConfronto, i);
}

void Clear(ComparisonGrids &g, int num, int rows)
{
    for (StringGrid *grid : {&g.SGConfronto, &g.SGConfrontoDB}) {
        // Clamped for each grid, since the two grids can hold different numbers of rows.
        const int n = std::min(rows, grid->rowCount());
        for (int r = 0; r < n; ++r)
            grid->setCell(num, r, QString());
    }
    g.slotRows[size_t(num)] = 0;
    g.sourceRows[size_t(num)].clear();
}

void Azzera(ComparisonGrids &g)
{
    for (int k = 1; k <= NumProd; ++k)
        Clear(g, k, std::max(g.SGConfronto.rowCount(), g.SGConfrontoDB.rowCount()));
    // Clear leaves the titles as they are, so they are dropped only once every slot is free.
    g.sourceTitles.clear();
}

bool anyOccupied(const ComparisonGrids &g)
{
    for (int k = 1; k <= NumProd; ++k)
        if (g.occupied(k))
            return true;
    return false;
}

bool sameArticles(const ComparisonGrids &g, const ColumnStore &SGDB)
{
    if (rowOf(SGDB, 0) != g.sourceTitles)
        return false;
    for (int k = 1; k <= NumProd; ++k) {
        const int row = g.slotRows[size_t(k)];
        // A row that now lies beyond the store, or any changed cell in it, breaks the match; free
        // slots are not checked.
        if (g.occupied(k) && (row >= SGDB.rowCount() || rowOf(SGDB, row) != g.sourceRows[size_t(k)]))
            return false;
    }
    return true;
}

QString stripText(const ComparisonGrids &g, int codeRow)
{
    QStringList codes;
    for (int k = 1; k <= NumProd; ++k) {
        // The codes are read from the DB grid, which compaction never moves. They are joined with
        // ", " in slot order and passed through markup::upperAZ.
        const QString &code = g.SGConfrontoDB.cellOr(k, codeRow);
        if (g.occupied(k) && !blank(code))
            codes << code;
    }
    return markup::upperAZ(codes.join(QStringLiteral(", ")));
}

} // namespace confronto
