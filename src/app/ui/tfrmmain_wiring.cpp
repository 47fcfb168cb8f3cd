// Creates the subsystems and connects the window's commands to them. Each block
// belongs to one subsystem; keep them apart so that they can change independently.
#include "app/ui/tfrmmain.h"

#include <QAction>

// -- includes: catalogue

// -- includes: search

// -- includes: settings

// -- includes: presentation
#include "presentation/ui/articlepicturepanel.h"
#include "presentation/ui/gallery.h"
#include "presentation/ui/layouthandlers.h"
#include "presentation/ui/productsheet.h"

#include <QTableView>

// -- includes: comparison
#include "comparison/ui/comparison.h"

// -- includes: help

void TfrmMain::wireSubsystems()
{
    // -- catalogue: grid model and load sequence ("Lettura")


    // -- search: parameter panel, filter engine, selection, quick search, release


    // -- settings: configuration panel commands


    // -- presentation: gallery, product sheet, photo viewer, layout handlers
    productSheet = new ProductSheet(*this);
    setUpPanelImageArticolo(*this);
    gallery = new Gallery(*this);
    new LayoutHandlers(*this);
    connect(SG, &QTableView::doubleClicked, productSheet, &ProductSheet::SGDblClick);


    // -- comparison
    comparison = new Comparison(*this);


    // -- help: manual, web links, update check, about window and splash


}
