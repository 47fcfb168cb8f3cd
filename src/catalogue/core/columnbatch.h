#pragma once
// A batch of rows handed on column by column, as a reader that sorts its cells by
// column as it reads hands them: each column brings its own distinct texts once, with
// the cells that use them, so that a value repeated down a column is looked up once
// per batch and a store fills its columns without ever looking at a row.
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/workbook.h"

#include <cstdint>
#include <span>
#include <vector>

namespace wb {

// The text cells of one column of a batch.
struct ColumnCells {
    std::span<const uint32_t> rows;  // the batch's rows (indices) with a cell here, ascending
    std::span<const uint32_t> texts; // for each of them, its text in `dictionary`
    const MarkedTexts *dictionary = nullptr; // the texts met, each once or a few times
    std::span<const uint64_t> hashes; // each text's TextColumn::hashOf
};

struct ColumnBatch {
    std::span<const uint32_t> rowNumbers; // the rows holding a cell, numbered in the sheet
    std::span<const uint8_t> kept;        // for each: whether a cell of it is not blank
    std::span<const ColumnCells> columns; // column 0 first; the last one holds a cell
};

// The batch as rows, their text cells indexing `texts` (with `flag` or-ed in).
void toRows(const ColumnBatch &batch, std::vector<SheetRow> &rows, MarkedTexts &texts, uint32_t flag);

} // namespace wb
