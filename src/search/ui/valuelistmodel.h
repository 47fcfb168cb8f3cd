#pragma once
// The list of a value box: the values its parameter offers, read from the catalogue
// only for the rows the list shows, or a list of texts set as such. Display and edit
// roles are an entry plain; MarkedTextRole the entry as stored, which a choice is. Each
// offered value's count of articles is its note (widgets::NoteRole), while counts are
// shown; the text itself never holds it. While the box holds a choice, each entry is
// ticked when it is one of the values chosen (Qt::CheckStateRole), as the tablet list
// ticks them.
#include "search/core/offeredvalues.h"

#include <QAbstractListModel>
#include <QStringList>

class ValueListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setTexts(QStringList texts);
    // Returns false when only the counts changed: the list keeps its rows (and an open
    // drop-down its place).
    bool setOffered(OfferedValues values);
    // The values chosen, ticked; none chosen: no entry has a tick box.
    void setChosen(bool chosen, const QStringList &values);
    QStringList texts() const;
    // The offered values as set (none while the list is of plain texts).
    const OfferedValues &offered() const { return m_offered; }
    void setCountsShown(bool shown);
    bool countsShown() const { return m_countsShown; }
    // The list is this one of offered values.
    bool offers(const OfferedValues &values) const { return m_isOffered && m_offered == values; }

private:
    QStringList m_texts;
    OfferedValues m_offered;
    bool m_isOffered = false;
    bool m_countsShown = true;
    bool m_ticks = false;
    QStringList m_chosenKeys; // util::SameTextKey of the values chosen
};
