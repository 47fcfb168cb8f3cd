#include "catalogue/core/storefill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The most slots a column's table of recent values grows to, and the fewest it starts
// with: a sheet may have 16,384 columns of one cell each, which must cost a few hundred
// bytes apiece, not a long column's table.
constexpr unsigned CacheBits = 12;
constexpr unsigned FirstCacheBits = 4;

size_t slotOf(uint64_t key, unsigned bits)
{
    return size_t((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull >> (64 - bits));
}

// Direct-mapped, the latest value of a slot wins. It doubles (and starts again empty)
// each time its column has missed in it twice as often as it has slots.
template <typename Slot>
class RecentTable
{
public:
    Slot &at(uint64_t key)
    {
        if (m_slots.empty())
            resize(FirstCacheBits);
        return m_slots[slotOf(key, m_bits)];
    }
    // After a miss has been written into its slot; slots got before are gone when it grows.
    void missed()
    {
        if (++m_misses > 2 * m_slots.size() && m_bits < CacheBits)
            resize(m_bits + 1);
    }

private:
    void resize(unsigned bits)
    {
        m_bits = bits;
        m_misses = 0;
        m_slots.assign(size_t(1) << bits, Slot{});
    }

    std::vector<Slot> m_slots;
    unsigned m_bits = 0;
    size_t m_misses = 0;
};

} // namespace

// What one column met lately.
struct StoreFiller::ColumnCache
{
    struct Number {
        uint64_t bits = 0;
        uint32_t id = TextColumn::NoId;
        wb::CellKind kind = wb::CellKind::Empty;
    };
    struct Text {
        uint32_t index = TextColumn::NoId;
        uint32_t id = 0;
    };
    // A text of a batch's own, valid in that batch only.
    struct BatchText {
        uint32_t index = TextColumn::NoId;
        uint32_t id = 0;
        uint64_t batch = 0;
    };
    RecentTable<Number> numbers;
    RecentTable<Text> texts;
    RecentTable<BatchText> batchTexts;
};

StoreFiller::StoreFiller(ColumnStore &store, int firstRow, const QLocale &locale, util::ThreadPool *pool)
    : m_store(store), m_first(std::max(firstRow, 0)), m_format(locale), m_pool(pool)
{
    restart();
}

void StoreFiller::expectRows(uint64_t rows)
{
    // A sheet holds at most 1,048,576 rows.
    m_expected = size_t(std::min<uint64_t>(rows, uint64_t(1) << 20));
    for (int c = 0; c < m_cols; ++c)
        m_store.column(c).reserve(size_t(m_first) + m_expected);
}

void StoreFiller::restart()
{
    m_rows = m_first;
    m_cols = 0;
    m_rowsMet = 0;
    m_caches.clear();
    m_reserved.clear();
    for (int c = 0; c < m_store.colCount(); ++c)
        m_store.column(c).resize(size_t(m_rows));
}

StoreFiller::~StoreFiller() = default;

const wb::MarkedTexts *StoreFiller::tableOf(uint32_t text, uint32_t &index, const Texts &texts) const
{
    if (texts.localFlag && (text & texts.localFlag)) {
        index = text & ~texts.localFlag;
        return texts.local && index < texts.local->size() ? texts.local : nullptr;
    }
    index = text;
    return texts.shared && index < texts.shared->size() ? texts.shared : nullptr;
}

bool StoreFiller::blank(const wb::Cell &cell, const Texts &texts) const
{
    switch (cell.kind) {
    case wb::CellKind::Number:
    case wb::CellKind::DateTime:
        return !std::isfinite(cell.number); // a number or a date always shows digits
    case wb::CellKind::Text: {
        uint32_t index = 0;
        const wb::MarkedTexts *table = tableOf(cell.text, index, texts);
        return !table || table->blank(index);
    }
    default:
        return true;
    }
}

uint32_t StoreFiller::idOf(int col, const wb::Cell &cell, const Texts &texts)
{
    TextColumn &column = m_store.column(col);
    std::unique_ptr<ColumnCache> &cache = m_caches[size_t(col)];
    switch (cell.kind) {
    case wb::CellKind::Number:
    case wb::CellKind::DateTime: {
        uint64_t bits;
        std::memcpy(&bits, &cell.number, sizeof bits);
        if (!cache)
            cache = std::make_unique<ColumnCache>();
        ColumnCache::Number &slot = cache->numbers.at(bits);
        if (slot.id != TextColumn::NoId && slot.bits == bits && slot.kind == cell.kind)
            return slot.id;
        const QString t = cell.kind == wb::CellKind::Number ? m_format.number(cell.number)
                                                            : m_format.dateTime(cell.number);
        slot = {bits, column.intern(t), cell.kind};
        const uint32_t id = slot.id;
        cache->numbers.missed();
        return id;
    }
    case wb::CellKind::Text: {
        uint32_t index = 0;
        const wb::MarkedTexts *table = tableOf(cell.text, index, texts);
        if (!table)
            return TextColumn::EmptyId;
        if (!cache)
            cache = std::make_unique<ColumnCache>();
        if (table != texts.shared) {
            // A reader may give one of a batch's texts to many cells of a column.
            ColumnCache::BatchText &slot = cache->batchTexts.at(index);
            if (slot.index == index && slot.batch == m_batch)
                return slot.id;
            slot = {index, column.intern(table->at(index)), m_batch};
            const uint32_t id = slot.id;
            cache->batchTexts.missed();
            return id;
        }
        ColumnCache::Text &slot = cache->texts.at(index);
        if (slot.index == index)
            return slot.id;
        slot = {index, column.intern(table->at(index))};
        const uint32_t id = slot.id;
        cache->texts.missed();
        return id;
    }
    default:
        return TextColumn::EmptyId;
    }
}

void StoreFiller::addRows(std::span<const wb::SheetRow> rows, const Texts &texts)
{
    ++m_batch;
    m_kept.clear();
    int cols = m_cols;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<wb::SheetCell> &cells = rows[i].cells;
        if (cells.empty())
            continue;
        ++m_rowsMet;
        cols = std::max(cols, int(cells.back().col) + 1);
        for (const wb::SheetCell &c : cells) {
            if (!blank(c.cell, texts)) {
                m_kept.push_back(uint32_t(i));
                break;
            }
        }
    }
    widen(cols);
    if (m_kept.empty())
        return;
    if (m_caches.size() < size_t(m_cols))
        m_caches.resize(size_t(m_cols));
    const auto fill = [&](size_t c) {
        TextColumn &column = m_store.column(int(c));
        const uint32_t col = uint32_t(c);
        for (const uint32_t i : m_kept) {
            const std::vector<wb::SheetCell> &cells = rows[i].cells;
            // Most rows hold every column: the cell of column c is then the c-th.
            const wb::SheetCell *cell = nullptr;
            if (c < cells.size() && cells[c].col == col) {
                cell = &cells[c];
            } else {
                const auto it = std::lower_bound(cells.begin(), cells.end(), col,
                                                 [](const wb::SheetCell &x, uint32_t k) { return x.col < k; });
                if (it != cells.end() && it->col == col)
                    cell = &*it;
            }
            column.appendId(cell ? idOf(int(c), cell->cell, texts) : TextColumn::EmptyId);
        }
    };
    if (m_pool)
        m_pool->parallelFor(size_t(m_cols), fill, 1);
    else
        for (size_t c = 0; c < size_t(m_cols); ++c)
            fill(c);
    m_rows += int(m_kept.size());
}

void StoreFiller::widen(int cols)
{
    // Only the sheet's columns are filled: the store ends as wide as the sheet, and a
    // column that the sheet reaches late gets empty cells for the rows before.
    if (cols <= m_cols)
        return;
    if (cols > m_store.colCount())
        m_store.setColCount(cols);
    for (int c = m_cols; c < cols; ++c) {
        m_store.column(c).reserve(size_t(m_first) + m_expected);
        m_store.column(c).resize(size_t(m_rows));
    }
    m_cols = cols;
}

void StoreFiller::addColumns(const wb::ColumnBatch &batch)
{
    ++m_batch;
    const size_t rows = batch.rowNumbers.size();
    m_rowsMet += qint64(rows);
    widen(int(batch.columns.size()));
    m_keptAt.resize(rows);
    uint32_t kept = 0;
    for (size_t r = 0; r < rows; ++r) {
        m_keptAt[r] = kept;
        kept += batch.kept[r] ? 1 : 0;
    }
    if (kept == 0)
        return;
    if (m_idsOf.size() < size_t(m_cols)) {
        m_idsOf.resize(size_t(m_cols));
        m_reserved.resize(size_t(m_cols));
    }
    const size_t first = size_t(m_rows);
    const auto fill = [&](size_t c) {
        TextColumn &column = m_store.column(int(c));
        column.resize(first + kept);
        if (c >= batch.columns.size())
            return;
        const wb::ColumnCells &cells = batch.columns[c];
        if (!cells.dictionary)
            return;
        const wb::MarkedTexts &dictionary = *cells.dictionary;
        const bool hashed = cells.hashes.size() == dictionary.size();
        if (!m_reserved[c] && cells.rows.size() >= 256) {
            // A column whose texts are nearly all new in a batch (codes, descriptions)
            // takes room for the rest of the sheet at once: its table is not rebuilt
            // again and again, nor its texts moved.
            m_reserved[c] = true;
            if (dictionary.size() * 4 >= cells.rows.size() * 3 && m_expected > size_t(m_rows)) {
                const double share = double(dictionary.size()) / double(cells.rows.size());
                const size_t more = size_t(double(m_expected - size_t(m_rows)) * share);
                const double units = double(dictionary.unitCount()) / double(std::max<size_t>(dictionary.size(), 1));
                column.reserveTexts(column.distinctCount() + more, column.unitCount() + size_t(units * double(more)));
            }
        }
        std::vector<uint32_t> &ids = m_idsOf[c];
        if (kept == rows && hashed) {
            // Every text is used: each is looked up in turn, the places of those a few
            // ahead brought into the cache meanwhile.
            constexpr size_t Ahead = 8;
            ids.resize(dictionary.size());
            for (size_t t = 0; t < dictionary.size(); ++t) {
                if (t + Ahead < dictionary.size())
                    column.prefetch(cells.hashes[t + Ahead]);
                ids[t] = column.intern(dictionary.at(t), cells.hashes[t]);
            }
            for (size_t k = 0; k < cells.rows.size(); ++k)
                column.setId(first + cells.rows[k], ids[cells.texts[k]]);
            return;
        }
        ids.assign(dictionary.size(), TextColumn::NoId);
        for (size_t k = 0; k < cells.rows.size(); ++k) {
            const uint32_t r = cells.rows[k];
            const uint32_t t = cells.texts[k];
            if (!batch.kept[r] || t >= ids.size())
                continue;
            uint32_t &id = ids[t];
            if (id == TextColumn::NoId)
                id = hashed ? column.intern(dictionary.at(t), cells.hashes[t]) : column.intern(dictionary.at(t));
            column.setId(first + m_keptAt[r], id);
        }
    };
    if (m_pool)
        m_pool->parallelFor(size_t(m_cols), fill, 1);
    else
        for (size_t c = 0; c < size_t(m_cols); ++c)
            fill(c);
    m_rows += int(kept);
}

void StoreFiller::finish()
{
    m_caches.clear();
    m_store.setColCount(std::max(m_cols, 1));
    for (int c = 0; c < m_store.colCount(); ++c)
        m_store.column(c).resize(size_t(m_rows));
    m_store.finishRows();
    if (m_pool)
        m_pool->parallelFor(size_t(m_store.colCount()), [&](size_t c) { m_store.column(int(c)).shrinkToFit(); }, 1);
    else
        m_store.shrinkToFit();
}
