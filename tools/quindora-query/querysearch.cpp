/*
 * Builds one refresh input from the parsed arguments: one unchosen parameter per eligible grid
 * column, then the --set/--range choices matched to those columns by title, then a single
 * search::Aggiorna over the restored grid.
 */
#include "querysearch.h"

#include "catalogue/core/applicaregole.h"
#include "search/core/filterengine.h"
#include "util/core/sametext.h"
#include "util/core/strfun.h"

std::vector<int> parameterColumns(const FilteredGrid &SG)
{
    std::vector<int> cols;
    // Columns 0 through MaxItems inclusive are considered, and blank titles or those starting with
    // NonConsiderare are skipped.
    for (int c = 0; c < SG.colCount() && c <= MaxItems; ++c) {
        const QString title = SG.title(c);
        if (!util::Trim(title).isEmpty() && !title.startsWith(NonConsiderare))
            cols.push_back(c);
    }
    return cols;
}

namespace {

// The parameter a title names: its title as the grid has it, or without its marker
// of a column hidden in the grid.
int parameterNamed(const FilteredGrid &SG, const std::vector<int> &cols, const QString &name)
{
    for (const int c : cols) {
        QString title = util::Trim(SG.title(c));
        if (util::SameText(title, name))
            return c;
        // mid(1) drops the one-character marker before comparing.
        if (title.startsWith(NonVisualizzare) && util::SameText(util::Trim(title.mid(1)), name))
            return c;
    }
    return -1;
}

} // namespace

QString runQuery(Catalogue &cat, const CatalogueIndex &index, const QueryArgs &a, search::RefreshOutcome &out)
{
    const std::vector<int> cols = parameterColumns(cat.SG);
    search::RefreshInput in;
    // The third field is the negation of --contains, matching the start of the text unless
    // --contains is given.
    in.codice = {cat.Search1, a.code, !a.contains};
    in.produttore = {cat.Search2, a.maker, !a.contains};
    in.listChosen = true;
    for (const int c : cols)
        in.params.push_back({c, false, QString(), 0, {}, {}});
    for (const QueryChoice &choice : a.choices) {
        const int c = parameterNamed(cat.SG, cols, choice.title);
        if (c < 0)
            return QStringLiteral("parametro di ricerca sconosciuto: \"%1\"").arg(choice.title);
        for (search::ParamInput &p : in.params) {
            if (p.col != c)
                continue;
            p.chosen = true;
            p.anyOf << choice.value;
            // Repeated choices accumulate; for example "rosso" then "blu" gives the text "rosso o
            // blu".
            p.text = p.anyOf.join(QStringLiteral(" o "));
        }
    }
    for (search::ParamInput &p : in.params)
        if (p.anyOf.size() == 1)
            p.anyOf.clear();
    search::RestoreGrid(cat.SG);
    out = search::Aggiorna(cat.SG, cat.SGDB, index, in);
    return QString();
}
