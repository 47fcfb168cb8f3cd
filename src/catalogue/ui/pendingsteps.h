/*
 * When the rules header is absent, supplies inline versions of both steps: ApplicaRegole leaves
 * the catalogue untouched, and PreparaGriglie trims the read grid and installs it as the
 * catalogue.
 */
#pragma once
// Stand-ins for the rules steps until they are in this tree.
#include "catalogue/core/leggitabellaxls.h"

#if __has_include("catalogue/core/applicaregole.h")
#include "catalogue/core/applicaregole.h"
#include "catalogue/core/preparagriglie.h"
#else
#include "catalogue/core/catalogue.h"
#include "search/core/filterengine.h"
inline void ApplicaRegole(Catalogue &, StringGrid &) {}
inline void PreparaGriglie(Catalogue &cat, StringGrid &&g)
{
    int n = 0;
    for (int c = 0; c < g.colCount(); ++c)
        n += g.cell(c, 0).trimmed().isEmpty() ? 0 : 1;
    // Keeps as many leading columns as row 0 has non-blank titles: titles "A", " ", "C" give n =
    // 2, which keeps columns 0 and 1.
    g.setColCount(n);
    for (int c = 0; c < g.colCount(); ++c)
        for (QString &s : g.column(c))
            if (s == QLatin1String("0"))
                s = QStringLiteral("-");
    cat.SGDB = std::move(g);
    // Attaches only after the move, so SG views the grid now held in SGDB.
    cat.SG.attach(&cat.SGDB);
    search::RestoreGrid(cat.SG);
}
#endif
