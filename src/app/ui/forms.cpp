#include "app/ui/forms.h"

#include "app/ui/tfrmmain.h"
#include "help/ui/tfrmmainphpcom.h"
#include "help/ui/tfrmsplash.h"
#include "search/ui/tfrmchoose.h"
#include "search/ui/tfrmrange.h"
#include "search/ui/tfrmtabletinput.h"

namespace forms {
namespace {
TfrmMain *gMain = nullptr;
TfrmRange *gRange = nullptr;
TfrmChoose *gChoose = nullptr;
TfrmTabletInput *gTablet = nullptr;
TfrmSplash *gSplash = nullptr;
TfrmMainPHPCom *gPhp = nullptr;

template <typename T>
T *get(T *&slot)
{
    if (!slot)
        slot = new T();
    return slot;
}
} // namespace

void createAll()
{
    frmMain();
    frmRange();
    frmChoose();
    frmTabletInput();
    frmSplash();
    frmMainPHPCom();
}

void destroyAll()
{
    delete gPhp;
    delete gSplash;
    delete gTablet;
    delete gChoose;
    delete gRange;
    delete gMain;
    gPhp = nullptr;
    gSplash = nullptr;
    gTablet = nullptr;
    gChoose = nullptr;
    gRange = nullptr;
    gMain = nullptr;
}

TfrmMain *frmMain() { return get(gMain); }
TfrmRange *frmRange() { return get(gRange); }
TfrmChoose *frmChoose() { return get(gChoose); }
TfrmTabletInput *frmTabletInput() { return get(gTablet); }
TfrmSplash *frmSplash() { return get(gSplash); }
TfrmMainPHPCom *frmMainPHPCom() { return get(gPhp); }
} // namespace forms
