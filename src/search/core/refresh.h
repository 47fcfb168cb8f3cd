#pragma once
// The refresh (Aggiorna) as one decision over plain inputs: the quick searches and
// every parameter's choice in, the matching rows in SG and what each parameter
// must show out. The window reads its controls into a RefreshInput and writes the
// RefreshOutcome back; nothing here knows about widgets.
#include "catalogue/core/columnstore.h"
#include "catalogue/core/filteredgrid.h"
#include "search/core/offeredvalues.h"

#include <QString>
#include <QStringList>
#include <vector>

class CatalogueIndex;

namespace search {

struct QuickSearch
{
    int col = 0;
    QString text;          // as typed; blank applies no filter
    bool iniziaPer = true; // "Inizia per", else "Contiene"
};

// One parameter (a column with a parameter and a non-blank title), in column order.
struct ParamInput
{
    int col = 0;
    bool chosen = false;   // its value box holds the choice
    QString text;          // the box's text: the choice when chosen
    int listCount = 0;     // entries its box lists now (kept by a chosen parameter)
    // A chosen parameter's list, counted again under the other choices.
    OfferedValues listed;
    // Several values chosen at once, matched as any of them; empty: `text` alone.
    QStringList anyOf;
    // The choice is a value picked from the list: never read as a range.
    bool asValue = false;
};

// The three states of an unchosen parameter, by the number of values offered.
enum class Offer { None, One, Several };

struct ParamOutcome
{
    int col = 0;
    bool chosen = false;
    // Unchosen parameters: the new list and the state it gives. Chosen ones: the list
    // they keep (ParamInput::listed). Each value with the articles it leads to under
    // the other choices.
    OfferedValues values;
    Offer offer = Offer::None;
    QString text;               // None and Several: empty; One: the value, empty for "-"
    bool boxEnabled = false;    // Several
    bool titleEnabled = false;  // Several, or One with a non-empty text
    // Every parameter: its list after the refresh; when it has more than one entry the
    // range link is enabled and shown exactly when `rangeLink`.
    int listCount = 0;
    bool rangeLink = false;
};

struct RefreshInput
{
    QuickSearch codice;      // EditCodice over Search1
    QuickSearch produttore;  // EditProduttore over Search2
    std::vector<ParamInput> params;
    // Chosen parameters list anew what they offer under the other choices, instead of
    // counting the list they keep (one refresh with no list kept from before).
    bool listChosen = false;
};

struct RefreshOutcome
{
    std::vector<ParamOutcome> params; // same order as the input
    int total = 0;                    // SGDB's articles
    int selected = 0;                 // SG's articles
    bool showSblocca = false;         // one article left, with a first cell
};

// SG must show the whole catalogue (RestoreGrid) on entry.
RefreshOutcome Aggiorna(FilteredGrid &SG, const ColumnStore &SGDB, const CatalogueIndex &index,
                        const RefreshInput &in);

// The state an unchosen parameter takes for the values it offers.
ParamOutcome unchosenState(int col, OfferedValues values);

} // namespace search
