#include "search/ui/tfrmtabletinput.h"

#include "search/ui/dialogshape.h"
#include "widgets/caption.h"
#include "widgets/fonts.h"
#include "widgets/itemroles.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

TfrmTabletInput::TfrmTabletInput(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTabletInput"));
    dialogshape::apply(this, QString(), 419, 526);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    LabelTitolo = new QLabel(this);
    LabelTitolo->setObjectName(QStringLiteral("LabelTitolo"));
    LabelTitolo->setFont(fonts::tahoma(16, true));
    LabelTitolo->move(8, 10);

    EditScelta = new QLineEdit(this);
    EditScelta->setObjectName(QStringLiteral("EditScelta"));
    EditScelta->setGeometry(8, 37, 403, 27);
    EditScelta->setFont(fonts::tahoma(16, true));
    QPalette blue = EditScelta->palette();
    blue.setColor(QPalette::Base, QColor(209, 227, 248));
    EditScelta->setPalette(blue);

    ListValori = new QListWidget(this);
    ListValori->setObjectName(QStringLiteral("ListValori"));
    ListValori->setGeometry(8, 70, 403, 399);
    ListValori->setFont(fonts::tahoma(16, true));
    ListValori->setItemDelegate(new RowHeightDelegate(19, ListValori));
    ListValori->setUniformItemSizes(true);
    ListValori->setSelectionMode(QAbstractItemView::SingleSelection);

    using dialogshape::Closes;
    btnOk = dialogshape::button(this, "btnOk", QStringLiteral("Conferma"), {8, 480, 289, 38}, Closes::Ok);
    btnOk->setEnabled(false);
    btnUscita = dialogshape::button(this, "btnUscita", QStringLiteral("Uscita"), {307, 480, 104, 38}, Closes::Cancel);

    // A click on the entry already picked takes it again (the user may have edited
    // the text since); arrow keys pick too.
    connect(ListValori, &QListWidget::itemClicked, this, &TfrmTabletInput::ListValoriClick);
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
    LabelTitolo->setText(title);
    LabelTitolo->adjustSize();
    ListValori->clear();
    ListValori->addItems(values);
    if (notes.size() == values.size()) {
        for (int i = 0; i < ListValori->count(); ++i)
            ListValori->item(i)->setData(widgets::NoteRole, notes[i]);
    }
    btnOk->setEnabled(false);
    EditScelta->clear();
    EditScelta->setFocus();
}

void TfrmTabletInput::ListValoriClick()
{
    const QList<QListWidgetItem *> picked = ListValori->selectedItems();
    if (picked.isEmpty())
        return;
    EditScelta->setText(picked.first()->text());
    btnOk->setEnabled(true);
}

void TfrmTabletInput::ListValoriDblClick()
{
    btnOk->click();
}
