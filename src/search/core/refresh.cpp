/*
 * Applies the quick searches and the chosen parameters to SG, then works out what each parameter
 * shows. The chosen values are filtered together in one applyChoices pass. Its per-choice missed
 * rows let a chosen parameter count or relist its values as if it alone were lifted. Unchosen
 * parameters take their list from what SG keeps, through unchosenState.
 */
#include "search/core/refresh.h"

#include "catalogue/core/applicaregole.h"
#include "search/core/choicepass.h"
#include "search/core/columnindex.h"
#include "search/core/filterengine.h"
#include "util/core/strfun.h"

#include <algorithm>
#include <iterator>

namespace search {

ParamOutcome unchosenState(int col, OfferedValues values)
{
    ParamOutcome o;
    o.col = col;
    o.listCount = int(values.size());
    // Over one value the box opens; a single value is shown as fixed text, with "-" shown as
    // empty; no value leaves every flag off.
    if (values.size() > 1) {
        o.offer = Offer::Several;
        o.boxEnabled = true;
        o.titleEnabled = true;
    } else if (values.size() == 1) {
        o.offer = Offer::One;
        const QString only = values.at(0);
        o.text = only == QLatin1String("-") ? QString() : only;
        o.titleEnabled = !o.text.isEmpty();
    }
    o.values = std::move(values);
    return o;
}

RefreshOutcome Aggiorna(FilteredGrid &SG, const ColumnStore &SGDB, const CatalogueIndex &index,
                        const RefreshInput &in)
{
    for (const QuickSearch *q : {&in.codice, &in.produttore}) {
        const QString t = util::Trim(q->text);
        if (!t.isEmpty())
            SetFilter(SG, q->col, t, q->iniziaPer ? ParolaIniziaPer : ParolaContenuta);
    }
    // The choices in one pass, which also keeps what each one alone leaves out: with the
    // kept rows, that is what the others leave for the parameter's own counts.
    std::vector<Choice> choices;
    std::vector<int> choiceOf(in.params.size(), -1);
    for (size_t i = 0; i < in.params.size(); ++i) {
        const ParamInput &p = in.params[i];
        if (!p.chosen)
            continue;
        // A column whose title cell starts with MarcaContiene is matched by contained word rather
        // than exactly.
        const bool contains = p.col < SGDB.colCount() && SGDB.textOf(p.col, 0).startsWith(MarcaContiene);
        choiceOf[i] = int(choices.size());
        // The last field is set when the choice was picked as a value or is a set of values.
        choices.push_back({p.col, p.anyOf.isEmpty() ? QStringList{p.text} : p.anyOf,
                           contains ? ParolaContenuta : ParolaEsatta, p.asValue || !p.anyOf.isEmpty()});
    }
    ChoicePass pass;
    if (!choices.empty()) {
        pass = applyChoices(SG.base(), SG.rows(), choices);
        SG.rows() = pass.kept;
    }

    RefreshOutcome out;
    out.params.reserve(in.params.size());
    for (size_t i = 0; i < in.params.size(); ++i) {
        const ParamInput &p = in.params[i];
        ParamOutcome o;
        if (p.chosen) {
            o.col = p.col;
            o.chosen = true;
            o.listCount = p.listCount;
            // choiceOf holds this parameter's slot, set for each chosen one above; missed holds
            // the rows that only this choice removed.
            const std::vector<int> &missed = pass.missedOnlyBy[size_t(choiceOf[i])];
            if (in.listChosen) {
                std::vector<int> others;
                others.reserve(SG.rows().size() + missed.size());
                // Kept rows plus missed rows are the rows the other choices leave; std::merge
                // needs both lists in ascending order.
                std::merge(SG.rows().begin(), SG.rows().end(), missed.begin(), missed.end(), std::back_inserter(others));
                o.values = offeredValuesOver(&SGDB, others, index, p.col);
            } else {
                o.values = countedOver(p.listed, SGDB, index, p.col, {SG.rows(), missed});
            }
        } else {
            o = unchosenState(p.col, offeredValues(SG, index, p.col));
        }
        o.rangeLink = o.listCount > 1 && IsForRange(SGDB, p.col, o.listCount);
        out.params.push_back(std::move(o));
    }
    // Row 0 holds the titles, so the counts leave it out; showSblocca needs exactly one article
    // row.
    out.total = SGDB.rowCount() - 1;
    out.selected = SG.rowCount() - 1;
    out.showSblocca = SG.rowCount() == 2 && !SG.textOf(0, 1).isEmpty();
    return out;
}

} // namespace search
