/*
 * Runs the range dialog for a parameter's range link. The dialog is seeded with the values the box
 * lists and their smallest and largest numbers. On confirmation the box holds "lower<>upper" as a
 * chosen value, the parameter switches to its clearing role and width, and the controller starts
 * the search again. One dialog is made with this object and reused for every link.
 */
#include "search/ui/rangeselection.h"

#include "catalogue/core/celltext.h"
#include "search/core/rangeextremes.h"
#include "search/ui/panelguard.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/tfrmrange.h"
#include "search/ui/valuebox.h"

#include <QComboBox>
#include <QPointer>

RangeSelection::RangeSelection(ParameterPanel &panel, SearchController &search, ScreenArea *area, QObject *parent)
    : QObject(parent), m_panel(panel), m_search(search), m_area(area), m_dialog(std::make_unique<TfrmRange>())
{
    setObjectName(QStringLiteral("rangeSelection"));
    connect(&panel, &ParameterPanel::rangeLinkClicked, this, &RangeSelection::SelectRange);
}

RangeSelection::~RangeSelection() = default;

void RangeSelection::SelectRange(int IndexSel)
{
    ParameterPanel &P = m_panel;
    // A click for a column with no built parameter is ignored.
    if (!P.hasParameter(IndexSel))
        return;
    const PanelGuard busy(m_area);
    // The QPointer becomes null should the box be deleted while the dialog runs.
    const QPointer<ValueBox> box = P.parameter(IndexSel).box;
    const QStringList entries = box->items();
    const search::RangeExtremes r = search::rangeExtremes(entries);

    TfrmRange *dlg = m_dialog.get();
    dlg->setTabletAspect(P.tabletAspect());
    dlg->Load(entries, wb::numberText(r.nMin), wb::numberText(r.nMax));
    // The dialog runs an event loop of its own: the box is checked again after it.
    if (dlg->exec() != QDialog::Accepted || !box)
        return;

    box->setText(dlg->ComboDa->currentText() + QStringLiteral("<>") + dlg->ComboA->currentText());
    box->setState(ValueState::Chosen);
    box->setEnabled(true);
    P.showClearRole(IndexSel);
    // The box narrows for the "Canc" link that showClearRole has just shown; in the tablet aspect
    // the width is ItemWidth - SpKeySpace either way.
    P.setValueBoxWidth(IndexSel, true);
    m_search.choiceChanged();
}
