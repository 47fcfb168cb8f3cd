// Creates the subsystems and connects the window's commands to them. Each block
// belongs to one subsystem; keep them apart so that they can change independently.
#include "app/ui/tfrmmain.h"

#include <QAction>

// -- includes: catalogue
#include "catalogue/ui/cataloguemodel.h"
#include "catalogue/ui/loadsequence.h"

#include <QTableView>
#include <QToolButton>

// -- includes: search
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"

// -- includes: search, selection commands
#include "search/ui/quicksearch.h"
#include "search/ui/rangeselection.h"
#include "search/ui/release.h"
#include "search/ui/tabletselection.h"
#include "search/ui/wheelguard.h"

// -- includes: settings

// -- includes: presentation
#include "presentation/ui/productsheet.h"

// -- includes: comparison

// -- includes: help
#include "help/ui/helpmenu.h"
#include "help/ui/updatecheck.h"
#include <QLabel>

void TfrmMain::wireSubsystems()
{
    // -- catalogue: grid model and load sequence ("Lettura")
    catalogueModel = new CatalogueModel(catalogue.SG, this);
    SG->setModel(catalogueModel);
    loadSequence = new LoadSequence(*this);
    connect(sbLoad, &QToolButton::clicked, loadSequence, &LoadSequence::sbLoadClick);


    // -- search: parameter panel, filter engine, selection, quick search, release
    parameterPanel = new ParameterPanel(*this);
    searchController = new SearchController(*this);
    // The refresh comes 500 ms after the first change, not a few ms early.
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, searchController, &SearchController::Timer1Timer);
    connect(sbReload, &QToolButton::clicked, searchController, &SearchController::sbReloadClick);

    // -- search, selection commands: tablet list, range, quick search, release, wheel guard
    new TabletSelection(*this);
    new RangeSelection(*this);
    new QuickSearch(*this);
    new Release(*this);
    new WheelGuard(*this);


    // -- settings: configuration panel commands


    // -- presentation: gallery, product sheet, photo viewer, layout handlers
    productSheet = new ProductSheet(*this);


    // -- comparison


    // -- help: manual, web links, update check, about window and splash
    helpMenu = new HelpMenu(*this);
    updateCheck = new UpdateCheck(*this, *helpMenu);
    connect(mnuManuale, &QAction::triggered, helpMenu, &HelpMenu::mnuManualeClick);
    connect(mnuControlloAggiornamenti, &QAction::triggered, updateCheck,
            [this] { updateCheck->mnuControlloAggiornamentiClick(mnuControlloAggiornamenti); });
    connect(VisitailsitoInternetdiQuindora1, &QAction::triggered, helpMenu,
            &HelpMenu::VisitailsitoInternetdiQuindora1Click);
    connect(mnuMorvane, &QAction::triggered, helpMenu, &HelpMenu::mnuMorvaneClick);
    connect(mnuLintravo, &QAction::triggered, helpMenu, &HelpMenu::mnuLintravoClick);
    connect(mnuAbout, &QAction::triggered, helpMenu, [this] { helpMenu->mnuAboutClick(mnuAbout); });
    connect(this, &TfrmMain::logoClicked, helpMenu, [this] { helpMenu->ImageLogoClick(ImageLogo); });
    connect(&TimerShowSplash, &QTimer::timeout, helpMenu, &HelpMenu::TimerShowSplashTimer);
    for (QAction *a : {mnuManuale, mnuControlloAggiornamenti, VisitailsitoInternetdiQuindora1, mnuMorvane,
                       mnuLintravo, mnuAbout})
        a->setEnabled(true);


}
