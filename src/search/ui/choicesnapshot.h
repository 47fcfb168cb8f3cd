#pragma once
// The search's choices as they stand in the controls, taken as one value and put
// back: the texts of the chosen value boxes (values and ranges) and the quick-search
// fields with their modes. Putting them back sets each box as choosing or clearing
// it by hand would, without raising a change; the refresh then does the rest.
#include "search/core/searchchoices.h"
#include "search/ui/quicksearchfields.h"

struct Catalogue;
class ParameterPanel;

namespace choices {

search::SearchChoices capture(const Catalogue &catalogue, const ParameterPanel &panel,
                              const QuickSearchFields &quick);
void restore(const search::SearchChoices &s, const Catalogue &catalogue, ParameterPanel &panel,
             const QuickSearchFields &quick);

} // namespace choices
