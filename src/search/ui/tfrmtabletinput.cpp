#include "search/ui/tfrmtabletinput.h"

#include "search/ui/dialogshape.h"
#include "util/core/cellmarkup.h"
#include "widgets/caption.h"
#include "widgets/fingersizes.h"
#include "widgets/fonts.h"
#include "widgets/itemroles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

TfrmTabletInput::TfrmTabletInput(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTabletInput"));
    // The dialog of the tablet aspect only: every row and button a finger high.
    dialogshape::apply(this, QString(), 419, 532);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    LabelTitolo = new widgets::MarkedLabel(this);
    LabelTitolo->setObjectName(QStringLiteral("LabelTitolo"));
    LabelTitolo->setFont(fingers::atLeast(fonts::tahoma(16, true)));
    LabelTitolo->move(8, 10);

    EditScelta = new QLineEdit(this);
    EditScelta->setObjectName(QStringLiteral("EditScelta"));
    EditScelta->setGeometry(8, 40, 403, fingers::Size);
    EditScelta->setFont(fingers::atLeast(fonts::tahoma(16, true)));
    QPalette blue = EditScelta->palette();
    blue.setColor(QPalette::Base, QColor(209, 227, 248));
    EditScelta->setPalette(blue);

    ListValori = new QListWidget(this);
    ListValori->setObjectName(QStringLiteral("ListValori"));
    ListValori->setGeometry(8, 88, 403, 384);
    ListValori->setFont(fingers::atLeast(fonts::tahoma(16, true)));
    ListValori->setItemDelegate(new RowHeightDelegate(fingers::Size, ListValori));
    ListValori->setUniformItemSizes(true);
    ListValori->setSelectionMode(QAbstractItemView::SingleSelection);

    using dialogshape::Closes;
    btnOk = dialogshape::button(this, "btnOk", QStringLiteral("Conferma"), {8, 480, 289, 44}, Closes::Ok);
    btnOk->setEnabled(false);
    btnUscita = dialogshape::button(this, "btnUscita", QStringLiteral("Uscita"), {307, 480, 104, 44}, Closes::Cancel);
    fingers::readable(btnOk);
    fingers::readable(btnUscita);

    // A click on the entry already picked takes it again (the user may have edited
    // the text since); arrow keys pick too.
    connect(ListValori, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Ctrl+click ticks the value, or takes the tick away.
        if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return;
        }
        ListValoriClick();
    });
    connect(ListValori, &QListWidget::itemChanged, this, &TfrmTabletInput::ListValoriTicked);
    connect(ListValori, &QListWidget::itemSelectionChanged, this, &TfrmTabletInput::ListValoriClick);
    connect(ListValori, &QListWidget::itemDoubleClicked, this, &TfrmTabletInput::ListValoriDblClick);
    FormCreate();
}

void TfrmTabletInput::FormCreate()
{
    setWindowTitle(ProgramCaption);
}

void TfrmTabletInput::Load(const QString &title, const QStringList &values, const QStringList &notes)
{
    const QSignalBlocker quiet(ListValori);
    LabelTitolo->setMarkedText(title);
    LabelTitolo->adjustSize();
    ListValori->clear();
    for (const QString &v : values) {
        auto *item = new QListWidgetItem(markup::plain(v), ListValori);
        item->setData(widgets::MarkedTextRole, v);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (notes.size() == values.size()) {
        for (int i = 0; i < ListValori->count(); ++i)
            ListValori->item(i)->setData(widgets::NoteRole, notes[i]);
    }
    btnOk->setEnabled(false);
    m_picked.clear();
    EditScelta->clear();
    EditScelta->setFocus();
}

QStringList TfrmTabletInput::tickedValues() const
{
    QStringList ticked;
    for (int i = 0; i < ListValori->count(); ++i)
        if (ListValori->item(i)->checkState() == Qt::Checked)
            ticked << ListValori->item(i)->data(widgets::MarkedTextRole).toString();
    return ticked;
}

// The values as the field shows them, joined.
static QString shownJoined(const QStringList &values)
{
    QStringList shown;
    for (const QString &v : values)
        shown << markup::plain(v);
    return shown.join(QStringLiteral(" o "));
}

QStringList TfrmTabletInput::chosenValues() const
{
    const QStringList ticked = tickedValues();
    if (ticked.size() > 1 && EditScelta->text() == shownJoined(ticked))
        return ticked;
    return {choice()};
}

void TfrmTabletInput::ListValoriTicked()
{
    const QStringList ticked = tickedValues();
    if (ticked.isEmpty())
        return;
    if (ticked.size() == 1)
        m_picked = ticked.first();
    EditScelta->setText(shownJoined(ticked));
    btnOk->setEnabled(true);
}

void TfrmTabletInput::ListValoriClick()
{
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        return;
    const QList<QListWidgetItem *> picked = ListValori->selectedItems();
    if (picked.isEmpty())
        return;
    m_picked = picked.first()->data(widgets::MarkedTextRole).toString();
    EditScelta->setText(picked.first()->text());
    btnOk->setEnabled(true);
}

QString TfrmTabletInput::choice() const
{
    const QString shown = EditScelta->text();
    return !m_picked.isEmpty() && shown == markup::plain(m_picked) ? m_picked : shown;
}

void TfrmTabletInput::ListValoriDblClick()
{
    btnOk->click();
}
