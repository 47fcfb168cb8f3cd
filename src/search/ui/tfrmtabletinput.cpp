#include "search/ui/tfrmtabletinput.h"

#include "app/ui/tfrmmain.h"

TfrmTabletInput::TfrmTabletInput(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTabletInput"));
    setWindowTitle(ProgramCaption);
    setFixedSize(419, 526);
}
