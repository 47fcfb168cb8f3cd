#include "catalogue/ui/loadsequence.h"

#include "app/core/folders.h"
#include "app/ui/messagelog.h"
#include "app/ui/screenarea.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/core/applicaregole.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/preparagriglie.h"
#include "catalogue/ui/cataloguemodel.h"
#include "comparison/ui/comparison.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "settings/ui/configpanel.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

namespace {
const QString ReadTitle = QStringLiteral("Lettura file");
constexpr int ColumnsBeforeRead = 100;
} // namespace

LoadSequence::LoadSequence(TfrmMain &frm) : QObject(&frm), m_frm(frm) {}

void LoadSequence::sbLoadClick()
{
    Timer2Timer();
}

void LoadSequence::Timer2Timer()
{
    if (m_running)
        return;
    // "Lettura" stays disabled while the load runs, whatever ends it.
    struct Running {
        LoadSequence &self;
        Running(LoadSequence &s) : self(s) { self.m_running = true; self.m_frm.sbLoad->setEnabled(false); }
        ~Running() { self.m_running = false; self.m_frm.sbLoad->setEnabled(true); }
    } running(*this);
    m_frm.Timer2.stop();
    m_frm.ScreenPanelContainer->setCaption(QStringLiteral("Caricamento in corso, prego attendere..."), 14, true);
    QApplication::processEvents();

    Catalogue &cat = m_frm.catalogue;
    const QString typed1 = m_frm.PanelDirectory->FilenameEdit1->text();
    const QString typed2 = m_frm.PanelDirectory->FilenameEdit2->text();
    const QString path1 = folders::resolveWorkbookPath(typed1, cat.WorkDir);
    // The reader works on a store of its own. A missing file (or anything but a regular
    // file) leaves it as it was, so it starts as SG; any other file is read into it
    // from empty, and SG need not be copied.
    ColumnStore asRead = QFileInfo(path1).isFile() ? ColumnStore() : cat.SG.materialize();
    asRead.setColCount(ColumnsBeforeRead);
    // The previous catalogue goes before the new one grows: nothing may read it
    // meanwhile, the parameters' lists included.
    m_frm.parameterPanel->Azzera();
    cat.SG.attach(nullptr);
    m_frm.catalogueModel->reset();
    m_frm.searchController->catalogueReleased();
    cat.SGDB.clear();
    QApplication::processEvents();

    LeggiTabellaXLSFrom(path1, typed1, QString(), asRead, ReadTitle, false, m_frm.log());

    const QString rules = folders::resolveWorkbookPath(typed2, cat.WorkDir);
    if (!typed2.isEmpty() && QFileInfo(rules).isFile()) {
        LeggiTabellaXLSFrom(rules, typed2, QString(), cat.SGConf, ReadTitle, false, m_frm.log());
        ApplicaRegole(cat, asRead);
    }

    QApplication::processEvents();
    m_frm.setWindowTitle(ProgramCaption + QStringLiteral(" - ") + typed1);
    m_frm.EditCodice->clear();
    m_frm.EditProduttore->clear();

    PreparaGriglie(cat, std::move(asRead));
    // SG now views the new catalogue: the grid must not ask about the old rows.
    m_frm.catalogueModel->reset();
    m_frm.searchController->catalogueChanged();

    m_frm.ScreenPanelContainer->setCaption(QString(), 8, false);

    m_frm.parameterPanel->Imposta();
    // Slots filled from another catalogue would show their values under this one's titles.
    m_frm.comparison->catalogueLoaded();
    QApplication::processEvents();

    for (QWidget *w : std::initializer_list<QWidget *>{m_frm.sbReload, m_frm.sbFoto, m_frm.MainPanel, m_frm.SG})
        w->setEnabled(true);
    m_frm.log().AggiornaStatusBar(cat.SGDB.rowCount() - 1, cat.SG.rowCount() - 1);
    for (QWidget *w : std::initializer_list<QWidget *>{m_frm.LabelCodice, m_frm.EditCodice, m_frm.RB1I, m_frm.RB1C,
                                                       m_frm.sbCercaCodice, m_frm.LabelCodiceOriginale,
                                                       m_frm.EditProduttore, m_frm.RB2I, m_frm.RB2C,
                                                       m_frm.sbCercaProduttore})
        w->setEnabled(true);

    m_frm.FotoOff();
    m_frm.searchController->RestoreGrid();
    m_frm.ScrollBoxConfronto->hide();
    m_frm.SheetPanel->hide();
    m_frm.searchController->Aggiorna();
    Q_EMIT loaded();
}
