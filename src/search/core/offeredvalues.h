#pragma once
// The values a parameter offers, as ids of one catalogue column: each value is read
// from the catalogue, trimmed, only when it is shown or asked for, so that a column of
// a million different codes offers them for four bytes each. An id the catalogue no
// longer holds (a list kept past a new load) reads as empty. Each value may carry the
// number of articles choosing it leaves under the other choices.
#include "catalogue/core/columnstore.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class OfferedValues
{
public:
    OfferedValues() = default;
    OfferedValues(const ColumnStore *store, int col, std::vector<uint32_t> ids, std::vector<int32_t> counts = {})
        : OfferedValues(store, col, std::make_shared<const std::vector<uint32_t>>(std::move(ids)), std::move(counts))
    {
    }

    qsizetype size() const { return qsizetype(ids().size()); }
    bool isEmpty() const { return ids().empty(); }
    QString at(qsizetype i) const;
    QStringList toStringList() const;
    QString join(QChar separator) const { return toStringList().join(separator); }
    // The same list: the same column's same ids, with the same counts.
    bool operator==(const OfferedValues &o) const
    {
        return ids() == o.ids() && m_counts == o.m_counts && (isEmpty() || (m_store == o.m_store && m_col == o.m_col));
    }

    bool hasCounts() const { return !m_counts.empty(); }
    // Articles value i leads to; -1 when the list carries no counts.
    int count(qsizetype i) const { return hasCounts() && i >= 0 && i < size() ? m_counts[size_t(i)] : -1; }
    const std::vector<uint32_t> &ids() const;
    const ColumnStore *store() const { return m_store; }
    int column() const { return m_col; }
    // The same values with other counts (one per value, or none); the values are
    // shared, not copied, so that keeping a list for later costs little.
    OfferedValues withCounts(std::vector<int32_t> counts) const { return OfferedValues(m_store, m_col, m_ids, std::move(counts)); }

private:
    OfferedValues(const ColumnStore *store, int col, std::shared_ptr<const std::vector<uint32_t>> ids,
                  std::vector<int32_t> counts)
        : m_store(store), m_col(col), m_ids(std::move(ids)), m_counts(std::move(counts))
    {
        if (m_counts.size() != this->ids().size())
            m_counts.clear();
    }

    const ColumnStore *m_store = nullptr;
    int m_col = 0;
    std::shared_ptr<const std::vector<uint32_t>> m_ids;
    std::vector<int32_t> m_counts;
};
