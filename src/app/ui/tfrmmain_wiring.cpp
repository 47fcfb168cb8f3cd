// Creates the subsystems, hands each one what it needs, and connects them: the
// window's commands to their handlers, and one subsystem's signals to another's
// slots. No subsystem knows another; what one does to another happens here.
#include "app/ui/tfrmmain.h"

#include "app/ui/exportcommand.h"
#include "app/ui/idlerestore.h"
#include "app/ui/windowmemory.h"

#include "catalogue/ui/cataloguegrid.h"
#include "catalogue/ui/loadsequence.h"
#include "comparison/core/comparisonrules.h"
#include "comparison/ui/comparison.h"
#include "help/ui/helpmenu.h"
#include "help/ui/updatecheck.h"
#include "presentation/core/articlerow.h"
#include "presentation/ui/gallery.h"
#include "presentation/ui/productsheet.h"
#include "search/core/columnindex.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/quicksearch.h"
#include "search/ui/rangeselection.h"
#include "search/ui/release.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/tabletselection.h"
#include "search/ui/undokeyguard.h"
#include "search/ui/wheelguard.h"
#include "settings/ui/configcommands.h"
#include "settings/ui/configpanel.h"
#include "settings/ui/filedialogs.h"
#include "settings/ui/userpreferences.h"
#include "settings/ui/viewpreferences.h"
#include "widgets/caption.h"
#include "widgets/fingersizes.h"
#include "widgets/handlerguard.h"
#include "widgets/messageboxes.h"
#include "widgets/messagelog.h"
#include "widgets/printcommands.h"
#include "widgets/visibilitywatch.h"
#include "widgets/screensplitter.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <memory>

void TfrmMain::wireSubsystems()
{
    wireCatalogue();
    wireSearch();
    wireSettings();
    wirePresentation();
    wireComparison();
    wireHelp();
    wireViews();
    wireGridOrder();
    wireOpening();
    wirePrinting();
    wireExport();
    wireKiosk();
    wireLoading();
}

// -- catalogue: the grid and "Lettura"
void TfrmMain::wireCatalogue()
{
    catalogueGrid = new CatalogueGrid(m_catalogue.SG, SG, LabelWait, this);
    loadSequence =
        new LoadSequence(m_catalogue, m_settings, *m_log, *catalogueGrid, sbLoad, ScreenPanelContainer, this);
    connect(loadSequence, &LoadSequence::workbookRead, this, [this](const QString &typed) {
        setWindowTitle(ProgramCaption + QStringLiteral(" - ") + typed);
    });
    connect(loadSequence, &LoadSequence::catalogueReady, this, &TfrmMain::catalogueReady);
}

// -- while "Lettura" replaces the catalogue, nothing works on it: the commands wait for
// the load's end (catalogueReady gives them back) and the views of the old one close
void TfrmMain::wireLoading()
{
    connect(loadSequence, &LoadSequence::runningChanged, this, [this](bool running) {
        if (running) {
            disableCatalogueCommands();
            actIndietro->setEnabled(false);
            sbIndietro->setEnabled(false);
            btnSblocca->hide();
        } else {
            // Slots of another catalogue were emptied by the load; those kept still compare.
            sbConfronto->setEnabled(confronto::anyOccupied(comparison->grids()));
            updateCheck->busyEnded();
        }
    });
    // An answer of the update service that comes in meanwhile waits for the load's end.
    updateCheck->holdWhile([this] { return loadSequence->running(); });
    connect(loadSequence, &LoadSequence::catalogueReleasing, this, [this] {
        gallery->FotoOff();
        productSheet->hideView();
    });
}

// -- search: parameter panel, filter engine, quick search, selection commands
void TfrmMain::wireSearch()
{
    const QuickSearchFields quick{
        {LabelCodice, EditCodice, RBCodiceIniziaPer, RBCodiceContiene, sbCercaCodice},
        {LabelCodiceOriginale, EditProduttore, RBProduttoreIniziaPer, RBProduttoreContiene, sbCercaProduttore}};
    parameterPanel = new ParameterPanel(m_catalogue, m_settings, {ScreenPanelContainer, ScreenPanelScroll, ScreenPanel},
                                        this);
    searchController = new SearchController(m_catalogue, m_settings, *m_log, *parameterPanel, quick, btnSblocca,
                                            sbReload, this);
    new QuickSearch(*searchController, quick, this);
    new TabletSelection(*parameterPanel, *searchController, ScreenPanelContainer, this);
    new RangeSelection(*parameterPanel, *searchController, ScreenPanelContainer, this);
    new Release(m_catalogue, *parameterPanel, *searchController, quick, btnSblocca, this);
    new WheelGuard(*parameterPanel, this, this);
    auto *undoKeys = new UndoKeyGuard(*parameterPanel, quick, this);

    connect(actIndietro, &QAction::triggered, searchController, &SearchController::undo);
    connect(sbIndietro, &QToolButton::clicked, searchController, &SearchController::undo);
    connect(undoKeys, &UndoKeyGuard::undoRequested, searchController, &SearchController::undo);
    connect(searchController, &SearchController::undoAvailable, this, [this](bool available) {
        actIndietro->setEnabled(available);
        sbIndietro->setEnabled(available);
    });
    connect(searchController, &SearchController::explained, StatusPanel2, &QLabel::setText);

    connect(parameterPanel, &ParameterPanel::laidOut, this, &TfrmMain::FormResize);
    connect(loadSequence, &LoadSequence::workbookRead, this, [quick] { quick.clear(); });
    connect(loadSequence, &LoadSequence::catalogueReleasing, parameterPanel, &ParameterPanel::Azzera);
    connect(loadSequence, &LoadSequence::catalogueReleasing, searchController, &SearchController::catalogueReleased);
    connect(loadSequence, &LoadSequence::catalogueReplaced, searchController, &SearchController::catalogueChanged);
    connect(searchController, &SearchController::refreshStarted, catalogueGrid, [this] {
        catalogueGrid->setWaiting(true);
    });
    connect(searchController, &SearchController::refreshed, catalogueGrid, [this] {
        catalogueGrid->setWaiting(false);
    });
}

// -- settings: the configuration panel's commands and the File menu
void TfrmMain::wireSettings()
{
    configCommands = new ConfigCommands(*PanelDirectory, m_settings, m_catalogue, mnuConfig, this, this);
    ConfigCommands *c = configCommands;
    ConfigPanel *p = PanelDirectory;
    const auto wire = [c](QAction *item, QPushButton *button, void (ConfigCommands::*handler)()) {
        if (item) {
            connect(item, &QAction::triggered, c, handler);
            item->setEnabled(true);
        }
        if (button)
            connect(button, &QPushButton::clicked, c, handler);
    };
    wire(mnuConfig, p->btnChiudiVisualizzazione, &ConfigCommands::mnuConfigClick);
    wire(mnuCaricaDefault, p->btnCarica, &ConfigCommands::mnuCaricaDefaultClick);
    wire(mnuSalvaDefault, p->btnSalva, &ConfigCommands::mnuSalvaDefaultClick);
    wire(mnuCaricaConfigurazioneConNome, p->btnCaricaConNome, &ConfigCommands::mnuCaricaConfigurazioneConNomeClick);
    wire(mnuSalvaConfigurazioneConNome, p->btnSalvaConNome, &ConfigCommands::mnuSalvaConfigurazioneConNomeClick);
    wire(mnuCreaRegole, nullptr, &ConfigCommands::mnuCreaRegoleClick);
    connect(c, &ConfigCommands::logLine, this, [this](const QString &line) { m_log->Messaggio(line); });
    wire(nullptr, p->btnSfogliaCatalogo, &ConfigCommands::btnSfogliaCatalogoClick);
    wire(nullptr, p->btnSfogliaRegole, &ConfigCommands::btnSfogliaRegoleClick);
    wire(nullptr, p->btnApriCatalogo, &ConfigCommands::btnApriCatalogoClick);
    wire(nullptr, p->btnApriRegole, &ConfigCommands::btnApriRegoleClick);

    // The per-user file is read once the per-user folder is known (FormCreate).
    userPreferences = new UserPreferences(mnuMostraNumeroArticoli, mnuLeggiAllAvvio, this);
    connect(userPreferences, &UserPreferences::countsShownChanged, parameterPanel, &ParameterPanel::setCountsShown);
    viewPreferences = new ViewPreferences(*userPreferences, mnuVisualizza, this);
}

// -- presentation: gallery and product sheet
void TfrmMain::wirePresentation()
{
    productSheet = new ProductSheet(m_catalogue, m_settings, *m_log, *screenSplitter, SheetPanel, ScreenPanelContainer,
                                    this, this);
    gallery = new Gallery(m_catalogue, *m_log, *screenSplitter,
                          {PanelShowArticoli, sbFoto, sbLeft, sbRight, sbRitornaFoto, PanelImageArticolo}, this, this);
    connect(catalogueGrid, &CatalogueGrid::articleOpened, productSheet, [this](int row) {
        // A change still waiting for its refresh is applied first: the sheet opens on
        // the article double-clicked, at its row among the matches the change leaves,
        // and not at all when it is no longer among them.
        const FilteredGrid &SG = m_catalogue.SG;
        if (row < 1 || row >= SG.rowCount())
            return;
        if (searchController->deferredRefresh().isActive()) {
            const int article = SG.baseRow(row);
            searchController->deferredRefreshDue();
            row = presentation::rowOfArticle(SG.rows(), article, row);
            if (row < 1)
                return;
        }
        productSheet->openFromGrid(row);
    });
    connect(gallery, &Gallery::sheetRequested, productSheet, &ProductSheet::openFromGallery);
    connect(productSheet, &ProductSheet::closedToGallery, gallery, &Gallery::showAgain);
    connect(searchController, &SearchController::reloading, gallery, &Gallery::FotoOff);
    // After a refresh the views follow their articles; the gallery first, so that a
    // sheet that closes back to it finds its page refilled.
    connect(searchController, &SearchController::refreshed, gallery, &Gallery::matchesChanged);
    connect(searchController, &SearchController::refreshed, productSheet, &ProductSheet::matchesChanged);
}

// -- comparison
void TfrmMain::wireComparison()
{
    comparison = new Comparison(
        m_catalogue, *m_log, *screenSplitter,
        {ScrollBoxConfronto, sbConfronto, MainPanel, LabelProdottiInConfronto, LabelProdConfronto}, this, this);
    // A picture that cannot be read is said in a box; the program goes on.
    const auto add = [this](int row) { guarded([&] { comparison->AddProdotto(row); }); };
    connect(gallery, &Gallery::addToComparison, comparison, add);
    connect(productSheet, &ProductSheet::addToComparison, comparison, add);
}

// -- help: manual, web links, update check, about window and splash
void TfrmMain::wireHelp()
{
    helpMenu = new HelpMenu(m_catalogue, this, this);
    updateCheck = new UpdateCheck(m_settings, *helpMenu, this, this);
    connect(mnuManuale, &QAction::triggered, helpMenu, &HelpMenu::mnuManualeClick);
    connect(mnuControlloAggiornamenti, &QAction::triggered, updateCheck,
            [this] { updateCheck->mnuControlloAggiornamentiClick(mnuControlloAggiornamenti); });
    connect(mnuQuindora, &QAction::triggered, helpMenu,
            &HelpMenu::mnuQuindoraClick);
    connect(mnuMorvane, &QAction::triggered, helpMenu, &HelpMenu::mnuMorvaneClick);
    connect(mnuLintravo, &QAction::triggered, helpMenu, &HelpMenu::mnuLintravoClick);
    connect(mnuAbout, &QAction::triggered, helpMenu, [this] { helpMenu->mnuAboutClick(mnuAbout); });
    connect(this, &TfrmMain::logoClicked, helpMenu, [this] { helpMenu->ImageLogoClick(ImageLogo); });
    for (QAction *a : {mnuManuale, mnuControlloAggiornamenti, mnuQuindora, mnuMorvane,
                       mnuLintravo, mnuAbout})
        a->setEnabled(true);
}

// -- the views over the screen area: the one that opens closes the ones it covers
void TfrmMain::wireViews()
{
    // The grid panel gets its height back: the parameter panel is centred again.
    connect(screenSplitter, &ScreenSplitter::gridHeightRestored, this, &TfrmMain::FormResize);
    // A new search: views of the rows it leaves close.
    connect(searchController, &SearchController::searchRestarted, comparison, &Comparison::hideView);
    connect(searchController, &SearchController::searchRestarted, productSheet, &ProductSheet::searchRestarted);
    connect(gallery, &Gallery::opening, comparison, &Comparison::hideView);
    connect(gallery, &Gallery::opening, productSheet, &ProductSheet::searchRestarted);
    connect(productSheet, &ProductSheet::opening, comparison, &Comparison::hideView);
    connect(comparison, &Comparison::opening, gallery, &Gallery::FotoOff);
    connect(comparison, &Comparison::opening, productSheet, &ProductSheet::searchRestarted);
}

// -- the grid's order: the catalogue grid chooses it, the search index ranks the values,
// and every rebuild of SG's rows (restore, refresh) gets it again before the grid shows them
void TfrmMain::wireGridOrder()
{
    connect(searchController, &SearchController::rowsChanged, catalogueGrid, [this] {
        applyGridOrder();
        catalogueGrid->showRows();
        windowMemory->giveColumnWidths();
    });
    connect(catalogueGrid, &CatalogueGrid::orderChanged, this, [this] {
        // An open sheet keeps its article, which has moved; the gallery's cells
        // stand for rows by place, so its pages start again.
        applyGridOrder();
        catalogueGrid->showRows();
        windowMemory->giveColumnWidths();
        productSheet->matchesChanged();
        gallery->rowsReordered();
    });
}

// -- printing: each view's "Stampa..." and "Salva PDF...", and the File menu's, which
// act on the view shown; the PDF's name through the program's file dialogs
void TfrmMain::wirePrinting()
{
    // The next PDF is offered where the last one went.
    auto folder = std::make_shared<QString>(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const auto ask = [this, folder](const QString &suggested) {
        FileDialogRequest d;
        d.mode = FileDialogRequest::Mode::Save;
        d.title = QStringLiteral("Salva PDF");
        d.filters = dialogFilters(QStringLiteral("Documento PDF|*.pdf"));
        d.defaultSuffix = QStringLiteral("pdf");
        d.directory = *folder;
        d.fileName = suggested;
        const std::optional<QString> chosen = configCommands->runDialog(d);
        if (chosen)
            *folder = QFileInfo(*chosen).absolutePath();
        return chosen;
    };
    for (PrintCommands *p : {productSheet->printing, comparison->printing, gallery->printing})
        p->setPdfName(ask);
    connect(mnuStampa, &QAction::triggered, this, [this] {
        if (PrintCommands *p = shownPrintout())
            p->print();
    });
    connect(mnuSalvaPdf, &QAction::triggered, this, [this] {
        if (PrintCommands *p = shownPrintout())
            p->savePdf();
    });
    const auto follow = [this] {
        const bool any = shownPrintout() != nullptr;
        mnuStampa->setEnabled(any);
        mnuSalvaPdf->setEnabled(any);
    };
    new VisibilityWatch({ScrollBoxConfronto, SheetPanel, PanelShowArticoli}, follow, this);
    // An article taken out of the comparison changes it too, without a view closing.
    connect(mnuFile, &QMenu::aboutToShow, this, follow);
}

PrintCommands *TfrmMain::shownPrintout() const
{
    if (!ScrollBoxConfronto->isHidden())
        return comparison->printable() ? comparison->printing : nullptr;
    if (!SheetPanel->isHidden())
        return productSheet->printing;
    if (!PanelShowArticoli->isHidden())
        return gallery->printing;
    return nullptr;
}

// -- the matches to a file: the menu item follows the grid's rows
void TfrmMain::wireExport()
{
    exportCommand = new ExportCommand(m_catalogue, m_settings, *m_log, SG, mnuEsporta, this, this);
    const auto follow = [this] { exportCommand->rowsChanged(); };
    connect(searchController, &SearchController::rowsChanged, exportCommand, follow);
    connect(searchController, &SearchController::refreshed, exportCommand, follow);
    connect(searchController, &SearchController::refreshStarted, exportCommand,
            [this] { exportCommand->rowsChanged(true); });
    connect(loadSequence, &LoadSequence::catalogueReleasing, exportCommand,
            [this] { exportCommand->rowsChanged(true); });
    connect(loadSequence, &LoadSequence::loaded, exportCommand, follow);
}

// -- a counter or a kiosk: what the user arranged, and the restore after minutes unused
void TfrmMain::wireKiosk()
{
    windowMemory = new WindowMemory(this, [this]() -> UserSettings & { return userPreferences->values(); }, this);
    idleRestore = new IdleRestore([this] { return loadSequence->running(); }, this);
    connect(idleRestore, &IdleRestore::restoreDue, this, &TfrmMain::restoreForNextCustomer);
    connect(viewPreferences, &ViewPreferences::idleMinutesChanged, idleRestore, &IdleRestore::setMinutes);
}

void TfrmMain::applyGridOrder()
{
    FilteredGrid &SG = m_catalogue.SG;
    const grid::GridOrder order = catalogueGrid->order();
    const ColumnStore *base = SG.base();
    if (!base || !order.byColumn() || order.col >= base->colCount()) {
        grid::catalogueOrder(SG.rows());
        return;
    }
    const CatalogueIndex &index = searchController->index();
    CatalogueIndex::Column own;
    const CatalogueIndex::Column *ranks = &own;
    if (index.isBuiltFor(*base))
        ranks = &index.column(order.col);
    else
        CatalogueIndex::buildColumn(base->column(order.col), CatalogueIndex::localeCollator(), own);
    grid::orderRows(SG.rows(), base->column(order.col), ranks->rank,
                    order.dir == grid::Direction::Descending);
}

void TfrmMain::applyAspect(bool tablet)
{
    placeToolBar(tablet);
    msg::setForFingers(tablet);
    gallery->setTabletAspect(tablet);
    productSheet->setTabletAspect(tablet);
    comparison->setTabletAspect(tablet);
    // The catalogue's rows as a finger picks them. An empty font is the window's, as designed.
    SG->setFont(tablet ? fingers::atLeast(font()) : QFont());
    QFont titles = font();
    titles.setBold(true);
    SG->horizontalHeader()->setFont(tablet ? fingers::atLeast(titles) : titles);
    // The title row grows with its font: the view asks for no less than this.
    SG->horizontalHeader()->setMinimumHeight(tablet ? QFontMetrics(fingers::atLeast(titles)).height() + 8 : 0);
    SG->verticalHeader()->setDefaultSectionSize(tablet ? fingers::Size : FilteredGrid::DefaultRowHeight);
    // The areas take their new sizes now, before the views lay themselves out in them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TfrmMain::catalogueReady()
{
    searchController->catalogueLoaded();
    applyAspect(parameterPanel->tabletAspect());
    productSheet->catalogueLoaded();
    // Slots filled from another catalogue would show their values under this one's titles.
    comparison->catalogueLoaded();
    gallery->catalogueLoaded();
    QApplication::processEvents();

    gallery->FotoOff();
    searchController->RestoreGrid();
    searchController->Aggiorna();
}
