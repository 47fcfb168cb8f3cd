// Opening a catalogue straight from a file: File ▸ "Apri catalogo...", the catalogues
// read last, a file dropped on the window, the command line and the start option.
#include "app/ui/tfrmmain.h"

#include "app/core/droppedcatalogue.h"
#include "catalogue/ui/loadsequence.h"
#include "help/ui/helpmenu.h"
#include "settings/ui/configcommands.h"
#include "settings/ui/configpanel.h"
#include "settings/ui/recentcatalogues.h"
#include "settings/ui/userpreferences.h"
#include "widgets/messagelog.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>

namespace {

const QString Busy = QStringLiteral("Lettura in corso: attendere la fine prima di aprire un altro catalogo.");
// A refused drag hears of no leave nor drop: its reason goes by itself.
constexpr int RefusalShownMs = 5000;

} // namespace

void TfrmMain::wireOpening()
{
    recentCatalogues = new RecentCatalogues(*userPreferences, mnuFile, mnuSeparatoreUscita, this, this);
    connect(mnuApriCatalogo, &QAction::triggered, configCommands, &ConfigCommands::mnuApriCatalogoClick);
    mnuApriCatalogo->setEnabled(true);
    // Its dialog would only lead to a refusal while a "Lettura" runs.
    connect(loadSequence, &LoadSequence::runningChanged, mnuApriCatalogo,
            [this](bool running) { mnuApriCatalogo->setEnabled(!running); });
    connect(configCommands, &ConfigCommands::catalogueChosen, this, &TfrmMain::openCatalogue);
    connect(recentCatalogues, &RecentCatalogues::chosen, this, &TfrmMain::openCatalogue);
    connect(loadSequence, &LoadSequence::catalogueOpened, recentCatalogues, &RecentCatalogues::catalogueRead);
    // Whatever read the catalogue first at start (the command line, the user's own
    // "Lettura"), the start option does not read it again.
    connect(loadSequence, &LoadSequence::catalogueReleasing, this, [this] { m_startReadAsked = true; });
    connect(helpMenu, &HelpMenu::splashClosed, this, &TfrmMain::readAtStart);
    setAcceptDrops(true);
}

void TfrmMain::openCatalogue(const QString &file)
{
    if (loadSequence->running()) {
        m_log->Messaggio(Busy);
        return;
    }
    takeCatalogue(file);
    loadSequence->sbLoadClick();
}

void TfrmMain::takeCatalogue(const QString &file)
{
    PanelDirectory->FilenameEdit1->setText(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

void TfrmMain::openCatalogueAtStart(const QString &file)
{
    m_startReadAsked = true;
    takeCatalogue(file);
    // Queued: the window is shown and painted before the read starts.
    QTimer::singleShot(0, this, [this] { loadSequence->sbLoadClick(); });
}

void TfrmMain::readAtStart()
{
    if (m_startReadAsked || !userPreferences->values().leggiCatalogoAllAvvio())
        return;
    m_startReadAsked = true;
    loadSequence->sbLoadClick();
}

namespace {

// The file a drag brings, or why it is refused.
DroppedCatalogue judged(const QMimeData *data, bool reading)
{
    if (reading)
        return {QString(), Busy};
    return droppedCatalogue(data && data->hasUrls() ? data->urls() : QList<QUrl>());
}

} // namespace

void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    const DroppedCatalogue dropped = judged(event->mimeData(), loadSequence->running());
    if (dropped.file.isEmpty()) {
        statusBar()->showMessage(dropped.refusal, RefusalShownMs);
        event->ignore();
        return;
    }
    statusBar()->showMessage(QStringLiteral("Apri il catalogo ") + QDir::toNativeSeparators(dropped.file));
    event->acceptProposedAction();
}

void TfrmMain::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void TfrmMain::dragLeaveEvent(QDragLeaveEvent *event)
{
    statusBar()->clearMessage();
    event->accept();
}

void TfrmMain::dropEvent(QDropEvent *event)
{
    statusBar()->clearMessage();
    // Judged again: a "Lettura" may have started since the drag came in.
    const DroppedCatalogue dropped = judged(event->mimeData(), loadSequence->running());
    if (dropped.file.isEmpty()) {
        m_log->Messaggio(dropped.refusal);
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Queued: the file manager waits for the drop to end, not for the read.
    QTimer::singleShot(0, this, [this, file = dropped.file] { openCatalogue(file); });
}
