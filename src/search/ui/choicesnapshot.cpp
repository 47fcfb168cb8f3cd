/*
 * Reads the chosen value boxes and the quick-search fields into a SearchChoices, and writes one
 * back. Both directions walk the columns from 0 to lastColumn in order. capture therefore lists
 * params in column order, and restore relies on that order to advance a single iterator. capture
 * keeps each box's text, its several values, whether it was picked as a value, and its offered
 * list without counts. restore sets the boxes in the snapshot as chosen and turns back boxes
 * chosen now but absent from it.
 */
#include "search/ui/choicesnapshot.h"

#include "catalogue/core/catalogue.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/valuebox.h"

#include <QLineEdit>
#include <QRadioButton>

namespace choices {

namespace {

int lastColumn(const Catalogue &catalogue)
{
    // The bound is inclusive and never passes MaxItems, since the panel creates no parameter past
    // that column.
    return std::min(catalogue.SG.colCount() - 1, int(MaxItems));
}

search::SearchChoices::Quick quickOf(const QuickSearchField &f)
{
    return {f.edit->text(), f.iniziaPer->isChecked()};
}

void setQuick(const QuickSearchField &f, const search::SearchChoices::Quick &q)
{
    f.edit->setText(q.text);
    (q.iniziaPer ? f.iniziaPer : f.contiene)->setChecked(true);
}

} // namespace

search::SearchChoices capture(const Catalogue &catalogue, const ParameterPanel &panel,
                              const QuickSearchFields &quick)
{
    search::SearchChoices s;
    for (int c = 0; c <= lastColumn(catalogue); ++c) {
        if (!panel.hasParameter(c) || !panel.parameter(c).box->isChosen())
            continue;
        const ValueBox *box = panel.parameter(c).box;
        const QStringList values = box->chosenValues();
        // The list without its counts: the refresh that takes the step back counts anew.
        s.params.push_back({c, box->text(), values.size() > 1 ? values : QStringList(), box->choiceIsValue(),
                            box->offered().withCounts({})});
    }
    s.codice = quickOf(quick.codice);
    s.produttore = quickOf(quick.produttore);
    return s;
}

void restore(const search::SearchChoices &s, const Catalogue &catalogue, ParameterPanel &panel,
             const QuickSearchFields &quick)
{
    auto chosen = s.params.begin();
    for (int c = 0; c <= lastColumn(catalogue); ++c) {
        if (!panel.hasParameter(c))
            continue;
        // Skips entries whose columns have no parameter now, which works only because params are
        // sorted by column.
        while (chosen != s.params.end() && chosen->col < c)
            ++chosen;
        ValueBox *box = panel.parameter(c).box;
        if (chosen != s.params.end() && chosen->col == c) {
            // The list it had then, whose values (and counts) the choice was made from.
            if (!chosen->listed.isEmpty() && !box->offers(chosen->listed))
                box->setOffered(chosen->listed);
            if (chosen->anyOf.isEmpty())
                box->setText(chosen->text, chosen->asValue);
            else
                box->setChosenValues(chosen->anyOf, chosen->asValue);
            // These steps match ParameterPanel::SelectItem, but no choiceChanged is emitted.
            box->setState(ValueState::Chosen);
            box->setEnabled(true);
            panel.hideRangeLink(c);
            panel.setTitleWidth(c, true);
            panel.showClearRole(c);
            // The box narrows for "Canc" only off tablet, as SelectItem does with
            // setValueBoxWidth(c, !m_tablet).
            panel.setValueBoxWidth(c, !panel.tabletAspect());
        } else if (box->isChosen()) {
            box->setState(ValueState::Offered);
            panel.hideRangeLink(c);
            panel.setTitleWidth(c, false);
            panel.showPickRole(c);
            panel.setValueBoxWidth(c, false);
        }
    }
    setQuick(quick.codice, s.codice);
    setQuick(quick.produttore, s.produttore);
}

} // namespace choices
