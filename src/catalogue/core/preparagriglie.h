#pragma once
// Turns the catalogue as read (titles already marked by the rules) into what the
// rest of the program reads: SGDB, the full catalogue with every marker, and SG, the
// visible view over it.
#include "catalogue/core/catalogue.h"
#include "catalogue/core/columnstore.h"
#include "catalogue/core/filteredgrid.h"

// Cells holding exactly "0" become "-"; only the columns up to the first untitled
// one are kept (counting the titled columns from the left); the store then becomes
// cat.SGDB (moved, not copied) and cat.SG shows every row of it with titles
// prepared by PreparaTitoli.
void PreparaGriglie(Catalogue &cat, ColumnStore &&asRead);

// The visible titles: "+" and ">" dropped, columns marked "!" or "#" given width 0.
void PreparaTitoli(FilteredGrid &SG);
