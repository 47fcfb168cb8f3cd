#include "search/core/columnindex.h"

#include "util/core/sametext.h"
#include "util/core/strfun.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QSet>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

namespace {

QCollator collatorLike(const QCollator &model)
{
    // A collator of its own per thread: the underlying one is not safe to share.
    QCollator c(model.locale());
    c.setCaseSensitivity(model.caseSensitivity());
    c.setNumericMode(model.numericMode());
    c.setIgnorePunctuation(model.ignorePunctuation());
    return c;
}

// Open addressing from a text's storage address to its text number; -1 when new.
class PointerIds
{
public:
    PointerIds() : m_keys(1024, nullptr), m_ids(1024, -1) {}
    int32_t &at(const void *key)
    {
        if ((m_used + 1) * 2 > m_keys.size())
            grow();
        size_t i = slot(key);
        if (!m_keys[i]) {
            m_keys[i] = key;
            ++m_used;
        }
        return m_ids[i];
    }

private:
    size_t slot(const void *key) const
    {
        const size_t mask = m_keys.size() - 1;
        size_t i = (reinterpret_cast<uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15ull >> 20 & mask;
        while (m_keys[i] && m_keys[i] != key)
            i = (i + 1) & mask;
        return i;
    }
    void grow()
    {
        std::vector<const void *> keys(m_keys.size() * 2, nullptr);
        std::vector<int32_t> ids(m_keys.size() * 2, -1);
        std::swap(keys, m_keys);
        std::swap(ids, m_ids);
        for (size_t j = 0; j < keys.size(); ++j) {
            if (keys[j]) {
                const size_t i = slot(keys[j]);
                m_keys[i] = keys[j];
                m_ids[i] = ids[j];
            }
        }
    }

    std::vector<const void *> m_keys;
    std::vector<int32_t> m_ids;
    size_t m_used = 0;
};

} // namespace

void CatalogueIndex::buildColumn(const std::vector<QString> &cells, const QCollator &collator, Column &out)
{
    out = {};
    out.cellText.resize(cells.size());
    // Cells read from a workbook's shared texts share their storage: a cell whose storage
    // was met before is known without hashing its text. Equal texts with storages of their
    // own are merged by their text, except in a column of (nearly) distinct texts, where
    // the hashing would find almost nothing: there the equal sort keys merge them below.
    PointerIds byStorage;
    QHash<QString, int32_t> seen;
    bool byText = true;
    {
        QSet<QString> sample;
        const size_t probe = std::min<size_t>(cells.size(), 2048);
        for (size_t r = 0; r < probe; ++r)
            sample.insert(cells[r]);
        byText = size_t(sample.size()) * 10 < probe * 9;
        if (byText)
            seen.reserve(qsizetype(sample.size() * 2 > qsizetype(probe) ? cells.size() : 1024));
    }
    for (size_t r = 0; r < cells.size(); ++r) {
        int32_t &known = byStorage.at(cells[r].constData());
        if (known < 0) {
            if (!byText) {
                known = int32_t(out.texts.size());
                out.texts.push_back(cells[r]);
            } else {
                auto it = seen.constFind(cells[r]);
                if (it == seen.cend()) {
                    it = seen.insert(cells[r], int32_t(out.texts.size()));
                    out.texts.push_back(cells[r]);
                }
                known = it.value();
            }
        }
        out.cellText[r] = known;
    }

    // Texts with the same key (util/core/sametext.h) are one value and share a place;
    // the collator only orders the places. Equal keys have equal sort keys, so after
    // sorting by sort key, then key, each value's texts lie side by side. A collator
    // blind to case gives a plain ASCII text the sort key of its key (its lower case)
    // without the copy. Blindness is asked of the sort keys themselves: the C locale's
    // collator compares without regard to case but its sort keys are the code units,
    // which would part "rosso" from "ROSSO" whenever another value sorts between them.
    const bool caseBlind = collator.sortKey(QStringLiteral("a")).compare(collator.sortKey(QStringLiteral("A"))) == 0;
    const size_t n = out.texts.size();
    out.trimmed.resize(n);
    out.rank.assign(n, -1);
    std::vector<int32_t> keyed;
    std::vector<util::SameTextKeyRef> sameKeys;
    std::vector<QCollatorSortKey> keys;
    keyed.reserve(n);
    sameKeys.reserve(n);
    keys.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const QString &raw = out.texts[i];
        const bool padded = !raw.isEmpty() && (raw.front().unicode() <= 32 || raw.back().unicode() <= 32);
        out.trimmed[i] = padded ? util::Trim(raw) : raw;
        const QString &t = out.trimmed[i];
        if (t.isEmpty() || t == QLatin1String("0"))
            continue;
        keyed.push_back(int32_t(i));
        const util::SameTextKeyRef &key = sameKeys.emplace_back(t);
        keys.push_back(collator.sortKey(key.isAscii() && !caseBlind ? util::SameTextKey(t) : key.text()));
    }
    std::vector<int32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const int byCollator = keys[size_t(a)].compare(keys[size_t(b)]);
        if (byCollator != 0)
            return byCollator < 0;
        return util::SameTextKeyRef::compare(sameKeys[size_t(a)], sameKeys[size_t(b)]) < 0;
    });
    int32_t rank = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || !(sameKeys[size_t(order[i - 1])] == sameKeys[size_t(order[i])]))
            ++rank;
        out.rank[size_t(keyed[size_t(order[i])])] = rank;
    }
    out.rankCount = rank + 1;
}

QCollator CatalogueIndex::localeCollator()
{
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(false);
    return c;
}

void CatalogueIndex::clear()
{
    m_old.release(std::move(m_cols));
    m_cols.clear();
    m_base = nullptr;
    m_rows = 0;
}

bool CatalogueIndex::isBuiltFor(const StringGrid &SGDB) const
{
    return m_base == &SGDB && m_rows == SGDB.rowCount() && colCount() == SGDB.colCount();
}

void CatalogueIndex::build(const StringGrid &SGDB, const QCollator &collator)
{
    m_old.release(std::move(m_cols));
    m_cols.clear();
    m_cols.resize(size_t(SGDB.colCount()));
    m_base = &SGDB;
    m_rows = SGDB.rowCount();
    // Columns are independent: a few helper threads share them out.
    const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    std::atomic<int> next{0};
    auto work = [&] {
        const QCollator own = collatorLike(collator);
        for (int c = next++; c < SGDB.colCount(); c = next++)
            buildColumn(SGDB.column(c), own, m_cols[size_t(c)]);
    };
    if (workers == 1 || SGDB.colCount() == 1 || SGDB.rowCount() < 2000) {
        work();
        return;
    }
    std::vector<std::thread> threads;
    for (int i = 1; i < std::min(workers, SGDB.colCount()); ++i)
        threads.emplace_back(work);
    work();
    for (auto &t : threads)
        t.join();
}
