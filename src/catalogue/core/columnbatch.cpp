/*
 * Turns a column-by-column batch into ordinary rows for sinks that only take rows: toRows appends
 * each column's own texts to one shared table and gives every cell an index into it, and
 * RowSink::columns hands the result to rows().
 */
#include "catalogue/core/columnbatch.h"

namespace wb {

void toRows(const ColumnBatch &batch, std::vector<SheetRow> &rows, MarkedTexts &texts, uint32_t flag)
{
    rows.clear();
    texts.reuse();
    rows.resize(batch.rowNumbers.size());
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r].row = batch.rowNumbers[r];
    for (size_t c = 0; c < batch.columns.size(); ++c) {
        const ColumnCells &column = batch.columns[c];
        // Indices in a column count from 0 within its dictionary, so they are moved past the texts
        // earlier columns added: if column 0 brought 3 texts, column 1's index 2 becomes 5.
        const uint32_t base = uint32_t(texts.size());
        if (column.dictionary)
            texts.append(*column.dictionary);
        for (size_t k = 0; k < column.rows.size(); ++k) {
            Cell cell;
            cell.kind = CellKind::Text;
            cell.text = (base + column.texts[k]) | flag;
            // column.rows holds batch row indices, not sheet row numbers; columns are walked from
            // 0, so each row's cells come out in ascending column order.
            rows[column.rows[k]].cells.push_back(SheetCell{uint32_t(c), cell});
        }
    }
}

bool RowSink::columns(const ColumnBatch &batch, double done)
{
    // Local texts are flagged with the highest bit, as the readers of rows do.
    constexpr uint32_t Local = 0x80000000u;
    std::vector<SheetRow> rows;
    MarkedTexts texts;
    toRows(batch, rows, texts, Local);
    return this->rows(rows, texts, Local, done);
}

} // namespace wb
