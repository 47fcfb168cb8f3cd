#include "search/ui/quicksearch.h"

#include "search/ui/searchcontroller.h"
#include "util/core/strfun.h"

#include <QLineEdit>
#include <QToolButton>

QuickSearch::QuickSearch(SearchController &search, const QuickSearchFields &fields, QObject *parent)
    : QObject(parent), m_search(search), m_fields(fields)
{
    setObjectName(QStringLiteral("quickSearch"));
    connect(fields.codice.search, &QToolButton::clicked, this, &QuickSearch::sbCercaCodiceClick);
    connect(fields.produttore.search, &QToolButton::clicked, this, &QuickSearch::sbCercaProduttoreClick);
    // returnPressed covers both Enter keys, the main one and the keypad's.
    connect(fields.codice.edit, &QLineEdit::returnPressed, this, &QuickSearch::EditCodiceKeyDown);
    connect(fields.produttore.edit, &QLineEdit::returnPressed, this, &QuickSearch::EditProduttoreKeyDown);
}

namespace {
// A blank field searches for nothing, unless the grid is still filtered by an earlier
// text of it: emptied and confirmed, the field drops that filter.
bool worthSearching(const QLineEdit *edit, const QString &applied)
{
    return !util::Trim(edit->text()).isEmpty() || !applied.isEmpty();
}
} // namespace

void QuickSearch::sbCercaCodiceClick()
{
    if (!worthSearching(m_fields.codice.edit, m_search.appliedCodice()))
        return;
    m_search.RestoreGrid();
    m_search.Aggiorna();
}

void QuickSearch::sbCercaProduttoreClick()
{
    if (!worthSearching(m_fields.produttore.edit, m_search.appliedProduttore()))
        return;
    m_search.RestoreGrid();
    m_search.Aggiorna();
}

void QuickSearch::EditCodiceKeyDown()
{
    sbCercaCodiceClick();
}

void QuickSearch::EditProduttoreKeyDown()
{
    sbCercaProduttoreClick();
}
