#pragma once
// The filter engine behind the window: restores the whole catalogue into SG, runs
// the refresh (Aggiorna) over the choices read from the parameter panel and the
// quick-search fields, writes what every parameter offers back to its controls,
// and owns the deferred refresh (500 ms after the first change), "Ripristina" and
// the way back, one step of choices at a time.
#include "search/core/columnindex.h"
#include "search/core/refresh.h"
#include "search/core/searchchoices.h"
#include "search/ui/quicksearchfields.h"

#include <QObject>

struct Catalogue;
class MessageLog;
class ParameterPanel;
class QPushButton;
class QTimer;
class QToolButton;
struct Settings;

class SearchController : public QObject
{
    Q_OBJECT
public:
    // `btnSblocca`: offered when one article is left; `sbReload`: "Ripristina".
    SearchController(Catalogue &catalogue, const Settings &settings, MessageLog &log, ParameterPanel &panel,
                     const QuickSearchFields &quick, QPushButton *btnSblocca, QToolButton *sbReload,
                     QObject *parent);

    // A new catalogue is in SGDB: the per-column index is made again.
    void catalogueChanged();
    // SGDB is about to be emptied: the index goes with it.
    void catalogueReleased();
    // The load has the catalogue in: the parameters are built, the quick searches
    // name their columns, and the search's commands work.
    void catalogueLoaded();

    void RestoreGrid();
    void Aggiorna();
    void deferredRefreshDue();
    void sbReloadClick();
    // Ctrl+Z: the choices the refresh before the last applied come back and apply, a
    // change still waiting for its refresh first applied and taken back with them.
    void undo();
    bool canUndo() const { return m_history.canUndo(); }
    // A parameter's choice has changed: the whole catalogue now, the refresh 500 ms
    // after the first of a burst of changes.
    void choiceChanged();

    QTimer &deferredRefresh() { return *m_deferredRefresh; }
    const CatalogueIndex &index() const { return m_index; }
    // The quick-search texts, trimmed, that the last refresh filtered by (empty: none).
    const QString &appliedCodice() const { return m_applied[0]; }
    const QString &appliedProduttore() const { return m_applied[1]; }

Q_SIGNALS:
    // "Ripristina": the views go back to the start before the search does.
    void reloading();
    // SG is about to show the whole catalogue again: views of the rows it showed close.
    void searchRestarted();
    // SG's rows have changed: the grid asks again.
    void rowsChanged();
    // A refresh starts: the grid gives way to the wait text until it ends.
    void refreshStarted();
    // After each refresh, once SG holds the matching articles.
    void refreshed();
    // Whether there is a step to take back.
    void undoAvailable(bool available);
    // After each refresh: which choice left no article, or empty while articles remain.
    void explained(const QString &text);

private:
    search::RefreshInput readChoices() const;
    void applyOutcome(const search::RefreshOutcome &out);
    // The choices the refresh applied become a step; none left says which one did it.
    void recordChoices(const search::RefreshOutcome &out);
    void clearHistory();

    Catalogue &m_catalogue;
    const Settings &m_settings;
    MessageLog &m_log;
    ParameterPanel &m_panel;
    QuickSearchFields m_quick;
    QPushButton *m_sblocca;
    QToolButton *m_reload;
    QTimer *m_deferredRefresh;
    CatalogueIndex m_index;
    QString m_applied[2];
    search::ChoiceHistory m_history;
};
