#pragma once
// Fills a ColumnStore with the rows of a sheet as they are read, a batch at a time:
// each cell becomes the id of its text in its column's dictionary, without a text
// of its own. A column remembers the numbers, the sheet strings and the batch's own
// texts it met lately, so a repeated value is neither written out nor looked up
// again. Blank rows (no cell with a text that is not blank) are left out. The columns
// of a batch are filled on the thread pool, each by one thread.
#include "catalogue/core/celltext.h"
#include "catalogue/core/columnbatch.h"
#include "catalogue/core/columnstore.h"
#include "catalogue/core/markedtexts.h"

#include <QLocale>

#include <memory>
#include <span>
#include <vector>

class StoreFiller
{
public:
    // The sheet's rows go after the first `firstRow` rows of `store`, whose other rows
    // are dropped.
    StoreFiller(ColumnStore &store, int firstRow, const QLocale &locale,
                util::ThreadPool *pool = &util::threadPool());
    ~StoreFiller();

    // Where the texts of text cells are: Cell::text indexes `shared`, or, with the
    // bit `localFlag` set, `local` (the texts of this batch only).
    struct Texts {
        const wb::MarkedTexts *shared = nullptr;
        const wb::MarkedTexts *local = nullptr;
        uint32_t localFlag = 0;
    };
    // Rows in ascending order, each with its cells in ascending columns.
    void addRows(std::span<const wb::SheetRow> rows, const Texts &texts);
    // The same rows handed on column by column: each column's texts are looked up
    // once per batch, and its cells written without a look at the other columns.
    void addColumns(const wb::ColumnBatch &batch);

    // Rows of the store so far, the first ones included.
    int rowCount() const { return m_rows; }
    // Rows met that hold a cell, blank ones included, and the last column holding a
    // cell (1-based): the extent of the sheet as read.
    qint64 rowsMet() const { return m_rowsMet; }
    int colCount() const { return m_cols; }

    // The store takes the sheet's width and its rows; the lookups made for the read go.
    void finish();
    // Forgets the rows added: they are to come again.
    void restart();
    // About this many rows are to come: each column takes room for them at once instead
    // of growing batch by batch. Believed only up to what a sheet can hold.
    void expectRows(uint64_t rows);

private:
    struct ColumnCache;
    // The store as wide as `cols`, the columns new to it empty down to the rows so far.
    void widen(int cols);
    uint32_t idOf(int col, const wb::Cell &cell, const Texts &texts);
    bool blank(const wb::Cell &cell, const Texts &texts) const;
    // The text a text cell refers to, or none (it points nowhere).
    const wb::MarkedTexts *tableOf(uint32_t text, uint32_t &index, const Texts &texts) const;

    ColumnStore &m_store;
    int m_first;
    wb::TextFormat m_format;
    util::ThreadPool *m_pool;
    std::vector<std::unique_ptr<ColumnCache>> m_caches;
    std::vector<uint32_t> m_kept; // rows of the batch that are not blank
    std::vector<uint32_t> m_keptAt; // for each row of a batch of columns: its place among the kept ones
    std::vector<std::vector<uint32_t>> m_idsOf; // per column: the store's id of each text of the batch
    std::vector<uint8_t> m_reserved; // per column: whether its room has been weighed
    int m_rows = 0;
    int m_cols = 0;
    size_t m_expected = 0; // rows the sheet said are to come
    qint64 m_rowsMet = 0;
    uint64_t m_batch = 0; // addRows calls: a batch's own texts are its alone
};
