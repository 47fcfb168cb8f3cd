#pragma once
// The main window: the shell that owns the areas and wires the subsystems.
// Each subsystem keeps its own widgets and handlers in a class of its own; this
// window only creates them, places the areas and connects the commands.
#include "catalogue/core/catalogue.h"
#include "comparison/core/comparisongrids.h"
#include "settings/core/settings.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>

class Comparison;
class ConfigCommands;
class ConfigPanel;
class CatalogueModel;
class Gallery;
class HelpMenu;
class LoadSequence;
class MessageLog;
class ParameterPanel;
class ProductSheet;
class SearchController;
class UpdateCheck;
class ScreenArea;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;

constexpr int Altezza = 900;
constexpr int GridHeight = 230;
constexpr int GridLeftBorder = 5;
constexpr int ConfrontoMaxWidth = 1600;
constexpr int ConfrontoNumProd = 8;
extern const QString ProgramCaption; // "Quindora 64 bit - Keltrosa - v" and the version

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // `appDataDir` empty means the user's own (tests pass a folder of their own).
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Shared state handed to the subsystems.
    Settings settings;
    Catalogue catalogue;
    QString RoamingDir;
    bool ShowSplash = true;
    // False only in window tests (tests/support), which would otherwise meet the
    // splash and the quiet update check a second after every show.
    static inline bool SplashOnFirstShow = true;
    std::array<QString, 16> Images;                 // 1..15 used
    std::array<std::array<QString, 3>, 16> Codes;   // 1..15 used
    int RowSelected = 0;
    int PanelSGHeight = GridHeight;
    ComparisonGrids confronto;    // SGConfronto and SGConfrontoDB

    QString WorkDir() const { return catalogue.WorkDir; }
    QString defaultConfigFile() const;
    MessageLog &log() { return *m_log; }

    // Lifecycle and layout.
    void FormResize();
    void FotoOff();
    int panelSGHeight() const;
    void setPanelSGHeight(int h);
    // Enabling a running timer does not restart it.
    static void enable(QTimer &timer) { if (!timer.isActive()) timer.start(); }

    // Tool bar.
    QWidget *ButtonsPanel;
    QToolButton *sbLoad;
    QToolButton *sbReload;
    QToolButton *sbConfronto;
    QToolButton *sbFoto;
    QPushButton *btnSblocca;
    QLabel *LabelCodice;
    QLineEdit *EditCodice;
    QToolButton *sbCercaCodice;
    QRadioButton *RB1I;
    QRadioButton *RB1C;
    QLabel *LabelCodiceOriginale;
    QLineEdit *EditProduttore;
    QToolButton *sbCercaProduttore;
    QWidget *Panel1;
    QRadioButton *RB2I;
    QRadioButton *RB2C;
    QToolButton *sbRitornaFoto;
    QToolButton *sbLeft;
    QToolButton *sbRight;
    QLabel *ImageLogo;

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
    QSplitter *Splitter4;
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

    // Menu.
    QMenu *mnuFile;
    QAction *mnuConfig;
    QMenu *mnuConfigurazioni;
    QAction *mnuCaricaDefault;
    QAction *mnuSalvaDefault;
    QAction *mnuCaricaConfigurazioneConNome;
    QAction *mnuSalvaConfigurazioneConNome;
    QAction *mnuUscita;
    QMenu *mnuAiuti;
    QAction *mnuManuale;
    QAction *mnuControlloAggiornamenti;
    QAction *VisitailsitoInternetdiQuindora1;
    QAction *mnuMorvane;
    QAction *mnuLintravo;
    QAction *mnuAbout;

    // The subsystems, each owning its widgets and handlers (children of this window).
    CatalogueModel *catalogueModel = nullptr;
    LoadSequence *loadSequence = nullptr;
    ParameterPanel *parameterPanel = nullptr;
    SearchController *searchController = nullptr;
    ConfigCommands *configCommands = nullptr;
    Gallery *gallery = nullptr;
    ProductSheet *productSheet = nullptr;
    Comparison *comparison = nullptr;
    HelpMenu *helpMenu = nullptr;
    UpdateCheck *updateCheck = nullptr;

    // Timers.
    QTimer Timer1;          // the deferred refresh, 500 ms
    QTimer Timer2;          // never enabled; "Lettura" runs the load directly
    QTimer TimerShowSplash; // once, 1000 ms after the first show

Q_SIGNALS:
    // The first show of the window (the splash and the quiet update check follow it).
    void shownFirstTime();
    // A click on the tool-bar logo (it opens the about window).
    void logoClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    // A failure is shown in a box, or added to failures when they are to be said together.
    bool MakeDirectory(const QString &D, QStringList *failures = nullptr);
    void buildToolBar();
    void buildMenu();
    void buildAreas();
    void placePanels();
    void disableCatalogueControls();
    void wireSubsystems();

    std::unique_ptr<MessageLog> m_log;
    bool m_shown = false;
};
