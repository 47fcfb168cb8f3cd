// Linked into every window test: a shown main window starts no splash and no
// quiet update check, and keeps no place when it closes, unless the test asks for them.
#include "app/ui/tfrmmain.h"

namespace {
const bool noSplash = [] {
    TfrmMain::SplashOnFirstShow = false;
    TfrmMain::KeepPlaceOnClose = false;
    return true;
}();
} // namespace
