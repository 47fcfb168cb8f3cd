#include "search/core/columnindex.h"

#include "util/core/sametext.h"
#include "util/core/threadpool.h"

#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>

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

QStringView trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

} // namespace

void CatalogueIndex::buildColumn(const TextColumn &cells, const QCollator &collator, Column &out)
{
    // Texts with the same key (util/core/sametext.h) are one value and share a place;
    // the collator only orders the places. Equal keys have equal sort keys, so after
    // sorting by sort key, then key, each value's texts lie side by side. A collator
    // blind to case gives a plain ASCII text the sort key of its key (its lower case)
    // without the copy.
    const bool caseBlind = collator.compare(QStringLiteral("a"), QStringLiteral("A")) == 0;
    const uint32_t n = cells.distinctCount();
    out.rank.assign(n, -1);
    std::vector<uint32_t> keyed;
    std::vector<util::SameTextKeyRef> sameKeys;
    std::vector<QCollatorSortKey> keys;
    keyed.reserve(n);
    sameKeys.reserve(n);
    keys.reserve(n);
    for (uint32_t id = 0; id < n; ++id) {
        const QStringView t = trimmed(cells.text(id));
        if (t.isEmpty() || t == u"0")
            continue;
        keyed.push_back(id);
        const util::SameTextKeyRef &key = sameKeys.emplace_back(t);
        keys.push_back(collator.sortKey(key.isAscii() && !caseBlind ? util::SameTextKey(t.toString())
                                                                    : key.text().toString()));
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
        out.rank[keyed[size_t(order[i])]] = rank;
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
    // Columns are independent: the pool's threads share them out.
    util::threadPool().parallelFor(m_cols.size(), [&](size_t c) {
        buildColumn(SGDB.column(int(c)), collatorLike(collator), m_cols[c]);
    }, 1);
}
