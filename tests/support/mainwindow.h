#pragma once
// The real main window as the window tests drive it: every control and part it
// holds is reached by its objectName (support/controls.h), so this header brings
// in the classes those parts are.
#include "app/ui/tfrmmain.h"
#include "catalogue/ui/cataloguegrid.h"
#include "catalogue/ui/cataloguemodel.h"
#include "catalogue/ui/loadsequence.h"
#include "comparison/ui/comparison.h"
#include "help/ui/helpmenu.h"
#include "help/ui/updatecheck.h"
#include "presentation/ui/gallery.h"
#include "presentation/ui/productsheet.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "settings/core/folders.h"
#include "settings/ui/configcommands.h"
#include "settings/ui/configpanel.h"
#include "support/controls.h"
#include "widgets/messageboxes.h"
#include "widgets/screenarea.h"
#include "widgets/screensplitter.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace testwin {

// The window's parts, by the names the window gives them.
inline CatalogueGrid &catalogueGrid(const TfrmMain &w) { return *ui::find<CatalogueGrid>(w, "catalogueGrid"); }
inline LoadSequence &loadSequence(const TfrmMain &w) { return *ui::find<LoadSequence>(w, "loadSequence"); }
inline ParameterPanel &parameterPanel(const TfrmMain &w) { return *ui::find<ParameterPanel>(w, "parameterPanel"); }
inline SearchController &searchController(const TfrmMain &w)
{
    return *ui::find<SearchController>(w, "searchController");
}
inline ConfigPanel &configPanel(const TfrmMain &w) { return *ui::find<ConfigPanel>(w, "PanelDirectory"); }
inline ConfigCommands &configCommands(const TfrmMain &w) { return *ui::find<ConfigCommands>(w, "configCommands"); }
inline Gallery &gallery(const TfrmMain &w) { return *ui::find<Gallery>(w, "gallery"); }
inline ProductSheet &productSheet(const TfrmMain &w) { return *ui::find<ProductSheet>(w, "productSheet"); }
inline Comparison &comparison(const TfrmMain &w) { return *ui::find<Comparison>(w, "comparison"); }
inline HelpMenu &helpMenu(const TfrmMain &w) { return *ui::find<HelpMenu>(w, "helpMenu"); }
inline UpdateCheck &updateCheck(const TfrmMain &w) { return *ui::find<UpdateCheck>(w, "updateCheck"); }

// Every message box from now on is kept in `boxes`, in order, instead of being
// shown, and answered with `answer` (Yes or No for a confirmation).
inline void keepBoxes(QStringList &boxes, bool answer)
{
    boxes.clear();
    msg::setHook([&boxes, answer](msg::Kind, const QString &text) {
        boxes << text;
        return answer;
    });
}

// A new main window in the desktop aspect, not yet shown.
inline std::unique_ptr<TfrmMain> desktopWindow()
{
    auto w = std::make_unique<TfrmMain>();
    w->settings().TabletAspect = false;
    return w;
}

// The configuration file the window loads at start and saves to by default.
inline QString defaultConfigFile(TfrmMain &w)
{
    return folders::defaultConfigFile(w.settings().RoamingDir);
}

} // namespace testwin
