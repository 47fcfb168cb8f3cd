#include "search/ui/valuelistmodel.h"

#include "util/core/cellmarkup.h"
#include "widgets/itemroles.h"

int ValueListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_isOffered ? m_offered.size() : m_texts.size());
}

QVariant ValueListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == widgets::NoteRole) {
        const int n = m_isOffered && m_countsShown ? m_offered.count(index.row()) : -1;
        return n >= 0 ? QVariant(QString::number(n)) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != widgets::MarkedTextRole)
        return {};
    const QString marked = m_isOffered ? m_offered.at(index.row()) : m_texts.at(index.row());
    // The box's edit field shows the entry picked plain (EditRole); the box knows it marked.
    return role == widgets::MarkedTextRole ? marked : markup::plain(marked);
}

void ValueListModel::setCountsShown(bool shown)
{
    if (shown == m_countsShown)
        return;
    m_countsShown = shown;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {widgets::NoteRole});
}

void ValueListModel::setTexts(QStringList texts)
{
    beginResetModel();
    m_texts = std::move(texts);
    m_offered = OfferedValues();
    m_isOffered = false;
    endResetModel();
}

void ValueListModel::setOffered(OfferedValues values)
{
    beginResetModel();
    m_offered = std::move(values);
    m_texts.clear();
    m_isOffered = true;
    endResetModel();
}

QStringList ValueListModel::texts() const
{
    return m_isOffered ? m_offered.toStringList() : m_texts;
}
