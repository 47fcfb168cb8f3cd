#pragma once
// The order of each catalogue column's values, made once per load, so that a refresh
// never sorts or compares texts row by row. The store already numbers each column's
// distinct texts (its ids); here every id gets the place of its value: the texts that
// read completely as numbers first, by value, then the others in the locale's
// case-insensitive order with runs of digits compared by value. Texts that are the same value (util::SameText) share a
// place; the collator only orders the places. Offered values then walk small integer
// arrays.
#include "catalogue/core/columnstore.h"

#include <QCollator>
#include <cstdint>
#include <vector>

class CatalogueIndex
{
public:
    struct Column
    {
        std::vector<int32_t> rank;   // per text id of the column: place of its value; -1 when left out
        int32_t rankCount = 0;
        // Columns whose choice matches the cells containing it (">"): per text id, the
        // places of the values its text contains, its own among them, in
        // within[withinStart[id]] .. within[withinStart[id + 1]].
        std::vector<uint32_t> withinStart;
        std::vector<int32_t> within;
        bool matchesContained() const { return !withinStart.empty(); }
    };

    // `collator` compares case-insensitively in the user's language.
    void build(const ColumnStore &SGDB, const QCollator &collator);
    void clear();
    // Built for this store as it is now (its size and its dictionaries).
    bool isBuiltFor(const ColumnStore &SGDB) const;

    int colCount() const { return int(m_cols.size()); }
    const Column &column(int col) const { return m_cols[size_t(col)]; }

    // One column's order, for a store that has no index built; `contained`: the column
    // matches the cells containing a value, and gets its `within` lists.
    static void buildColumn(const TextColumn &cells, const QCollator &collator, Column &out, bool contained = false);
    // Whether column `col` of the store matches the cells containing a value (">").
    static bool matchesContained(const ColumnStore &SGDB, int col);

    // The collator of the user's locale, case-insensitive, runs of digits by value.
    static QCollator localeCollator();

private:
    std::vector<Column> m_cols;
    const ColumnStore *m_base = nullptr;
    int m_rows = 0;
};
