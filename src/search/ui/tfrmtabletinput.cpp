#include "search/ui/tfrmtabletinput.h"

#include "search/ui/dialogshape.h"
#include "util/core/cellmarkup.h"
#include "widgets/caption.h"
#include "widgets/fingersizes.h"
#include "widgets/fonts.h"
#include "widgets/itemroles.h"

#include <QKeyEvent>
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

    // A tap anywhere on a row, its label as its box, ticks the value or takes the tick
    // away, with or without Ctrl; the space bar does the same for the row the arrow
    // keys have moved to, which they only move to.
    connect(ListValori, &QListWidget::itemClicked, this, &TfrmTabletInput::toggle);
    connect(ListValori, &QListWidget::itemChanged, this, &TfrmTabletInput::ListValoriTicked);
    connect(ListValori, &QListWidget::itemDoubleClicked, this, &TfrmTabletInput::ListValoriDblClick);
    ListValori->installEventFilter(this);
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
        // The tick is toggled here for a tap on any part of the row, so the view
        // must not toggle it a second time for a tap on the box.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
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

bool TfrmTabletInput::choiceIsListed() const
{
    const QStringList ticked = tickedValues();
    if (ticked.size() > 1 && EditScelta->text() == shownJoined(ticked))
        return true;
    return !m_picked.isEmpty() && EditScelta->text() == markup::plain(m_picked);
}

void TfrmTabletInput::toggle(QListWidgetItem *item)
{
    // The release of a double tap comes after the double tap has confirmed.
    if (item && isVisible())
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool TfrmTabletInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListValori && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select) {
            toggle(ListValori->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmTabletInput::ListValoriTicked()
{
    const QStringList ticked = tickedValues();
    m_picked = ticked.size() == 1 ? ticked.first() : QString();
    EditScelta->setText(shownJoined(ticked));
    // Nothing ticked: nothing to confirm but what the user types.
    btnOk->setEnabled(!ticked.isEmpty());
}

QString TfrmTabletInput::choice() const
{
    const QString shown = EditScelta->text();
    return !m_picked.isEmpty() && shown == markup::plain(m_picked) ? m_picked : shown;
}

void TfrmTabletInput::ListValoriDblClick(QListWidgetItem *item)
{
    // The first tap of the two ticked the value, the second may have taken the tick
    // away again: the value double-tapped is confirmed with the others ticked.
    if (item && item->checkState() != Qt::Checked)
        item->setCheckState(Qt::Checked);
    btnOk->click();
}
