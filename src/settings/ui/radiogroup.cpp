/*
 * A group box of radio buttons whose ids in the QButtonGroup are their item indexes, so the
 * checked id is the selected index.
 */
#include "settings/ui/radiogroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_items(items)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *rb = new QRadioButton(items.at(i), this);
        m_group->addButton(rb, i);
        layout->addWidget(rb);
    }
}

int RadioGroup::itemIndex() const
{
    // checkedId is -1 when no button is checked, the "no item" value.
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // Any other index, -1 included, unchecks every button.
    if (index >= 0 && index < m_items.size()) {
        m_group->button(index)->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button by itself.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}
