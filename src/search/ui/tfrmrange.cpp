#include "search/ui/tfrmrange.h"

#include "app/ui/fonts.h"
#include "search/ui/dialogshape.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
QComboBox *boundBox(QWidget *parent, const char *name, int x)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // A typed bound is a bound, not a new entry of the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setFont(fonts::tahoma(16, true));
    c->setGeometry(x, 43, 145, 27);
    c->setMaxVisibleItems(20);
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
}
