#pragma once
// What the user has chosen, as one value: every chosen parameter's text (a value, or
// a range "from<>to" as typed), the several values picked together, the list it keeps,
// and both quick-search texts with their modes. The window takes one at every refresh;
// the history of them takes the search back one step at a time.
#include "search/core/offeredvalues.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace search {

struct SearchChoices
{
    struct Choice
    {
        int col = 0;
        QString text;      // as the box shows it: several values joined by " o "
        QStringList anyOf = {}; // several values picked together; empty: `text` alone
        // A value picked from the list: matched as that value, even one holding "<>".
        bool asValue = false;
        // The list the parameter keeps while chosen (its counts follow the other
        // choices): no part of telling two choices apart.
        OfferedValues listed = {};
        bool operator==(const Choice &o) const
        {
            return col == o.col && text == o.text && anyOf == o.anyOf && asValue == o.asValue;
        }
    };
    struct Quick
    {
        QString text;          // as typed
        bool iniziaPer = true; // "Inizia per", else "Contiene"
        bool operator==(const Quick &) const = default;
    };

    std::vector<Choice> params; // the chosen parameters, in column order
    Quick codice;
    Quick produttore;

    bool isEmpty() const { return params.empty() && codice.text.trimmed().isEmpty() && produttore.text.trimmed().isEmpty(); }
    bool operator==(const SearchChoices &) const = default;
};

// The choices of every refresh since the catalogue was loaded, one step per change.
class ChoiceHistory
{
public:
    // A refresh has applied `now`: the choices before it become one step back, unless
    // nothing changed.
    void applied(const SearchChoices &now);
    bool canUndo() const { return !m_back.empty(); }
    // The choices one step back, which are then the applied ones; none at the start.
    std::optional<SearchChoices> undo();
    // Back to the catalogue as loaded: nothing chosen, nothing to take back.
    void clear();
    const SearchChoices &current() const { return m_current; }

private:
    std::vector<SearchChoices> m_back;
    SearchChoices m_current;
};

// How the window names the columns of the choices.
struct ChoiceNames
{
    std::vector<QString> titles;   // per column, as the user sees it
    std::vector<bool> containment; // per column: its values match contained texts
    int codiceCol = 0;
    int produttoreCol = 0;
};

// When `now` leaves no article: what says which choice did it, the one `now` adds or
// changes over `before` (the first, quick searches before parameters), or the first
// of `now` when it adds none; e.g. "Nessun articolo con Potenza (W) = 7". Empty when
// nothing is chosen.
QString noArticleText(const SearchChoices &before, const SearchChoices &now, const ChoiceNames &names);

} // namespace search
