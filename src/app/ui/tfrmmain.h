#pragma once
// The main window: the shell that builds the areas, the tool bar and the menus,
// hands each subsystem what it needs and connects their signals. Each subsystem
// keeps its own widgets, handlers and state in a class of its own.
#include "catalogue/core/catalogue.h"
#include "settings/core/settings.h"
#include "widgets/fingersizes.h"

#include <QMainWindow>
#include <QRect>
#include <QTimer>
#include <memory>
#include <optional>

class CatalogueGrid;
class Comparison;
class ConfigCommands;
class ConfigPanel;
class ExportCommand;
class Gallery;
class HelpMenu;
class IdleRestore;
class LoadSequence;
class MessageLog;
class ParameterPanel;
class PrintCommands;
class ProductSheet;
class RecentCatalogues;
class SearchController;
class UpdateCheck;
class UserPreferences;
class ViewPreferences;
class WindowMemory;
class ScreenArea;
class ScreenSplitter;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableView;
class QToolButton;

constexpr int Altezza = 900;
constexpr int GridHeight = 230;
constexpr int GridLeftBorder = 5;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The program's state, which the window hands to its subsystems; tests and tools
    // that drive the window read and set it here, and reach its controls and parts
    // by their objectName.
    Settings &settings() { return m_settings; }
    const Settings &settings() const { return m_settings; }
    Catalogue &catalogue() { return m_catalogue; }
    const Catalogue &catalogue() const { return m_catalogue; }
    MessageLog &log() { return *m_log; }

    // Makes `file` the catalogue (the configuration panel's field, for this session) and
    // runs "Lettura": File ▸ "Apri catalogo...", the catalogues read last, a file dropped
    // on the window and `quindora FILE` all come here. The rules stay as configured.
    // Refused, with a line in the message log, while a "Lettura" runs.
    void openCatalogue(const QString &file);
    // `quindora FILE`: the same once the window shows; "Leggi il catalogo all'avvio"
    // then reads nothing more.
    void openCatalogueAtStart(const QString &file);

    // False only in window tests (tests/support), which would otherwise meet the
    // splash and the quiet update check a second after every show.
    static inline bool SplashOnFirstShow = true;
    // False only in window tests, whose windows share one per-user folder in a run:
    // one test's window closing small would open the next one small.
    static inline bool KeepPlaceOnClose = true;

    // "Schermo intero": on or off, the state the window had beside it kept (maximised).
    void setFullScreen(bool on);
    // A moment after the window enters or leaves full screen: where no window manager
    // gave it the screen, the window takes it itself.
    void fitFullScreen();

Q_SIGNALS:
    // A click on the tool-bar logo (it opens the about window).
    void logoClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A catalogue dragged from the file manager: one local file of a kind "Lettura"
    // reads is let in; anything else is refused as it enters, with the reason in the
    // status bar while it hovers.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    // Centres the parameter panel in the screen area where it has room.
    void FormResize();
    QString defaultConfigFile() const;
    // A failure is shown in a box, or added to failures when they are to be said together.
    bool MakeDirectory(const QString &D, QStringList *failures = nullptr);
    void buildToolBar();
    // The tool bar as designed, or for fingers in the tablet aspect.
    void placeToolBar(bool tablet);
    // In the tablet aspect, the quick searches within the room the window leaves them.
    void fitQuickSearches();
    // The catalogue grid and the tool bar in the aspect the parameters were built in.
    void applyAspect(bool tablet);
    void buildMenu();
    void buildAreas();
    void placePanels();
    void disableCatalogueControls();
    // The commands that work on the catalogue, while there is none or a load replaces it.
    void disableCatalogueCommands();
    void wireSubsystems();
    void wireCatalogue();
    void wireSearch();
    void wireSettings();
    void wirePresentation();
    void wireComparison();
    void wireHelp();
    void wireViews();
    void wireGridOrder();
    void wirePrinting();
    // The print commands of the view on the screen area (comparison, sheet or gallery), if any.
    PrintCommands *shownPrintout() const;
    void wireExport();
    void wireKiosk();
    void wireLoading();
    // What the user arranged last time, and the options for a counter, once the
    // per-user file is read.
    void applyUserPlace();
    // After the minutes without use: the search back to the whole catalogue and the
    // picture windows closed, for the next customer.
    void restoreForNextCustomer();
    // SG's rows in the order the grid's column titles chose.
    void applyGridOrder();
    // The rest of "Lettura" once the catalogue is in: parameters, views, first refresh.
    void catalogueReady();
    void wireOpening();
    // The configuration panel's catalogue field names `file`, in full, for this session.
    void takeCatalogue(const QString &file);
    // Once, after the splash (or the first show, without one): "Lettura" when the user
    // asked for it at start and nothing read the catalogue already.
    void readAtStart();

    Settings m_settings;
    UserPreferences *userPreferences = nullptr;
    RecentCatalogues *recentCatalogues = nullptr;
    Catalogue m_catalogue;
    std::unique_ptr<MessageLog> m_log;
    bool m_shown = false;
    QTimer m_fullScreenLook;
    // The place the window had when it took the screen itself.
    std::optional<QRect> m_placeBeforeFullScreen;
    // A "Lettura" has been asked for at start (`quindora FILE` or the start option).
    bool m_startReadAsked = false;

    // Tool bar.
    QWidget *ButtonsPanel;
    QToolButton *sbLoad;
    QToolButton *sbReload;
    QToolButton *sbConfronto;
    QToolButton *sbFoto;
    // Takes back the last step of the search, like Ctrl+Z (actIndietro).
    QToolButton *sbIndietro;
    QAction *actIndietro;
    QPushButton *btnSblocca;
    QLabel *LabelCodice;
    QLineEdit *EditCodice;
    QToolButton *sbCercaCodice;
    QRadioButton *RBCodiceIniziaPer;
    QRadioButton *RBCodiceContiene;
    QLabel *LabelCodiceOriginale;
    QLineEdit *EditProduttore;
    QToolButton *sbCercaProduttore;
    QWidget *PanelModoProduttore;
    QRadioButton *RBProduttoreIniziaPer;
    QRadioButton *RBProduttoreContiene;
    QToolButton *sbRitornaFoto;
    QToolButton *sbLeft;
    QToolButton *sbRight;
    QLabel *ImageLogo;
    std::vector<fingers::Placed> m_barPlaces;
    bool m_tabletBar = false;

    // Comparison strip and configuration panel.
    QWidget *MainPanel;
    QLabel *LabelProdottiInConfronto;
    QLabel *LabelProdConfronto;
    ConfigPanel *PanelDirectory;

    // Screen area and the views laid over it.
    ScreenArea *ScreenPanelContainer;
    QScrollArea *ScreenPanelScroll;  // fills the area, holds ScreenPanel
    QWidget *ScreenPanel;
    QWidget *PanelShowArticoli;
    QWidget *SheetPanel;
    QWidget *PanelImageArticolo;
    QScrollArea *ScrollBoxConfronto;

    // Grid area, log, progress, status.
    ScreenSplitter *screenSplitter;
    QWidget *PanelSG;
    QWidget *PanelSGLeft;
    QTableView *SG;
    QLabel *LabelWait;
    QTabWidget *PGErrori;
    QWidget *TSErrori;
    QListWidget *Memo;
    QProgressBar *ProgressBar;
    QLabel *StatusPanel0;
    QLabel *StatusPanel1;
    // Which choice left no article, when one did.
    QLabel *StatusPanel2;

    // Menu.
    QMenu *mnuFile;
    QAction *mnuApriCatalogo;
    QAction *mnuConfig;
    QMenu *mnuConfigurazioni;
    QAction *mnuCaricaDefault;
    QAction *mnuSalvaDefault;
    QAction *mnuCaricaConfigurazioneConNome;
    QAction *mnuSalvaConfigurazioneConNome;
    QAction *mnuCreaRegole;
    QAction *mnuStampa;
    QAction *mnuSalvaPdf;
    QAction *mnuEsporta;
    QAction *mnuMostraNumeroArticoli;
    QAction *mnuLeggiAllAvvio;
    QAction *mnuSeparatoreUscita;
    QAction *mnuUscita;
    QMenu *mnuVisualizza;
    QAction *mnuSchermoIntero;
    QMenu *mnuAiuti;
    QAction *mnuManuale;
    QAction *mnuControlloAggiornamenti;
    QAction *mnuQuindora;
    QAction *mnuMorvane;
    QAction *mnuLintravo;
    QAction *mnuAbout;

    // The subsystems, each owning its widgets, handlers and state (children of this window).
    CatalogueGrid *catalogueGrid = nullptr;
    LoadSequence *loadSequence = nullptr;
    ParameterPanel *parameterPanel = nullptr;
    SearchController *searchController = nullptr;
    ConfigCommands *configCommands = nullptr;
    Gallery *gallery = nullptr;
    ProductSheet *productSheet = nullptr;
    Comparison *comparison = nullptr;
    HelpMenu *helpMenu = nullptr;
    UpdateCheck *updateCheck = nullptr;
    ExportCommand *exportCommand = nullptr;
    ViewPreferences *viewPreferences = nullptr;
    WindowMemory *windowMemory = nullptr;
    IdleRestore *idleRestore = nullptr;
};
