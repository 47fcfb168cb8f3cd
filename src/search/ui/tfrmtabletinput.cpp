#include "search/ui/tfrmtabletinput.h"

#include "search/ui/dialogshape.h"
#include "widgets/caption.h"
#include "widgets/fonts.h"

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

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fonts::tahoma(16, true));
    Label1->move(8, 10);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 37, 403, 27);
    Edit1->setFont(fonts::tahoma(16, true));
    QPalette blue = Edit1->palette();
    blue.setColor(QPalette::Base, QColor(209, 227, 248));
    Edit1->setPalette(blue);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 70, 403, 399);
    ListBox1->setFont(fonts::tahoma(16, true));
    ListBox1->setItemDelegate(new RowHeightDelegate(19, ListBox1));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);

    using dialogshape::Closes;
    btnOk = dialogshape::button(this, "btnOk", QStringLiteral("Conferma"), {8, 480, 289, 38}, Closes::Ok);
    btnOk->setEnabled(false);
    btnUscita = dialogshape::button(this, "btnUscita", QStringLiteral("Uscita"), {307, 480, 104, 38}, Closes::Cancel);

    // A click on the entry already picked takes it again (the user may have edited
    // the text since); arrow keys pick too.
    connect(ListBox1, &QListWidget::itemClicked, this, &TfrmTabletInput::ListBox1Click);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TfrmTabletInput::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TfrmTabletInput::ListBox1DblClick);
    FormCreate();
}

void TfrmTabletInput::FormCreate()
{
    setWindowTitle(ProgramCaption);
}

void TfrmTabletInput::Load(const QString &title, const QStringList &values)
{
    const QSignalBlocker quiet(ListBox1);
    Label1->setText(title);
    Label1->adjustSize();
    ListBox1->clear();
    ListBox1->addItems(values);
    btnOk->setEnabled(false);
    Edit1->clear();
    Edit1->setFocus();
}

void TfrmTabletInput::ListBox1Click()
{
    const QList<QListWidgetItem *> picked = ListBox1->selectedItems();
    if (picked.isEmpty())
        return;
    Edit1->setText(picked.first()->text());
    btnOk->setEnabled(true);
}

void TfrmTabletInput::ListBox1DblClick()
{
    btnOk->click();
}
