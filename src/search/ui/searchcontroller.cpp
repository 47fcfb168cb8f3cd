/*
 * Drives the search. A choice change restores the whole catalogue into SG at once and arms a
 * single-shot timer; its timeout runs Aggiorna. Aggiorna reads every built parameter and both
 * quick fields into a RefreshInput and filters SG against SGDB through the column index. It then
 * writes each parameter's outcome back to its box, title and links, and records the applied
 * choices as a history step with an explanation. "Ripristina" and undo both restore the grid and
 * then refresh; loading a catalogue and "Ripristina" empty the history.
 */
#include "search/ui/searchcontroller.h"

#include "catalogue/core/catalogue.h"
#include "catalogue/core/applicaregole.h"
#include "search/core/filterengine.h"
#include "search/ui/choicesnapshot.h"
#include "search/ui/linklabel.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/valuebox.h"
#include "settings/core/settings.h"
#include "util/core/cellmarkup.h"
#include "util/core/strfun.h"
#include "widgets/messagelog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

SearchController::SearchController(Catalogue &catalogue, const Settings &settings, MessageLog &log,
                                   ParameterPanel &panel, const QuickSearchFields &quick, QPushButton *btnSblocca,
                                   QToolButton *sbReload, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_settings(settings), m_log(log), m_panel(panel), m_quick(quick),
      m_sblocca(btnSblocca), m_reload(sbReload), m_deferredRefresh(new QTimer(this))
{
    setObjectName(QStringLiteral("searchController"));
    m_deferredRefresh->setObjectName(QStringLiteral("deferredRefresh"));
    // The 500 ms count from the first change of a burst: later changes find the timer running and
    // leave it be. For example, changes at 0 and 300 ms give one refresh, at 500 ms.
    m_deferredRefresh->setInterval(500);
    m_deferredRefresh->setSingleShot(true);
    // The refresh comes 500 ms after the first change, not a few ms early.
    m_deferredRefresh->setTimerType(Qt::PreciseTimer);
    connect(m_deferredRefresh, &QTimer::timeout, this, &SearchController::deferredRefreshDue);
    connect(sbReload, &QToolButton::clicked, this, &SearchController::sbReloadClick);
    connect(&m_panel, &ParameterPanel::choiceChanged, this, &SearchController::choiceChanged);
}

void SearchController::catalogueChanged()
{
    // The index is built from SGDB, the full catalogue, with the locale's collation. It must be
    // built again whenever SGDB changes and dropped before SGDB is emptied.
    m_index.build(m_catalogue.SGDB, CatalogueIndex::localeCollator());
}

void SearchController::catalogueReleased()
{
    m_index.clear();
}

void SearchController::catalogueLoaded()
{
    m_panel.Imposta();
    const FilteredGrid &SG = m_catalogue.SG;
    // A Search1 or Search2 outside the grid's columns gives an empty caption instead of reading a
    // title that is not there.
    auto titleOf = [&SG](int c) { return c >= 0 && c < SG.colCount() ? SG.title(c) : QString(); };
    m_quick.setCaptions(titleOf(m_catalogue.Search1), titleOf(m_catalogue.Search2));
    m_quick.setEnabled(true);
    m_reload->setEnabled(true);
    // Another catalogue: the steps taken over the last one lead nowhere here.
    clearHistory();
}

void SearchController::RestoreGrid()
{
    // Emitted before SG changes, so views of the shown rows close while those rows still exist.
    Q_EMIT searchRestarted();
    // The offer to release applied to the filtered rows; Aggiorna shows the button again only when
    // its outcome asks for it.
    m_sblocca->hide();
    search::RestoreGrid(m_catalogue.SG);
    Q_EMIT rowsChanged();
}

void SearchController::choiceChanged()
{
    // The grid goes back to the whole catalogue at once; only the filtering waits for the timer.
    RestoreGrid();
    // Enabling a running timer does not restart it.
    if (!m_deferredRefresh->isActive())
        m_deferredRefresh->start();
}

search::RefreshInput SearchController::readChoices() const
{
    search::RefreshInput in;
    const Catalogue &cat = m_catalogue;
    in.codice = m_quick.codice.term(cat.Search1);
    in.produttore = m_quick.produttore.term(cat.Search2);
    // Columns past MaxItems have no parameter slot. Columns with a blank title are skipped even
    // when built.
    for (int c = 0; c < cat.SG.colCount() && c <= MaxItems; ++c) {
        if (!m_panel.hasParameter(c) || util::Trim(cat.SG.title(c)).isEmpty())
            continue;
        const ValueBox *box = m_panel.parameter(c).box;
        // Only a chosen parameter gets asValue, listed and anyOf; an unchosen one carries its text
        // and item count.
        search::ParamInput p{c, box->isChosen(), box->text(), box->itemCount(), {}, {}, false};
        if (p.chosen) {
            p.asValue = box->choiceIsValue();
            p.listed = box->offered();
            // A single chosen value leaves anyOf empty; two or more fill it.
            if (const QStringList values = box->chosenValues(); values.size() > 1)
                p.anyOf = values;
        }
        in.params.push_back(std::move(p));
    }
    return in;
}

void SearchController::Aggiorna()
{
    // The wait text lies under the grid: hiding the grid shows it.
    Q_EMIT refreshStarted();
    // Pending events, including paints, are handled here, so the wait text can show before the
    // refresh holds the event loop.
    QApplication::processEvents();

    Catalogue &cat = m_catalogue;
    const search::RefreshInput in = readChoices();
    // The trimmed texts are stored before filtering. QuickSearch compares a field against them to
    // see whether an emptied field still has a filter to drop.
    m_applied[0] = util::Trim(in.codice.text);
    m_applied[1] = util::Trim(in.produttore.text);
    const search::RefreshOutcome out = search::Aggiorna(cat.SG, cat.SGDB, m_index, in);
    applyOutcome(out);
    recordChoices(out);

    Q_EMIT rowsChanged();
    m_log.AggiornaStatusBar(out.total, out.selected);
    // After a refresh that asks for it; RestoreGrid and the Sblocca click hide it again.
    if (out.showSblocca)
        m_sblocca->show();
    Q_EMIT refreshed();
}

void SearchController::applyOutcome(const search::RefreshOutcome &out)
{
    ParameterPanel &panel = m_panel;
    const LayoutSet &w = m_settings.Working;
    const bool side = panel.affiancato();
    for (const search::ParamOutcome &o : out.params) {
        const size_t c = size_t(o.col);
        ValueBox *box = panel.parameter(c).box;
        // A chosen parameter keeps its list; only its counts follow the other choices.
        if (o.chosen && !o.values.isEmpty() && !box->offers(o.values))
            box->setOffered(o.values);
        // An unchosen parameter takes everything from the outcome: list, text, state, enabled
        // flags and links.
        if (!o.chosen) {
            // An unchanged list keeps its model: a long list is not handed over again.
            if (!box->offers(o.values))
                box->setOffered(o.values);
            // The one value offered is a value, should the release make it a choice.
            box->setText(o.text, o.offer == search::Offer::One);
            box->setEnabled(o.boxEnabled);
            // Any offer other than Several marks the box Unique.
            box->setState(o.offer == search::Offer::Several ? ValueState::Offered : ValueState::Unique);
            panel.parameter(c).title->setEnabled(o.titleEnabled);
            // An unchosen parameter has nothing to drop, so its clear link goes.
            panel.parameter(c).clear->hide();
            panel.parameter(c).clear->setEnabled(false);
            panel.hideRangeLink(o.col);
            if (side) {
                // With one value or none the title returns to full width; with several it is left
                // to the range step below.
                if (o.offer != search::Offer::Several)
                    panel.setTitleWidth(o.col, false);
                // Set directly rather than through setValueBoxWidth, since the clear link is
                // hidden. For example, with ItemWidth 200 this gives 155 on a tablet (200 - 45)
                // and 200 on the desktop.
                box->resize(panel.tabletAspect() ? w.ItemWidth - SpKeySpace : w.ItemWidth, box->height());
                if (panel.parameter(c).tablet)
                    panel.parameter(c).tablet->setEnabled(o.offer == search::Offer::Several);
            }
        }
        // This applies to chosen and unchosen parameters alike. With more than one listed value,
        // the range link is enabled and shown as the outcome says, and the title narrows only
        // while the link shows. With fewer, the link stays as it was, which for an unchosen
        // parameter is hidden.
        if (o.listCount > 1) {
            panel.parameter(c).range->setEnabled(true);
            panel.parameter(c).range->setVisible(o.rangeLink);
            panel.setTitleWidth(o.col, o.rangeLink);
        }
    }
}

void SearchController::recordChoices(const search::RefreshOutcome &out)
{
    // Read before the new step is applied, so the explanation compares the previous applied
    // choices with these.
    const search::SearchChoices before = m_history.current();
    const search::SearchChoices now = choices::capture(m_catalogue, m_panel, m_quick);
    m_history.applied(now);
    Q_EMIT undoAvailable(m_history.canUndo());
    if (out.selected > 0 || out.total == 0) {
        Q_EMIT explained(QString());
        return;
    }
    const Catalogue &cat = m_catalogue;
    search::ChoiceNames names;
    for (int c = 0; c < cat.SG.colCount(); ++c) {
        names.titles.push_back(markup::plain(markup::title(cat.SG.title(c))));
        // A column counts as a containment column when its SGDB text in row 0 starts with
        // MarcaContiene; columns past SGDB's count never do.
        names.containment.push_back(c < cat.SGDB.colCount() && cat.SGDB.textOf(c, 0).startsWith(MarcaContiene));
    }
    names.codiceCol = cat.Search1;
    names.produttoreCol = cat.Search2;
    QString text = search::noArticleText(before, now, names);
    if (!text.isEmpty() && m_history.canUndo())
        text += QStringLiteral(" (Ctrl+Z per tornare indietro)");
    Q_EMIT explained(text);
}

void SearchController::clearHistory()
{
    m_history.clear();
    Q_EMIT undoAvailable(false);
}

void SearchController::undo()
{
    // A change still waiting for its refresh is a step of its own: it goes first.
    if (m_deferredRefresh->isActive())
        deferredRefreshDue();
    // With no earlier step nothing is restored, though a pending refresh may just have run.
    const std::optional<search::SearchChoices> back = m_history.undo();
    if (!back)
        return;
    // The restored choices are written to the panel and the quick fields, then applied at once
    // rather than through the timer.
    choices::restore(*back, m_catalogue, m_panel, m_quick);
    RestoreGrid();
    Aggiorna();
}

void SearchController::deferredRefreshDue()
{
    // The timer is stopped so that a direct call from undo leaves no timeout behind to refresh a
    // second time.
    m_deferredRefresh->stop();
    Aggiorna();
}

void SearchController::sbReloadClick()
{
    Q_EMIT reloading();
    m_quick.clear();
    RestoreGrid();
    // The fields and parameters are reset before Aggiorna, so the refresh reads no choice.
    m_panel.Azzera();
    Aggiorna();
    // The catalogue as loaded again: there is no step behind it.
    clearHistory();
}
