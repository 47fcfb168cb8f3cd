/*
 * Applies search criteria to the catalogue's rows and lists the values a column still offers.
 * CellTest turns an expression into either a numeric range or a comparison of util::SameTextKey
 * forms, and SetFilter runs it over a FilteredGrid's visible rows, caching one verdict per
 * distinct text id. offeredValuesOver and countedOver take a column's order from a CatalogueIndex
 * built for the same store, or order that one column on the spot, and count rows per place through
 * rowsPerValue.
 */
#include "search/core/filterengine.h"

#include "catalogue/core/applicaregole.h"
#include "catalogue/core/preparagriglie.h"
#include "search/core/columnindex.h"
#include "util/core/sametext.h"
#include "util/core/strfun.h"

#include <algorithm>

namespace search {

double LeggiNumero(QStringView text)
{
    return leadingNumber(text).value_or(0);
}

CellTest::CellTest(const QString &Exp, int TipoRicerca, bool rangeAllowed)
    : m_tipo(TipoRicerca), m_commaDecimal(decimalCommaLocale())
{
    // Only the first "<>" splits the bounds: "3<>7" reads its minimum from "3" and its maximum
    // from "7". A side with no leading number gives a bound of 0.
    const qsizetype cut = rangeAllowed ? Exp.indexOf(QLatin1String("<>")) : -1;
    if (cut >= 0) {
        m_range = true;
        m_min = leadingNumber(QStringView(Exp).left(cut), m_commaDecimal).value_or(0);
        m_max = leadingNumber(QStringView(Exp).mid(cut + 2), m_commaDecimal).value_or(0);
    }
    // The expression is turned into its key once, so each cell only needs its own key computed in
    // passes.
    m_exp = util::SameTextKey(Exp);
}

bool CellTest::passes(QStringView cell) const
{
    if (m_range) {
        // A cell with no number (blank, "-", "n.d.") is outside every range.
        const std::optional<double> v = leadingNumber(cell, m_commaDecimal);
        return v && m_min <= *v && *v <= m_max;
    }
    // The cell gets the same kind of key as the expression, so the three comparisons below ignore
    // whatever util::SameTextKey folds away.
    const QString t = util::SameTextKey(cell.toString());
    switch (m_tipo) {
    case ParolaEsatta:
        return t == m_exp;
    case ParolaIniziaPer:
        return t.startsWith(m_exp);
    case ParolaContenuta:
        // An empty expression matches no cell in contains mode.
        return !m_exp.isEmpty() && t.contains(m_exp);
    // An unknown search type keeps no cell.
    default:
        return false;
    }
}

void SetFilter(FilteredGrid &SG, int ACol, const QString &Exp, int TipoRicerca)
{
    const CellTest test(Exp, TipoRicerca);
    std::vector<int> &rows = SG.rows();
    const ColumnStore *base = SG.base();
    // With no store or a column out of range every cell reads as empty, so testing one empty view
    // decides whether all rows stay or none do.
    if (!base || ACol < 0 || ACol >= base->colCount()) {
        if (!test.passes(QStringView()))
            rows.clear();
        return;
    }
    // Each distinct text is tested once, the first time a row holds it.
    const TextColumn &col = base->column(ACol);
    // -1 marks an id not tested yet, 1 a kept text and 0 a dropped one, with one byte per distinct
    // text of the column; erase_if keeps the surviving rows in their order.
    std::vector<signed char> verdict(col.distinctCount(), -1);
    std::erase_if(rows, [&](int r) {
        const uint32_t id = col.id(size_t(r));
        signed char &v = verdict[id];
        if (v < 0)
            v = test.passes(col.text(id)) ? 1 : 0;
        return v == 0;
    });
}

bool IsForRange(const ColumnStore &SGDB, int Nr, int listCount)
{
    // Row 0 holds the column's title, and a range column's title begins with MarcaRange.
    return Nr >= 0 && Nr < SGDB.colCount() && SGDB.textOf(Nr, 0).startsWith(MarcaRange) && listCount > 2;
}

void RestoreGrid(FilteredGrid &SG)
{
    SG.restoreAll();
    PreparaTitoli(SG);
}

namespace {

// The order of column `col`: the index's, or one made now into `own` for a store that
// has none built.
const CatalogueIndex::Column &orderOf(const ColumnStore &base, const CatalogueIndex &index, int col,
                                      CatalogueIndex::Column &own)
{
    // The prebuilt order is used only when isBuiltFor confirms it matches this store; otherwise
    // only this column is ordered, into the caller's `own`.
    if (index.isBuiltFor(base))
        return index.column(col);
    CatalogueIndex::buildColumn(base.column(col), CatalogueIndex::localeCollator(), own,
                                CatalogueIndex::matchesContained(base, col));
    return own;
}

// The rows each value of the column leads to: those holding it, or in a column that
// matches contained values, those whose text contains it.
std::vector<int32_t> rowsPerValue(const TextColumn &cells, const CatalogueIndex::Column &k,
                                  std::initializer_list<std::span<const int>> rows)
{
    // Counts are per place, not per id: ids ranked -1 add nothing.
    std::vector<int32_t> perRank(size_t(k.rankCount), 0);
    if (!k.matchesContained()) {
        for (const std::span<const int> part : rows) {
            for (const int r : part) {
                const int32_t rank = k.rank[cells.id(size_t(r))];
                if (rank >= 0)
                    ++perRank[size_t(rank)];
            }
        }
        return perRank;
    }
    // Rows are counted per text id first, then each id's count is added to every place listed in
    // its `within` range, so one row can count for several values.
    std::vector<int32_t> perText(k.rank.size(), 0);
    for (const std::span<const int> part : rows)
        for (const int r : part)
            ++perText[cells.id(size_t(r))];
    for (size_t id = 0; id < perText.size(); ++id) {
        if (perText[id] == 0)
            continue;
        for (uint32_t w = k.withinStart[id]; w < k.withinStart[id + 1]; ++w)
            perRank[size_t(k.within[w])] += perText[id];
    }
    return perRank;
}

} // namespace

OfferedValues offeredValues(const FilteredGrid &SG, const CatalogueIndex &index, int col)
{
    return offeredValuesOver(SG.base(), SG.rows(), index, col);
}

OfferedValues offeredValuesOver(const ColumnStore *base, std::span<const int> rows, const CatalogueIndex &index, int col)
{
    if (!base || col < 0 || col >= base->colCount())
        return {};
    CatalogueIndex::Column own;
    const CatalogueIndex::Column &k = orderOf(*base, index, col, own);
    // The topmost row of each group gives the group its spelling.
    const TextColumn &cells = base->column(col);
    // Per place, the id of the earliest row holding it, or -1 while none does; int64_t holds every
    // uint32_t id as well as -1.
    std::vector<int64_t> first(size_t(k.rankCount), -1);
    std::vector<int32_t> perRank(size_t(k.rankCount), 0);
    qsizetype found = 0;
    for (const int r : rows) {
        const uint32_t id = cells.id(size_t(r));
        const int32_t rank = k.rank[id];
        if (rank < 0)
            continue;
        // The post-increment reads 0 only for a place's first row, which fixes its spelling and
        // counts it into `found` for the reservations below.
        if (perRank[size_t(rank)]++ == 0) {
            first[size_t(rank)] = id;
            ++found;
        }
    }
    // For contained matching the counts are redone so that a row counts for each value its text
    // contains, while the spellings still come from the rows' own places.
    if (k.matchesContained())
        perRank = rowsPerValue(cells, k, {rows});
    std::vector<uint32_t> ids;
    std::vector<int32_t> counts;
    ids.reserve(size_t(found));
    counts.reserve(size_t(found));
    // Walking the places in increasing order lists the values in the index's order, not in the
    // rows' order.
    for (size_t rank = 0; rank < first.size(); ++rank) {
        if (first[rank] >= 0) {
            ids.push_back(uint32_t(first[rank]));
            counts.push_back(perRank[rank]);
        }
    }
    return OfferedValues(base, col, std::move(ids), std::move(counts));
}

OfferedValues countedOver(const OfferedValues &listed, const ColumnStore &base, const CatalogueIndex &index, int col,
                          std::initializer_list<std::span<const int>> rows)
{
    // One zero per listed value, which is what comes back when `listed` belongs to another store
    // or column.
    std::vector<int32_t> counts(size_t(listed.size()), 0);
    if (listed.store() != &base || listed.column() != col || col < 0 || col >= base.colCount())
        return listed.withCounts(std::move(counts));
    CatalogueIndex::Column own;
    const CatalogueIndex::Column &k = orderOf(base, index, col, own);
    const TextColumn &cells = base.column(col);
    const std::vector<int32_t> perRank = rowsPerValue(cells, k, rows);
    for (size_t i = 0; i < counts.size(); ++i) {
        const uint32_t id = listed.ids()[i];
        // An id beyond this column's rank table reads as left out and counts 0.
        const int32_t rank = id < k.rank.size() ? k.rank[id] : -1;
        counts[i] = rank >= 0 ? perRank[size_t(rank)] : 0;
    }
    return listed.withCounts(std::move(counts));
}

} // namespace search
