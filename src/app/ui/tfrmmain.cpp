#include "app/ui/tfrmmain.h"

#include "app/core/folders.h"
#include "app/ui/messageboxes.h"
#include "app/ui/messagelog.h"
#include "app/ui/screenarea.h"
#include "app/ui/windowplacement.h"
#include "settings/ui/configpanel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <quindora_version.h>

const QString ProgramCaption = QStringLiteral("Quindora 64 bit - Keltrosa - v") + QLatin1String(version::Text);

namespace {
const QSize DesignedClient(1330, Altezza);
const QSize DesignedMinimum(1024, 728);

// Tahoma when installed, else the default sans-serif at the same pixel size.
QFont windowFont(int pixels)
{
    QFont f = QFontDatabase::hasFamily(QStringLiteral("Tahoma")) ? QFont(QStringLiteral("Tahoma"))
                                                                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(pixels);
    return f;
}
} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setFont(windowFont(11));
    setMinimumSize(DesignedMinimum);
    resize(1330, 940);
    buildAreas();
    buildToolBar();
    buildMenu();
    m_log = std::make_unique<MessageLog>(Memo, StatusPanel0, StatusPanel1, ProgressBar, this);
    PanelDirectory = new ConfigPanel(settings, *m_log, this);
    static_cast<QVBoxLayout *>(centralWidget()->layout())->insertWidget(2, PanelDirectory);
    PanelDirectory->hide();

    Timer1.setInterval(500);
    Timer1.setSingleShot(true);
    Timer2.setInterval(1000);
    TimerShowSplash.setInterval(1000);
    TimerShowSplash.setSingleShot(true);

    wireSubsystems();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // The grids are members, gone before the child widgets: the catalogue view must
    // stop reading them first (hiding it on the way out asks for its titles).
    SG->setModel(nullptr);
}

QString TfrmMain::defaultConfigFile() const
{
    return folders::defaultConfigFile(RoamingDir);
}

bool TfrmMain::MakeDirectory(const QString &D, QStringList *failures)
{
    if (D.trimmed().isEmpty() || QFileInfo(D).isDir())
        return false;
    if (!QDir().mkpath(D)) {
        const QString text = QStringLiteral("Errore di sistema: Impossibile creare la cartella [") + D + QStringLiteral("]");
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
    placeOnScreen(this, DesignedClient, DesignedMinimum);

    catalogue.WorkDir = folders::workDirOf(QCoreApplication::applicationFilePath());
    RoamingDir = folders::roamingDir(folders::appDataDir());
    // A configuration home that cannot be written is said once, in one box, together
    // with the default configuration it could not hold.
    QStringList failures;
    MakeDirectory(RoamingDir, &failures);
    if (failures.isEmpty()) // the configuration folder lies inside it
        MakeDirectory(folders::configDir(RoamingDir), &failures);
    QApplication::processEvents();

    catalogue.MediaIndex = 0;
    catalogue.MediaDir = catalogue.defaultMediaDir();
    ShowSplash = true;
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

    placePanels();
    for (size_t i = 0; i < Images.size(); ++i) {
        Images[i].clear();
        Codes[i] = {};
    }
    disableCatalogueControls();
    settings.chooseWorkingSet();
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
    setPanelSGHeight(GridHeight);
    PanelSGHeight = GridHeight;
    // Lay the areas out now, so that the parameter panel takes the container's size.
    centralWidget()->layout()->activate();
    ScreenPanel->resize(ScreenPanelContainer->size());
    PanelImageArticolo->hide();
    PanelShowArticoli->hide();
    SheetPanel->hide();
    SheetPanel->setGeometry(ScreenPanel->geometry());
    ScrollBoxConfronto->hide();
}

void TfrmMain::disableCatalogueControls()
{
    MainPanel->hide();
    LabelProdottiInConfronto->hide();
    LabelProdConfronto->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{sbConfronto, sbReload, sbFoto, MainPanel, SG})
        w->setEnabled(false);
    Timer2.stop();
    for (QWidget *w : std::initializer_list<QWidget *>{LabelCodice, EditCodice, RB1I, RB1C, sbCercaCodice,
                                                       LabelCodiceOriginale, EditProduttore, RB2I, RB2C,
                                                       sbCercaProduttore})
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
    if (settings.DataSheetMode == PanelMode)
        SheetPanel->move(ScreenPanel->pos());
}

void TfrmMain::FotoOff()
{
    setPanelSGHeight(PanelSGHeight);
    FormResize();
    PanelShowArticoli->hide();
    sbLeft->hide();
    sbRight->hide();
    sbRitornaFoto->hide();
}

int TfrmMain::panelSGHeight() const
{
    return PanelSG->height();
}

void TfrmMain::setPanelSGHeight(int h)
{
    QList<int> sizes = Splitter4->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total <= 0) {
        Splitter4->setSizes({1, h});
        return;
    }
    Splitter4->setSizes({std::max(total - h, 0), h});
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // FormShow: the splash and the quiet update check follow about a second later.
        if (ShowSplash && SplashOnFirstShow)
            enable(TimerShowSplash);
        Q_EMIT shownFirstTime();
    }
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}
