#include "search/ui/quicksearch.h"

#include "app/ui/tfrmmain.h"
#include "search/ui/searchcontroller.h"
#include "util/core/strfun.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

QuickSearch::QuickSearch(TfrmMain &frm) : QObject(&frm), m_frm(frm)
{
    setObjectName(QStringLiteral("quickSearch"));
    connect(frm.sbCercaCodice, &QToolButton::clicked, this, &QuickSearch::sbCercaCodiceClick);
    connect(frm.sbCercaProduttore, &QToolButton::clicked, this, &QuickSearch::sbCercaProduttoreClick);
    // returnPressed covers both Enter keys, the main one and the keypad's.
    connect(frm.EditCodice, &QLineEdit::returnPressed, this, &QuickSearch::EditCodiceKeyDown);
    connect(frm.EditProduttore, &QLineEdit::returnPressed, this, &QuickSearch::EditProduttoreKeyDown);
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
    if (!worthSearching(m_frm.EditCodice, m_frm.searchController->appliedCodice()))
        return;
    m_frm.searchController->RestoreGrid();
    m_frm.ScrollBoxConfronto->hide();
    m_frm.SheetPanel->hide();
    m_frm.searchController->Aggiorna();
}

void QuickSearch::sbCercaProduttoreClick()
{
    if (!worthSearching(m_frm.EditProduttore, m_frm.searchController->appliedProduttore()))
        return;
    m_frm.searchController->RestoreGrid();
    m_frm.searchController->Aggiorna();
}

void QuickSearch::EditCodiceKeyDown()
{
    sbCercaCodiceClick();
}

void QuickSearch::EditProduttoreKeyDown()
{
    sbCercaProduttoreClick();
}
