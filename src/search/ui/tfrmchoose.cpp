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

    LabelTitolo = new QLabel(this);
    LabelTitolo->setObjectName(QStringLiteral("LabelTitolo"));
    LabelTitolo->move(8, 16);

    ListParametri = new QListWidget(this);
    ListParametri->setObjectName(QStringLiteral("ListParametri"));
    ListParametri->setGeometry(8, 72, 369, 441);
    ListParametri->setFont(fonts::tahoma(15));
    ListParametri->setItemDelegate(new RowHeightDelegate(18, ListParametri));
    ListParametri->setUniformItemSizes(true);

    using dialogshape::Closes;
    btnCancel = dialogshape::button(this, "btnCancel", QStringLiteral("Annulla"), {216, 528, 75, 25}, Closes::Cancel);
    btnConferma = dialogshape::button(this, "btnConferma", QStringLiteral("Conferma"), {297, 528, 75, 25}, Closes::Ok);
    FormCreate();
    ClearA();
}

void TfrmChoose::FormCreate()
{
    LabelTitolo->setText(
        QStringLiteral("Togliere la selezione dai parametri che si desiderano liberare per la prossima\n"
                       "ricerca."));
    LabelTitolo->adjustSize();
}

void TfrmChoose::ClearA()
{
    ListParametri->clear();
    A.assign(1, -1);
    MaxA = 0;
}

void TfrmChoose::AddA(int n, const QString &t)
{
    ++MaxA;
    A.push_back(n);
    auto *item = new QListWidgetItem(t, ListParametri);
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
    return ListParametri->item(n - 1)->checkState() == Qt::Checked;
}
