/*
 * Handles "Sblocca". It hides the button and empties the quick-search fields. It then lists in the
 * choose dialog each parameter that has both a title and a value, as "title: value" in plain text.
 * After confirmation, each listed entry is either kept, with its box marked chosen, or freed, with
 * its box emptied and its links and widths reset. Either way the controller then starts the search
 * again. Cancelling leaves the parameters as they were, but the fields stay emptied.
 */
#include "search/ui/release.h"

#include "catalogue/core/catalogue.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/tfrmchoose.h"
#include "search/ui/valuebox.h"
#include "util/core/cellmarkup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Release::Release(const Catalogue &catalogue, ParameterPanel &panel, SearchController &search,
                 const QuickSearchFields &quick, QPushButton *btnSblocca, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_panel(panel), m_search(search), m_quick(quick),
      m_sblocca(btnSblocca), m_dialog(std::make_unique<TfrmChoose>())
{
    setObjectName(QStringLiteral("release"));
    connect(btnSblocca, &QPushButton::clicked, this, &Release::btnSbloccaClick);
}

Release::~Release() = default;

void Release::btnSbloccaClick()
{
    ParameterPanel &P = m_panel;
    m_sblocca->hide();
    // The fields are emptied so that the next refresh does not filter by their text.
    m_quick.clear();

    TfrmChoose *dlg = m_dialog.get();
    dlg->setTabletAspect(P.tabletAspect());
    dlg->ClearA();
    const int cols = m_catalogue.SG.colCount();
    for (int n = 0; n < cols; ++n) {
        if (!P.hasParameter(n))
            continue;
        const QString value = P.parameter(n).box->text();
        const QString title = P.parameter(n).title->text();
        if (!value.isEmpty() && !title.isEmpty())
            dlg->AddA(n, title + QStringLiteral(": ") + markup::plain(value));
    }
    if (dlg->exec() != QDialog::Accepted)
        return;

    // Entries count from 1 to MaxA. m starts at -1, so an entry for which IsChecked leaves it
    // unset fails hasParameter and is skipped.
    for (int i = 1; i <= dlg->MaxA; ++i) {
        int m = -1;
        const bool keep = dlg->IsChecked(i, m);
        // The dialog runs an event loop of its own: the column is checked again after it.
        if (!P.hasParameter(m))
            continue;
        if (keep)
            P.parameter(m).box->setState(ValueState::Chosen);
        else
            freeParameter(m);
    }
    m_search.choiceChanged();
}

// Text and state go back first. The title then widens, since the range link is hidden, and the box
// widens, since "Canc" is hidden (desktop).
void Release::freeParameter(int c)
{
    ParameterPanel &P = m_panel;
    ValueBox *box = P.parameter(c).box;
    box->setText(QString());
    box->setState(ValueState::Offered);
    P.hideRangeLink(c);
    P.setTitleWidth(c, false);
    P.showPickRole(c);
    P.setValueBoxWidth(c, false);
}
