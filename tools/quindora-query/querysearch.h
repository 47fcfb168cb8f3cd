#pragma once
// The search of quindora-query over a catalogue read as the window reads it: the
// parameters the panel would build, the choices given by title, one refresh.
#include "catalogue/core/catalogue.h"
#include "queryargs.h"
#include "search/core/columnindex.h"
#include "search/core/refresh.h"

#include <vector>

// The columns that get a search parameter, in panel order.
std::vector<int> parameterColumns(const FilteredGrid &SG);

// Runs the refresh for the choices and quick searches of `a` into `out`; the Italian
// message when a title names no parameter.
QString runQuery(Catalogue &cat, const CatalogueIndex &index, const QueryArgs &a, search::RefreshOutcome &out);
