#include "search/ui/tfrmchoose.h"

#include "search/ui/dialogshape.h"
#include "widgets/fonts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TfrmChoose::TfrmChoose(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChoose"));
    dialogshape::apply(this, QStringLiteral("Impostazione parametri di ricerca"), 388, 566);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 16);

    CLB = new QListWidget(this);
    CLB->setObjectName(QStringLiteral("CLB"));
    CLB->setGeometry(8, 72, 369, 441);
    CLB->setFont(fonts::tahoma(15));
    CLB->setItemDelegate(new RowHeightDelegate(18, CLB));
    CLB->setUniformItemSizes(true);

    using dialogshape::Closes;
    btnCancel = dialogshape::button(this, "btnCancel", QStringLiteral("Annulla"), {216, 528, 75, 25}, Closes::Cancel);
    btnConferma = dialogshape::button(this, "btnConferma", QStringLiteral("Conferma"), {297, 528, 75, 25}, Closes::Ok);
    FormCreate();
    ClearA();
}

void TfrmChoose::FormCreate()
{
    Label1->setText(QStringLiteral("Togliere la selezione dai parametri che si desiderano liberare per la prossima\n"
                                   "ricerca."));
    Label1->adjustSize();
}

void TfrmChoose::ClearA()
{
    CLB->clear();
    A.assign(1, -1);
    MaxA = 0;
}

void TfrmChoose::AddA(int n, const QString &t)
{
    ++MaxA;
    A.push_back(n);
    auto *item = new QListWidgetItem(t, CLB);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
}

bool TfrmChoose::IsChecked(int n, int &m) const
{
    if (n < 1 || n > MaxA) {
        m = -1;
        return false;
    }
    m = A[size_t(n)];
    return CLB->item(n - 1)->checkState() == Qt::Checked;
}
