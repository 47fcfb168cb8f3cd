/*
 * Builds catalogues in code and installs them in a main window. makeCatalogue and wideCatalogue
 * return a ColumnStore with titles in row 0 and articles below. installCatalogue moves the store
 * into the window's catalogue, attaches the filtered view, and tells the grid model, search
 * controller, parameter panel, product sheet and comparison in turn before the first refresh.
 * useLayout sets display settings.
 */
#pragma once
// A catalogue made in code, installed in a real main window the way "Lettura"
// installs one it has read.
#include "support/mainwindow.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/ui/cataloguegrid.h"
#include "catalogue/ui/cataloguemodel.h"
#include "comparison/ui/comparison.h"
#include "presentation/ui/productsheet.h"
#include "search/core/filterengine.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"

#include <QStringList>

inline ColumnStore makeCatalogue(const QStringList &titles, const QList<QStringList> &rows)
{
    ColumnStore g(int(titles.size()), int(rows.size()) + 1);
    for (int c = 0; c < titles.size(); ++c)
        g.setCell(c, 0, titles[c]);
    // Cells missing from a short row keep the store's default, and entries beyond the titles are
    // ignored.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < titles.size() && c < rows[r].size(); ++c)
            g.setCell(c, r + 1, rows[r][c]);
    return g;
}

// `cols` titled columns "T0".."Tn", `rows` articles with cell "v<row % (c + 2)>".
inline ColumnStore wideCatalogue(int cols, int rows)
{
    ColumnStore g(cols, rows + 1);
    for (int c = 0; c < cols; ++c) {
        g.setCell(c, 0, QStringLiteral("T%1").arg(c));
        // Column 0 alternates v1 and v0, and column 1 cycles v1, v2, v0, so each column offers c +
        // 2 values.
        for (int r = 1; r <= rows; ++r)
            g.setCell(c, r, QStringLiteral("v%1").arg(r % (c + 2)));
    }
    return g;
}

inline void installCatalogue(TfrmMain &w, ColumnStore g)
{
    w.catalogue().SGDB = std::move(g);
    // The view is attached only after the move, so it points at the store the catalogue now holds.
    w.catalogue().SG.attach(&w.catalogue().SGDB);
    search::RestoreGrid(w.catalogue().SG);
    testwin::catalogueGrid(w).model()->reset();
    testwin::searchController(w).catalogueChanged();
    testwin::parameterPanel(w).Imposta();
    testwin::productSheet(w).catalogueLoaded();
    testwin::comparison(w).catalogueLoaded();
    testwin::searchController(w).RestoreGrid();
    testwin::searchController(w).Aggiorna();
}

inline void useLayout(TfrmMain &w, int mode, bool tablet, int numColumn = 3)
{
    w.settings().DisplayMode = mode;
    w.settings().TabletAspect = tablet;
    w.settings().NumColumn = numColumn;
    // Called after the three settings so that the working set follows them.
    w.settings().chooseWorkingSet();
}
