// Creates the subsystems and connects the window's commands to them. Each block
// belongs to one subsystem; keep them apart so that they can change independently.
#include "app/ui/tfrmmain.h"

#include <QAction>

// -- includes: catalogue

// -- includes: search

// -- includes: settings

// -- includes: presentation
#include "presentation/ui/productsheet.h"

// -- includes: comparison

// -- includes: help

void TfrmMain::wireSubsystems()
{
    // -- catalogue: grid model and load sequence ("Lettura")


    // -- search: parameter panel, filter engine, selection, quick search, release


    // -- settings: configuration panel commands


    // -- presentation: gallery, product sheet, photo viewer, layout handlers
    productSheet = new ProductSheet(*this);


    // -- comparison


    // -- help: manual, web links, update check, about window and splash


}
