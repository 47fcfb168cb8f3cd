#include "catalogue/ui/loadsequence.h"

#include "catalogue/core/applicaregole.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/preparagriglie.h"
#include "catalogue/ui/cataloguegrid.h"
#include "search/core/rulesdraft.h"
#include "settings/core/folders.h"
#include "settings/core/settings.h"
#include "util/core/filenames.h"
#include "widgets/messagelog.h"
#include "widgets/screenarea.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

namespace {
const QString ReadTitle = QStringLiteral("Lettura file");
constexpr int ColumnsBeforeRead = 100;
} // namespace

LoadSequence::LoadSequence(Catalogue &catalogue, const Settings &settings, MessageLog &log, CatalogueGrid &grid,
                           QToolButton *sbLoad, ScreenArea *area, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_settings(settings), m_log(log), m_grid(grid), m_sbLoad(sbLoad),
      m_area(area)
{
    setObjectName(QStringLiteral("loadSequence"));
    connect(sbLoad, &QToolButton::clicked, this, &LoadSequence::sbLoadClick);
}

void LoadSequence::sbLoadClick()
{
    if (m_running)
        return;
    // "Lettura" stays disabled while the load runs, whatever ends it.
    struct Running {
        LoadSequence &self;
        Running(LoadSequence &s) : self(s) { set(true); }
        ~Running() { set(false); }
        void set(bool on)
        {
            self.m_running = on;
            self.m_sbLoad->setEnabled(!on);
            Q_EMIT self.runningChanged(on);
        }
    } running(*this);
    m_area->setCaption(QStringLiteral("Caricamento in corso, prego attendere..."), 14, true);
    QApplication::processEvents();

    Catalogue &cat = m_catalogue;
    const QString typed1 = m_settings.CatalogueWorkbook;
    const QString typed2 = m_settings.RulesWorkbook;
    const QString path1 = folders::resolveWorkbookPath(typed1, cat.WorkDir);
    // The reader works on a store of its own. A missing file (or anything but a regular
    // file) leaves it as it was, so it starts as SG; any other file is read into it
    // from empty, and SG need not be copied.
    ColumnStore asRead = util::isRegularFile(path1) ? ColumnStore() : cat.SG.materialize();
    asRead.setColCount(ColumnsBeforeRead);
    // The previous catalogue goes before the new one grows: nothing may read it
    // meanwhile, the parameters' lists included.
    Q_EMIT catalogueReleasing();
    cat.SG.attach(nullptr);
    m_grid.catalogueReplaced();
    cat.SGDB.clear();
    QApplication::processEvents();

    const bool catalogueRead = LeggiTabellaXLSFrom(path1, typed1, QString(), asRead, ReadTitle, false, m_log);

    const QString rules = folders::resolveWorkbookPath(typed2, cat.WorkDir);
    if (!typed2.isEmpty() && util::isRegularFile(rules)) {
        LeggiTabellaXLSFrom(rules, typed2, QString(), cat.SGConf, ReadTitle, false, m_log);
        ApplicaRegole(cat, asRead);
    } else if (typed2.isEmpty() && catalogueRead) {
        // No rules configured: those beside the catalogue, drafted from its titles the
        // first time (never over a file that is there). Configured rules that are
        // missing leave the catalogue as it was read, as they always have.
        const QString beside = search::rulesPathBeside(path1);
        QString rulesFile = beside;
        std::optional<QTemporaryDir> scratch;
        if (!util::fileExists(beside)) {
            if (!m_draftsBeside) {
                scratch.emplace();
                rulesFile = scratch->filePath(QFileInfo(beside).fileName());
            }
            QString error;
            if (!search::writeRulesWorkbook(rulesFile, search::draftRules(asRead, QFileInfo(path1).absolutePath()), &error))
                m_log.Messaggio(QStringLiteral("Impossibile creare il file delle regole [") + rulesFile
                                + QStringLiteral("]: ") + error);
            else if (m_draftsBeside)
                m_log.Messaggio(QStringLiteral("File delle regole creato: ") + beside);
            else
                m_log.Messaggio(QStringLiteral("Regole ricavate dai titoli del catalogo; la verifica non crea il file [")
                                + beside + u']');
        }
        if (util::isRegularFile(rulesFile)) {
            LeggiTabellaXLSFrom(rulesFile, rulesFile, QString(), cat.SGConf, ReadTitle, false, m_log);
            ApplicaRegole(cat, asRead);
        }
    }

    QApplication::processEvents();
    Q_EMIT workbookRead(typed1);

    PreparaGriglie(cat, std::move(asRead));
    // SG now views the new catalogue: the grid must not ask about the old rows.
    m_grid.catalogueReplaced();
    Q_EMIT catalogueReplaced();

    m_area->setCaption(QString(), 8, false);
    m_grid.setEnabled(true);
    m_log.AggiornaStatusBar(cat.SGDB.rowCount() - 1, cat.SG.rowCount() - 1);
    Q_EMIT catalogueReady();
    Q_EMIT loaded();
    if (catalogueRead)
        Q_EMIT catalogueOpened(QFileInfo(path1).absoluteFilePath());
}
