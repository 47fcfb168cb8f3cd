#include "app/ui/tfrmmain.h"

#include "app/ui/idlerestore.h"
#include "app/ui/windowmemory.h"
#include "app/ui/windowplacement.h"
#include "catalogue/ui/cataloguegrid.h"
#include "help/ui/helpmenu.h"
#include "settings/core/folders.h"
#include "settings/ui/configpanel.h"
#include "settings/ui/recentcatalogues.h"
#include "settings/ui/userpreferences.h"
#include "settings/ui/viewpreferences.h"
#include "widgets/caption.h"
#include "widgets/fonts.h"
#include "widgets/messageboxes.h"
#include "widgets/messagelog.h"
#include "widgets/screenarea.h"
#include "widgets/screensplitter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QSize DesignedClient(1330, Altezza);
const QSize DesignedMinimum(1024, 728);
} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setFont(fonts::tahoma(11));
    setMinimumSize(DesignedMinimum);
    resize(1330, 940);
    // A window manager takes a moment to give the window its full screen.
    m_fullScreenLook.setSingleShot(true);
    m_fullScreenLook.setInterval(300);
    connect(&m_fullScreenLook, &QTimer::timeout, this, &TfrmMain::fitFullScreen);
    buildAreas();
    buildToolBar();
    buildMenu();
    m_log = std::make_unique<MessageLog>(Memo, StatusPanel0, StatusPanel1, ProgressBar, this);
    PanelDirectory = new ConfigPanel(m_settings, *m_log, this);
    static_cast<QVBoxLayout *>(centralWidget()->layout())->insertWidget(2, PanelDirectory);
    PanelDirectory->hide();

    wireSubsystems();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // The grids are members, gone before the child widgets: the catalogue view must
    // stop reading them first (hiding it on the way out asks for its titles).
    catalogueGrid->detach();
}

QString TfrmMain::defaultConfigFile() const
{
    return folders::defaultConfigFile(m_settings.RoamingDir);
}

bool TfrmMain::MakeDirectory(const QString &D, QStringList *failures)
{
    if (D.trimmed().isEmpty() || QFileInfo(D).isDir())
        return false;
    if (!QDir().mkpath(D)) {
        const QString text =
            QStringLiteral("Errore di sistema: Impossibile creare la cartella [") + D + QStringLiteral("]");
        if (failures)
            *failures << text;
        else
            msg::error(this, text);
        return false;
    }
    return true;
}

void TfrmMain::FormCreate()
{
    setWindowTitle(ProgramCaption);

    m_catalogue.WorkDir = folders::programFolderOf(QCoreApplication::applicationFilePath());
    m_settings.RoamingDir = folders::roamingDir(folders::appDataDir());
    // A configuration home that cannot be written is said once, in one box, together
    // with the default configuration it could not hold.
    QStringList failures;
    MakeDirectory(m_settings.RoamingDir, &failures);
    if (failures.isEmpty()) // the configuration folder lies inside it
        MakeDirectory(folders::configDir(m_settings.RoamingDir), &failures);
    userPreferences->open(m_settings.RoamingDir);
    viewPreferences->showValues();
    idleRestore->setMinutes(userPreferences->values().ripristinoMinuti());
    QApplication::processEvents();

    m_catalogue.MediaIndex = 0;
    m_catalogue.MediaDir = m_catalogue.defaultMediaDir();
    QApplication::processEvents();

    try {
        PanelDirectory->CaricaConfigurazione(defaultConfigFile());
    } catch (const std::exception &e) {
        // The default file cannot be written: the panel already holds the defaults.
        failures << QString::fromUtf8(e.what());
    }
    if (!failures.isEmpty())
        msg::error(this, failures.join(QLatin1Char('\n')));
    QApplication::processEvents();

    // The tool bar's height first: the panels take the room it leaves.
    applyAspect(m_settings.TabletAspect);
    placePanels();
    applyUserPlace();
    disableCatalogueControls();
    m_settings.chooseWorkingSet();
    FormResize();

    LabelWait->setText(QStringLiteral("Elaborazione in corso..."));
    QFont wait = LabelWait->font();
    wait.setPointSize(14);
    wait.setBold(true);
    LabelWait->setFont(wait);
    LabelWait->adjustSize();
}

void TfrmMain::placePanels()
{
    screenSplitter->setGridHeight(GridHeight);
    screenSplitter->rememberGridHeight(GridHeight);
    // Lay the areas out now, so that the parameter panel takes the container's size.
    centralWidget()->layout()->activate();
    ScreenPanel->resize(ScreenPanelContainer->size());
    PanelImageArticolo->hide();
    PanelShowArticoli->hide();
    SheetPanel->hide();
    SheetPanel->setGeometry(ScreenPanel->geometry());
    ScrollBoxConfronto->hide();
}

void TfrmMain::applyUserPlace()
{
    const UserSettings &values = userPreferences->values();
    placeOnScreen(this, DesignedClient, DesignedMinimum, values.windowGeometry());
    Qt::WindowStates state = windowState();
    state.setFlag(Qt::WindowMaximized, values.windowMaximized());
    state.setFlag(Qt::WindowFullScreen, values.avviaSchermoIntero());
    setWindowState(state);
    mnuSchermoIntero->setChecked(isFullScreen());

    windowMemory->keepDivider(screenSplitter, [this](const QList<int> &sizes) {
        screenSplitter->setGridHeight(sizes.last());
        screenSplitter->rememberGridHeight(sizes.last());
    });
    if (auto *comparisonDivider = findChild<QSplitter *>(QStringLiteral("SplitterConfronto")))
        windowMemory->keepDivider(comparisonDivider);
    windowMemory->keepColumns(SG->horizontalHeader(), m_catalogue.SG);
}

void TfrmMain::setFullScreen(bool on)
{
    if (on != isFullScreen())
        setWindowState(windowState() ^ Qt::WindowFullScreen);
    // Also where the window system sends no word of the change.
    m_fullScreenLook.start();
}

void TfrmMain::restoreForNextCustomer()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmVisualizzatoreFoto"))
            w->close();
    if (sbReload->isEnabled())
        sbReload->click();
}

void TfrmMain::disableCatalogueControls()
{
    MainPanel->hide();
    LabelProdottiInConfronto->hide();
    LabelProdConfronto->hide();
    MainPanel->setEnabled(false);
    disableCatalogueCommands();
}

void TfrmMain::disableCatalogueCommands()
{
    for (QWidget *w : std::initializer_list<QWidget *>{sbConfronto, sbReload, sbFoto, SG})
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelCodice, EditCodice, RBCodiceIniziaPer, RBCodiceContiene,
                                                       sbCercaCodice, LabelCodiceOriginale, EditProduttore,
                                                       RBProduttoreIniziaPer, RBProduttoreContiene, sbCercaProduttore})
        w->setEnabled(false);
}

void TfrmMain::FormResize()
{
    // Centred where the area has room for it, at the scrolled place where it has not.
    const QSize room = ScreenPanelScroll->viewport()->size();
    const QSize panel = ScreenPanel->size();
    ScreenPanel->move(panel.width() <= room.width() ? (room.width() - panel.width()) / 2
                                                    : -ScreenPanelScroll->horizontalScrollBar()->value(),
                      panel.height() <= room.height() ? (room.height() - panel.height()) / 2
                                                      : -ScreenPanelScroll->verticalScrollBar()->value());
    if (m_settings.DataSheetMode == PanelMode)
        SheetPanel->move(ScreenPanel->pos());
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // The catalogue read last, unless the command line named one (never in the
        // window of `--verifica`, which is not shown and reads the configuration's).
        if (!m_startReadAsked)
            recentCatalogues->showLastIn(PanelDirectory->FilenameEdit1, m_catalogue.WorkDir);
        // FormShow: the splash and the quiet update check follow about a second later;
        // "Leggi il catalogo all'avvio" once the splash has gone, or at once without one.
        if (SplashOnFirstShow)
            helpMenu->windowShownFirstTime();
        if (!SplashOnFirstShow || !helpMenu->ShowSplash)
            QTimer::singleShot(0, this, &TfrmMain::readAtStart);
    }
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The window system, too, may take the window out of full screen.
    if (event->type() == QEvent::WindowStateChange) {
        const QSignalBlocker quiet(mnuSchermoIntero);
        mnuSchermoIntero->setChecked(isFullScreen());
        m_fullScreenLook.start();
    }
}

void TfrmMain::fitFullScreen()
{
    // Without a window manager the request for full screen is only a flag: the window
    // stays where it was. It is then given the whole screen here, and its place back
    // when it leaves full screen.
    QScreen *s = screen();
    if (isFullScreen() && s && !m_placeBeforeFullScreen && frameGeometry() != s->geometry()) {
        m_placeBeforeFullScreen = geometry();
        setGeometry(s->geometry());
    } else if (!isFullScreen() && m_placeBeforeFullScreen) {
        const QRect before = *m_placeBeforeFullScreen;
        m_placeBeforeFullScreen.reset();
        if (!isMaximized())
            setGeometry(before);
    }
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (KeepPlaceOnClose)
        windowMemory->saveWindowPlace();
    QMainWindow::closeEvent(event);
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}
