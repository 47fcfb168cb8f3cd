#include "search/ui/tfrmchoose.h"

#include "search/ui/dialogshape.h"
#include "widgets/fingersizes.h"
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
    m_rows = new RowHeightDelegate(18, ListParametri);
    ListParametri->setItemDelegate(m_rows);
    ListParametri->setUniformItemSizes(true);

    using dialogshape::Closes;
    btnCancel = dialogshape::button(this, "btnCancel", QStringLiteral("Annulla"), {216, 528, 75, 25}, Closes::Cancel);
    btnConferma = dialogshape::button(this, "btnConferma", QStringLiteral("Conferma"), {297, 528, 75, 25}, Closes::Ok);
    // Each entry keeps the designed geometry and font as they stand now, together with the tablet
    // rectangle.
    m_places = {{ListParametri, ListParametri->geometry(), {8, 72, 369, 436}, ListParametri->font()},
                {btnCancel, btnCancel->geometry(), {192, 514, 90, 44}, btnCancel->font()},
                {btnConferma, btnConferma->geometry(), {287, 514, 90, 44}, btnConferma->font()}};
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

void TfrmChoose::setTabletAspect(bool on)
{
    dialogshape::placeFor(this, on, {388, 566}, {388, 566}, m_places);
    // doItemsLayout is needed because the delegate's new height does not re-lay the rows by
    // itself.
    m_rows->setHeight(on ? fingers::Size : 18);
    ListParametri->doItemsLayout();
}

void TfrmChoose::ClearA()
{
    ListParametri->clear();
    // A[0] is the placeholder, so A.size() stays at MaxA + 1.
    A.assign(1, -1);
    MaxA = 0;
}

// Rows are appended in call order: the k-th call makes line k and item k-1. n is only stored,
// never checked for duplicates.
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
    // For example, after three AddA calls MaxA is 3. IsChecked(4, m) gives m = -1 and false.
    // IsChecked(2, m) reads A[2] and item 1.
    if (n < 1 || n > MaxA) {
        m = -1;
        return false;
    }
    m = A[size_t(n)];
    return ListParametri->item(n - 1)->checkState() == Qt::Checked;
}
