#pragma once
// The values a parameter offers, as ids of one catalogue column: each value is read
// from the catalogue, trimmed, only when it is shown or asked for, so that a column of
// a million different codes offers them for four bytes each. An id the catalogue no
// longer holds (a list kept past a new load) reads as empty.
#include "catalogue/core/columnstore.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class OfferedValues
{
public:
    OfferedValues() = default;
    OfferedValues(const ColumnStore *store, int col, std::vector<uint32_t> ids)
        : m_store(store), m_col(col), m_ids(std::move(ids))
    {
    }

    qsizetype size() const { return qsizetype(m_ids.size()); }
    bool isEmpty() const { return m_ids.empty(); }
    QString at(qsizetype i) const;
    QStringList toStringList() const;
    QString join(QChar separator) const { return toStringList().join(separator); }
    // The same list: the same column's same ids.
    bool operator==(const OfferedValues &o) const
    {
        return m_ids == o.m_ids && (m_ids.empty() || (m_store == o.m_store && m_col == o.m_col));
    }

private:
    const ColumnStore *m_store = nullptr;
    int m_col = 0;
    std::vector<uint32_t> m_ids;
};
