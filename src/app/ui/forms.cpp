/*
 * Holds the one main window, created on the first frmMain call; after destroyAll, frmMain builds a
 * new one.
 */
#include "app/ui/forms.h"

#include "app/ui/tfrmmain.h"

namespace forms {
namespace {
TfrmMain *gMain = nullptr;
} // namespace

void createAll()
{
    frmMain();
}

void destroyAll()
{
    delete gMain;
    gMain = nullptr;
}

TfrmMain *frmMain()
{
    if (!gMain)
        gMain = new TfrmMain();
    return gMain;
}
} // namespace forms
