#include "help/ui/tfrmsplash.h"

#include "app/ui/tfrmmain.h"

TfrmSplash::TfrmSplash(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(ProgramCaption);
    setFixedSize(500, 300);
}
