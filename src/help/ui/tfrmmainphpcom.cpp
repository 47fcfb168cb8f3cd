#include "help/ui/tfrmmainphpcom.h"

TfrmMainPHPCom::TfrmMainPHPCom(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMainPHPCom"));
}
