#include "catalogue/core/preparagriglie.h"

#include "catalogue/core/applicaregole.h"
#include "util/core/strfun.h"

#include <algorithm>

namespace {

int titledColumns(const ColumnStore &g)
{
    int n = 0;
    for (int c = 0; c < g.colCount(); ++c) {
        if (!util::Trim(g.cell(c, 0)).isEmpty())
            ++n;
    }
    return n;
}

} // namespace

void PreparaTitoli(FilteredGrid &SG)
{
    for (int c = 0; c < SG.colCount(); ++c) {
        const QString &t = SG.title(c);
        if (t.startsWith(MarcaRange) || t.startsWith(MarcaContiene))
            SG.setTitle(c, t.mid(1));
        if (SG.title(c).startsWith(NonConsiderare) || SG.title(c).startsWith(NonVisualizzare))
            SG.setColWidth(c, 0);
    }
}

void PreparaGriglie(Catalogue &cat, ColumnStore &&asRead)
{
    // The count is taken over every column, but a "0" title turning into "-" changes
    // no count, so the columns beyond it can be dropped before the cells are scanned.
    asRead.setColCount(titledColumns(asRead));
    // Each column holds "0" once at most, whatever the number of its cells.
    asRead.replaceText(u"0", u"-");
    asRead.shrinkToFit();
    cat.SGDB = std::move(asRead);
    cat.SG.attach(&cat.SGDB);
    PreparaTitoli(cat.SG);
}
