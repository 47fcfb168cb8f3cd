/*
 * Serves a flat list from either plain texts or OfferedValues, with m_isOffered choosing the
 * source. The display and edit roles give the entry plain, MarkedTextRole gives it as stored, and
 * NoteRole gives its count. CheckStateRole ticks the entries that match the chosen values by
 * SameTextKey. Setters that leave the rows unchanged emit dataChanged for that one role; a change
 * of rows resets the model.
 */
#include "search/ui/valuelistmodel.h"

#include "util/core/cellmarkup.h"
#include "util/core/sametext.h"
#include "widgets/itemroles.h"

int ValueListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_isOffered ? m_offered.size() : m_texts.size());
}

QVariant ValueListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index whose row is past the current source, for example one kept from before a
    // reset.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::CheckStateRole) {
        if (!m_ticks)
            return {};
        const QString marked = m_isOffered ? m_offered.at(index.row()) : m_texts.at(index.row());
        // Matching by key ticks a chosen value even when it is spelt differently from the entry.
        return m_chosenKeys.contains(util::SameTextKey(marked)) ? Qt::Checked : Qt::Unchecked;
    }
    if (role == widgets::NoteRole) {
        // n is -1 for a list of plain texts or when counts are hidden, which leaves the row
        // without a note.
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
    // An empty model gets no signal, since index(-1) would be invalid.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {widgets::NoteRole});
}

void ValueListModel::setTexts(QStringList texts)
{
    beginResetModel();
    m_texts = std::move(texts);
    // Drops the offered values, so that texts() and rowCount read m_texts alone.
    m_offered = OfferedValues();
    m_isOffered = false;
    endResetModel();
}

bool ValueListModel::setOffered(OfferedValues values)
{
    // The same store, column and ids mean the same rows, and only the counts may differ. The model
    // then refreshes just the notes and returns false, so the box keeps its text untouched.
    if (m_isOffered && m_offered.store() == values.store() && m_offered.column() == values.column()
        && m_offered.ids() == values.ids()) {
        m_offered = std::move(values);
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {widgets::NoteRole});
        return false;
    }
    beginResetModel();
    m_offered = std::move(values);
    m_texts.clear();
    m_isOffered = true;
    endResetModel();
    return true;
}

void ValueListModel::setChosen(bool chosen, const QStringList &values)
{
    QStringList keys;
    for (const QString &v : values)
        keys << util::SameTextKey(v);
    // Nothing changed, so the views are spared a repaint of every row.
    if (chosen == m_ticks && keys == m_chosenKeys)
        return;
    m_ticks = chosen;
    m_chosenKeys = keys;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

QStringList ValueListModel::texts() const
{
    return m_isOffered ? m_offered.toStringList() : m_texts;
}
