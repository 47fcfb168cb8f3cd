#include "search/core/columnindex.h"

#include "catalogue/core/applicaregole.h"
#include "search/core/collationkeys.h"
#include "search/core/numberreading.h"
#include "util/core/cellmarkup.h"
#include "util/core/sametext.h"
#include "util/core/threadpool.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace {

QStringView trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

// Texts at least this many are keyed and sorted in pieces on the pool.
constexpr size_t Piece = 16384;

// One text that is a value: its id, and where its key for util::SameText is (a plain
// ASCII text stands for its own key).
struct Entry {
    static constexpr uint32_t Ascii = ~uint32_t(0);
    uint32_t id;
    uint32_t foreign; // index into the keys of the other texts, or Ascii
};

// What a column's values are ordered by: texts that read completely as numbers first,
// by value; then each value's collation key (digit runs by value), then its key. A
// value is a group of texts with one key; its first text in the column stands for it.
struct Values {
    const TextColumn &cells;
    std::vector<Entry> entries;
    std::vector<QString> foreign;       // keys of the texts that are not plain ASCII
    std::vector<uint32_t> groupOf;      // per entry: its value
    std::vector<uint32_t> first;        // per value: the entry standing for it
    util::PodBuffer<char> keys;         // per value: collation keys, one after the other
    std::vector<uint32_t> keyAt;        // per value: where its collation key starts
    std::vector<double> number;         // per value: its number, when it reads as one
    std::vector<char> isNumber;

    QStringView sameKey(const Entry &e) const
    {
        return e.foreign == Entry::Ascii ? trimmed(cells.text(e.id)) : QStringView(foreign[e.foreign]);
    }
    int compareSame(uint32_t a, uint32_t b) const
    {
        const Entry &x = entries[a], &y = entries[b];
        return util::compareSameTextKeys(sameKey(x), x.foreign == Entry::Ascii, sameKey(y), y.foreign == Entry::Ascii);
    }
    // Values a and b.
    bool before(uint32_t a, uint32_t b) const
    {
        if (isNumber[a] != isNumber[b])
            return isNumber[a];
        if (isNumber[a] && number[a] != number[b])
            return number[a] < number[b];
        const int byCollator = CollationKeys::compare(keys.data() + keyAt[a], keys.data() + keyAt[b]);
        return byCollator != 0 ? byCollator < 0 : compareSame(first[a], first[b]) < 0;
    }
};

// Gathers the entries into values in one pass over a hash table of keys; the first
// entry of each value in the column stands for it. (The columns are built side by
// side on the pool, so one column's pass is one thread's.)
void groupByKey(Values &v)
{
    constexpr uint32_t Free = ~uint32_t(0);
    const size_t n = v.entries.size();
    size_t slots = 16;
    while (slots < 2 * n)
        slots *= 2;
    std::vector<uint32_t> table(slots, Free); // per slot: a value
    v.groupOf.assign(n, 0);
    for (uint32_t e = 0; e < n; ++e) {
        const Entry &entry = v.entries[e];
        size_t at = util::hashSameTextKey(v.sameKey(entry), entry.foreign == Entry::Ascii) & (slots - 1);
        while (table[at] != Free && v.compareSame(v.first[table[at]], e) != 0)
            at = (at + 1) & (slots - 1);
        if (table[at] == Free) {
            table[at] = uint32_t(v.first.size());
            v.first.push_back(e);
        }
        v.groupOf[e] = table[at];
    }
}

// The collation key of every value, made in pieces on the pool, each with a collator
// of its own. A collator blind to case keys a plain ASCII text as it is (its key
// would give the same bytes); otherwise by its key, its lower case.
void makeKeys(Values &v, const QCollator &collator, bool caseBlind)
{
    const size_t n = v.first.size();
    struct Keys {
        util::PodBuffer<char> bytes;
        std::vector<uint32_t> at;
    };
    std::vector<Keys> pieces((n + Piece - 1) / Piece);
    v.number.assign(n, 0);
    v.isNumber.assign(n, 0);
    const bool commaDecimal = search::decimalCommaLocale();
    util::threadPool().parallelFor(pieces.size(), [&](size_t p) {
        const CollationKeys maker(collator);
        Keys &k = pieces[p];
        QString lower, shown;
        for (size_t i = p * Piece; i < std::min(n, (p + 1) * Piece); ++i) {
            const Entry &e = v.entries[v.first[i]];
            if (const std::optional<double> number =
                    search::readWholeNumber(trimmed(v.cells.text(e.id)), commaDecimal)) {
                v.number[i] = *number;
                v.isNumber[i] = 1;
            }
            k.at.push_back(uint32_t(k.bytes.size()));
            QStringView text = v.sameKey(e);
            if (e.foreign == Entry::Ascii && !caseBlind) {
                lower = util::SameTextKey(text.toString());
                text = lower;
            }
            // A formatted value sorts by what it shows: "[b:rosso]" among the r's.
            if (text.contains(u'[') || text.contains(u'$') || text.contains(u'#')) {
                shown = markup::plain(text);
                text = shown;
            }
            maker.append(text, k.bytes);
        }
    }, 1);
    v.keyAt.reserve(n);
    for (Keys &k : pieces) {
        const uint32_t base = uint32_t(v.keys.size());
        for (const uint32_t at : k.at)
            v.keyAt.push_back(base + at);
        v.keys.append(k.bytes.data(), k.bytes.size());
        k = Keys();
    }
}

// Sorts `order` by `less`: pieces sorted on the pool, then merged pairwise.
template <typename Less>
void sortOnPool(std::vector<uint32_t> &order, Less less)
{
    const size_t n = order.size();
    const size_t pieces = (n + Piece - 1) / Piece;
    util::ThreadPool &pool = util::threadPool();
    pool.parallelFor(pieces, [&](size_t p) {
        std::sort(order.begin() + std::ptrdiff_t(p * Piece), order.begin() + std::ptrdiff_t(std::min(n, (p + 1) * Piece)),
                  less);
    }, 1);
    for (size_t width = Piece; width < n; width *= 2) {
        const size_t pairs = (n + 2 * width - 1) / (2 * width);
        pool.parallelFor(pairs, [&](size_t k) {
            const size_t begin = k * 2 * width, middle = std::min(n, begin + width), end = std::min(n, begin + 2 * width);
            if (middle < end)
                std::inplace_merge(order.begin() + std::ptrdiff_t(begin), order.begin() + std::ptrdiff_t(middle),
                                   order.begin() + std::ptrdiff_t(end), less);
        }, 1);
    }
}

// For each text of a column, the values contained in it: every stretch of its key as
// long as some value's key is looked up among the values' keys.
void findWithin(const TextColumn &cells, CatalogueIndex::Column &out)
{
    const uint32_t n = cells.distinctCount();
    std::vector<QString> keys(n);
    std::unordered_map<std::u16string_view, int32_t> rankOf;
    std::vector<qsizetype> lengths;
    for (uint32_t id = 0; id < n; ++id) {
        if (out.rank[id] < 0)
            continue;
        keys[id] = util::SameTextKey(trimmed(cells.text(id)).toString());
        const QString &k = keys[id];
        rankOf.emplace(std::u16string_view(reinterpret_cast<const char16_t *>(k.utf16()), size_t(k.size())), out.rank[id]);
        lengths.push_back(k.size());
    }
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    out.withinStart.assign(size_t(n) + 1, 0);
    out.within.clear();
    std::vector<int32_t> found;
    for (uint32_t id = 0; id < n; ++id) {
        out.withinStart[id] = uint32_t(out.within.size());
        if (out.rank[id] < 0)
            continue;
        const std::u16string_view k(reinterpret_cast<const char16_t *>(keys[id].utf16()), size_t(keys[id].size()));
        found.clear();
        for (size_t at = 0; at < k.size(); ++at) {
            for (const qsizetype len : lengths) {
                if (at + size_t(len) > k.size())
                    break;
                const auto hit = rankOf.find(k.substr(at, size_t(len)));
                if (hit != rankOf.end())
                    found.push_back(hit->second);
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        out.within.insert(out.within.end(), found.begin(), found.end());
    }
    out.withinStart[n] = uint32_t(out.within.size());
}

} // namespace

bool CatalogueIndex::matchesContained(const ColumnStore &SGDB, int col)
{
    return col >= 0 && col < SGDB.colCount() && SGDB.rowCount() > 0 && SGDB.textOf(col, 0).startsWith(MarcaContiene);
}

void CatalogueIndex::buildColumn(const TextColumn &cells, const QCollator &collator, Column &out, bool contained)
{
    // Texts with the same key (util/core/sametext.h) are one value and share a place;
    // the collator only orders the places.
    // Read from its settings, not by comparing: the collator is shared by the threads.
    const bool caseBlind = CollationKeys::blindToCase(collator);
    const uint32_t n = cells.distinctCount();
    out.rank.assign(n, -1);
    Values v{cells, {}, {}, {}, {}, {}, {}, {}, {}};
    for (uint32_t id = 0; id < n; ++id) {
        const QStringView t = trimmed(cells.text(id));
        if (t.isEmpty() || t == u"0")
            continue;
        if (util::isPlainAscii(t)) {
            v.entries.push_back({id, Entry::Ascii});
        } else {
            v.entries.push_back({id, uint32_t(v.foreign.size())});
            v.foreign.push_back(util::SameTextKey(t.toString()));
        }
    }
    // The values first, by their keys alone: a collator need not put the texts of
    // one value side by side (a Turkish one sorts "ISTANBUL" among the dotless i's,
    // away from "istanbul").
    groupByKey(v);
    makeKeys(v, collator, caseBlind);
    std::vector<uint32_t> places(v.first.size());
    std::iota(places.begin(), places.end(), 0);
    sortOnPool(places, [&v](uint32_t a, uint32_t b) { return v.before(a, b); });
    std::vector<int32_t> rankOf(places.size());
    for (size_t i = 0; i < places.size(); ++i)
        rankOf[places[i]] = int32_t(i);
    for (size_t e = 0; e < v.entries.size(); ++e)
        out.rank[v.entries[e].id] = rankOf[v.groupOf[e]];
    out.rankCount = int32_t(places.size());
    out.withinStart.clear();
    out.within.clear();
    if (contained)
        findWithin(cells, out);
}

QCollator CatalogueIndex::localeCollator()
{
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(true);
    return c;
}

void CatalogueIndex::clear()
{
    std::vector<Column>().swap(m_cols);
    m_base = nullptr;
    m_rows = 0;
}

bool CatalogueIndex::isBuiltFor(const ColumnStore &SGDB) const
{
    if (m_base != &SGDB || m_rows != SGDB.rowCount() || colCount() != SGDB.colCount())
        return false;
    for (int c = 0; c < colCount(); ++c)
        if (m_cols[size_t(c)].rank.size() != SGDB.distinctCount(c))
            return false;
    return true;
}

void CatalogueIndex::build(const ColumnStore &SGDB, const QCollator &collator)
{
    clear();
    m_cols.resize(size_t(SGDB.colCount()));
    m_base = &SGDB;
    m_rows = SGDB.rowCount();
    // Columns are independent: the pool's threads share them out (and a large one is
    // itself split).
    util::threadPool().parallelFor(m_cols.size(), [&](size_t c) {
        buildColumn(SGDB.column(int(c)), collator, m_cols[c], matchesContained(SGDB, int(c)));
    }, 1);
}
