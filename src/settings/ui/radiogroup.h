#pragma once
// A captioned group of radio buttons addressed by item index; -1 is "no item".
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QStringList items() const { return m_items; }

private:
    QButtonGroup *m_group;
    QStringList m_items;
};
