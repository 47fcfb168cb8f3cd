#include "search/ui/tfrmrange.h"

#include "app/ui/tfrmmain.h"

TfrmRange::TfrmRange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRange"));
    setWindowTitle(QStringLiteral("Impostazione del range di ricerca"));
    setFixedSize(387, 130);
}
