/*
 * Turns stored ids into texts on demand. at gives an empty string for an index, column or id the
 * store does not cover, and ids stands in a shared empty list when none was given.
 */
#include "search/core/offeredvalues.h"

#include "util/core/strfun.h"

QString OfferedValues::at(qsizetype i) const
{
    if (i < 0 || i >= size() || !m_store || m_col >= m_store->colCount())
        return QString();
    const uint32_t id = ids()[size_t(i)];
    return id < m_store->distinctCount(m_col) ? util::Trim(m_store->text(m_col, id).toString()) : QString();
}

const std::vector<uint32_t> &OfferedValues::ids() const
{
    static const std::vector<uint32_t> none;
    return m_ids ? *m_ids : none;
}

QStringList OfferedValues::toStringList() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}
