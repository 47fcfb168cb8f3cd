#include "search/ui/tfrmchoose.h"

#include "app/ui/tfrmmain.h"

TfrmChoose::TfrmChoose(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChoose"));
    setWindowTitle(QStringLiteral("Impostazione parametri di ricerca"));
    setFixedSize(388, 566);
}
