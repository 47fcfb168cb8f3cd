#pragma once
// The list of a value box: the values its parameter offers, read from the catalogue
// only for the rows the list shows, or a list of texts set as such. Display and edit
// roles are an entry plain; MarkedTextRole the entry as stored, which a choice is.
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
    void setOffered(OfferedValues values);
    QStringList texts() const;
    // The list is this one of offered values.
    bool offers(const OfferedValues &values) const { return m_isOffered && m_offered == values; }

private:
    QStringList m_texts;
    OfferedValues m_offered;
    bool m_isOffered = false;
};
