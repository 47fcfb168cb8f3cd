/*
 * Runs the export menu item. It keeps the item enabled from SG's rows and, on a click, asks for a
 * target file and confirms a replacement. It then writes the shown rows and columns behind a wait
 * cursor and progress bar, and reports to the log, adding an error box on failure. The file dialog
 * goes through m_dialogs, which points to the owned Qt dialogs unless a caller swaps it.
 */
#include "app/ui/exportcommand.h"

#include "catalogue/core/catalogue.h"
#include "search/core/matchexport.h"
#include "settings/core/folders.h"
#include "settings/core/settings.h"
#include "settings/ui/filedialogs.h"
#include "widgets/messageboxes.h"
#include "widgets/messagelog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>

ExportCommand::ExportCommand(const Catalogue &catalogue, const Settings &settings, MessageLog &log,
                             const QTableView *grid, QAction *item, QWidget *window, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_settings(settings), m_log(log), m_grid(grid), m_item(item),
      m_window(window), m_qtDialogs(std::make_unique<QtFileDialogs>()), m_dialogs(m_qtDialogs.get())
{
    setObjectName(QStringLiteral("exportCommand"));
    connect(m_item, &QAction::triggered, this, &ExportCommand::mnuEsportaClick);
    // Sets the item's state at once, before any rows change.
    rowsChanged();
}

ExportCommand::~ExportCommand() = default;

void ExportCommand::setFileDialogs(FileDialogs *dialogs)
{
    // m_dialogs is never null: nullptr falls back to the owned Qt dialogs, which live as long as
    // the command.
    m_dialogs = dialogs ? dialogs : m_qtDialogs.get();
}

void ExportCommand::rowsChanged(bool busy)
{
    // Short-circuit: with no base, rowCount is not consulted.
    m_item->setEnabled(!busy && m_catalogue.SG.base() && m_catalogue.SG.rowCount() > 1);
}

std::vector<int> ExportCommand::shownColumns(const QHeaderView &header)
{
    std::vector<int> columns;
    // Walks on-screen positions and maps each to its logical column, so a column the user dragged
    // first is written first. Hidden and zero-width columns are skipped.
    for (int v = 0; v < header.count(); ++v) {
        const int c = header.logicalIndex(v);
        if (!header.isSectionHidden(c) && header.sectionSize(c) > 0)
            columns.push_back(c);
    }
    return columns;
}

QString ExportCommand::startFolder() const
{
    if (!m_lastFolder.isEmpty())
        return m_lastFolder;
    // Beside the catalogue, unless it is the program's own sample: the program folder
    // is not the user's (and, installed, takes no file).
    const QFileInfo catalogue(folders::resolveWorkbookPath(m_settings.CatalogueWorkbook, m_catalogue.WorkDir));
    const QString folder = catalogue.absolutePath();
    const bool programFolder = QDir(folder) == QDir(m_catalogue.WorkDir);
    // The home folder when the catalogue sits in the program folder or its folder cannot be
    // written.
    return programFolder || !QFileInfo(folder).isWritable() ? QDir::homePath() : folder;
}

void ExportCommand::mnuEsportaClick()
{
    // Rechecked on each trigger, so one that comes while rows are missing does nothing.
    rowsChanged();
    if (!m_item->isEnabled())
        return;
    FileDialogRequest d;
    d.mode = FileDialogRequest::Mode::Save;
    d.title = QStringLiteral("Esporta articoli selezionati");
    d.filters = dialogFilters(QStringLiteral("File Excel|*.xlsx|File CSV (UTF-8)|*.csv"));
    d.defaultSuffix = QStringLiteral("xlsx");
    d.directory = startFolder();
    d.fileName = QFileInfo(m_settings.CatalogueWorkbook).completeBaseName() + QStringLiteral(" - articoli selezionati.xlsx");
    const std::optional<QString> chosen = m_dialogs->run(m_window, d);
    if (!chosen)
        return;
    // The path written may differ from the one chosen, so the replace question, the remembered
    // folder and the messages all use target.path.
    const search::ExportTarget target = search::exportTarget(*chosen);
    if (!msg::replaceAllowed(m_window, target.path))
        return;
    // Remembered once the replacement is allowed, even if the write then fails.
    m_lastFolder = QFileInfo(target.path).absolutePath();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // No event is handled while the rows are written: the window takes back the
    // place of the closed dialog first, or the dialog stays drawn over it until the end.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    search::ExportOutcome out;
    {
        // Whatever escapes the writer (out of memory) goes to the general error box,
        // not with the cursor left waiting nor the bar left part way.
        constexpr int Ticks = 1000;
        m_log.progressStart(Ticks);
        // The guard runs on leaving the block, whether exportMatches returns or throws.
        const auto restore = qScopeGuard([this] {
            m_log.progressReset();
            QApplication::restoreOverrideCursor();
        });
        // The fraction is scaled to the 1000 ticks and truncated: 0.2505 paints 250.
        out = search::exportMatches({m_catalogue.SG, shownColumns(*m_grid->horizontalHeader())}, target, QLocale(),
                                    [this](double done) { m_log.progressPaint(int(done * Ticks)); });
    }
    const QString where = QDir::toNativeSeparators(target.path);
    // A failure goes to both the log and an error box; a success goes only to the log.
    if (!out.ok) {
        const QString text = QStringLiteral("Impossibile esportare gli articoli in [") + where + QStringLiteral("]: ")
                             + out.error + u'.';
        m_log.Messaggio(text);
        msg::error(m_window, text);
        return;
    }
    QString line = out.articles == 1
                       ? QStringLiteral("Esportato 1 articolo in [") + where + u']'
                       : QStringLiteral("Esportati %1 articoli in [").arg(out.articles) + where + u']';
    if (out.cutTexts > 0)
        line += QStringLiteral(" (%1 testi più lunghi di una cella di Excel, accorciati)").arg(out.cutTexts);
    m_log.Messaggio(line + u'.');
}
