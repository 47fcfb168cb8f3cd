#pragma once
// The chosen parameters applied in one pass over the rows: the rows every choice keeps,
// and for each choice the rows that it alone leaves out. Those rows and the kept ones
// are what the other choices leave, over which a chosen parameter counts its values.
#include "catalogue/core/columnstore.h"

#include <QStringList>
#include <vector>

namespace search {

// One choice over one column: a row passes when its cell passes the test of any of
// the texts (several values of one parameter are "any of them").
struct Choice
{
    int col = 0;
    QStringList texts;
    int tipo = 0; // TipoRicerca
    // Values picked from a list: a text holding "<>" is that text, not a range.
    bool asValue = false;
};

struct ChoicePass
{
    std::vector<int> kept;                     // in the order of the rows given
    std::vector<std::vector<int>> missedOnlyBy; // per choice, in the same order
};

// `base` may be null: every cell then reads as empty, as SetFilter reads it.
ChoicePass applyChoices(const ColumnStore *base, const std::vector<int> &rows, const std::vector<Choice> &choices);

} // namespace search
