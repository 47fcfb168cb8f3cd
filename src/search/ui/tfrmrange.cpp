#include "search/ui/tfrmrange.h"

#include "search/ui/dialogshape.h"
#include "util/core/cellmarkup.h"
#include "widgets/fingersizes.h"
#include "widgets/fonts.h"
#include "widgets/itemroles.h"
#include "widgets/markeditemdelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

namespace {
// An entry shows formatted in the list; picked, it is a bound as the edit field can
// show it, plain, which is also the number it is read as.
void fill(QComboBox *combo, const QStringList &entries, const QString &text)
{
    auto *model = static_cast<QStandardItemModel *>(combo->model());
    model->clear();
    for (const QString &e : entries) {
        auto *item = new QStandardItem(markup::plain(e));
        item->setData(e, widgets::MarkedTextRole);
        item->setEditable(false);
        model->appendRow(item);
    }
    // The proposed bound, with no entry of the list picked.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QComboBox *boundBox(QWidget *parent, const char *name, int x)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // A typed bound is a bound, not a new entry of the list, and exactly what was
    // typed: no inline completion from the list ("1" would become "1000"), so Enter
    // also presses "Imposta" at once instead of accepting a completion.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setModel(new QStandardItemModel(c));
    c->setItemDelegate(new widgets::MarkedItemDelegate(markup::Lines::Joined, c));
    c->setFont(fonts::tahoma(16, true));
    c->setGeometry(x, 43, 145, 27);
    c->setMaxVisibleItems(20);
    // A column of tens of thousands of values opens its list at once with rows of one height.
    if (auto *list = qobject_cast<QListView *>(c->view()))
        list->setUniformItemSizes(true);
    return c;
}
} // namespace

TfrmRange::TfrmRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRange"));
    dialogshape::apply(this, QStringLiteral("Impostazione del range di ricerca"), 387, 130);

    LabelDa = new QLabel(QStringLiteral("Da"), this);
    LabelDa->setObjectName(QStringLiteral("LabelDa"));
    LabelDa->move(40, 24);
    LabelA = new QLabel(QStringLiteral("A"), this);
    LabelA->setObjectName(QStringLiteral("LabelA"));
    LabelA->move(191, 24);
    ComboDa = boundBox(this, "ComboDa", 40);
    ComboA = boundBox(this, "ComboA", 191);

    using dialogshape::Closes;
    BtnUscita = dialogshape::button(this, "BtnUscita", QStringLiteral("Uscita"), {223, 97, 75, 25}, Closes::Cancel);
    BtnImposta = dialogshape::button(this, "BtnImposta", QStringLiteral("Imposta"), {304, 97, 75, 25}, Closes::Ok);
    m_places = {{ComboDa, ComboDa->geometry(), {40, 44, 145, fingers::Size}, ComboDa->font()},
                {ComboA, ComboA->geometry(), {191, 44, 145, fingers::Size}, ComboA->font()},
                {BtnUscita, BtnUscita->geometry(), {200, 98, 85, 44}, BtnUscita->font()},
                {BtnImposta, BtnImposta->geometry(), {294, 98, 85, 44}, BtnImposta->font()}};
    for (int i = 0; i < 2; ++i) {
        QComboBox *c = i == 0 ? ComboDa : ComboA;
        m_designedRows[i] = c->itemDelegate();
        m_tabletRows[i] = new RowHeightDelegate(fingers::Size, c);
    }
}

void TfrmRange::setTabletAspect(bool on)
{
    m_tablet = on;
    dialogshape::placeFor(this, on, {387, 130}, {387, 150}, m_places);
    for (QLabel *l : {LabelDa, LabelA}) {
        l->setFont(on ? fingers::atLeast(font()) : font());
        l->adjustSize();
        l->move(l->x(), on ? 44 - l->height() - 2 : 24);
    }
    for (int i = 0; i < 2; ++i)
        (i == 0 ? ComboDa : ComboA)->setItemDelegate(on ? m_tabletRows[i] : m_designedRows[i]);
}

void TfrmRange::Load(const QStringList &entries, const QString &lower, const QString &upper)
{
    fill(ComboDa, entries, lower);
    fill(ComboA, entries, upper);
    // The captions keep the offered extremes while the user edits the boxes.
    LabelDa->setText(QStringLiteral("Da ") + ComboDa->currentText());
    LabelDa->adjustSize();
    LabelA->setText(QStringLiteral("a ") + ComboA->currentText());
    LabelA->adjustSize();
    setTabletAspect(m_tablet);
    ComboDa->setFocus();
    ComboDa->lineEdit()->selectAll();
}
