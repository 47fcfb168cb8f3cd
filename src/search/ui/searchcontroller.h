#pragma once
// The filter engine behind the window: restores the whole catalogue into SG, runs
// the refresh (Aggiorna) over the choices read from the parameter panel and the
// quick-search fields, writes what every parameter offers back to its controls,
// and owns the deferred refresh (Timer1) and "Ripristina".
#include "search/core/columnindex.h"
#include "search/core/refresh.h"

#include <QObject>

class TfrmMain;

class SearchController : public QObject
{
    Q_OBJECT
public:
    explicit SearchController(TfrmMain &frm);

    // A new catalogue is in SGDB: the per-column index is made again.
    void catalogueChanged();
    // SGDB is about to be emptied: the index goes with it.
    void catalogueReleased();

    void RestoreGrid();
    void Aggiorna();
    void Timer1Timer();
    void sbReloadClick();

    const CatalogueIndex &index() const { return m_index; }
    // The quick-search texts, trimmed, that the last refresh filtered by (empty: none).
    const QString &appliedCodice() const { return m_applied[0]; }
    const QString &appliedProduttore() const { return m_applied[1]; }

Q_SIGNALS:
    // After each refresh, once SG holds the matching articles.
    void refreshed();

private:
    search::RefreshInput readChoices() const;
    void applyOutcome(const search::RefreshOutcome &out);
    void showGrid();

    TfrmMain &m_frm;
    CatalogueIndex m_index;
    QString m_applied[2];
};
