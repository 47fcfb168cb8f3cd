#include "search/ui/rangeselection.h"

#include "app/ui/forms.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/core/celltext.h"
#include "search/core/rangeextremes.h"
#include "search/ui/panelguard.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/tfrmrange.h"
#include "search/ui/valuebox.h"

#include <QComboBox>
#include <QPointer>

RangeSelection::RangeSelection(TfrmMain &frm) : QObject(&frm), m_frm(frm)
{
    setObjectName(QStringLiteral("rangeSelection"));
    connect(frm.parameterPanel, &ParameterPanel::rangeLinkClicked, this, &RangeSelection::SelectRange);
}

void RangeSelection::SelectRange(int IndexSel)
{
    ParameterPanel &P = *m_frm.parameterPanel;
    if (!P.hasParameter(IndexSel))
        return;
    const PanelGuard busy(m_frm);
    const QPointer<ValueBox> box = P.ArC[size_t(IndexSel)];
    const QStringList entries = box->items();
    const search::RangeExtremes r = search::rangeExtremes(entries);

    TfrmRange *dlg = forms::frmRange();
    dlg->Load(entries, wb::numberText(r.nMin), wb::numberText(r.nMax));
    // The dialog runs an event loop of its own: the box is checked again after it.
    if (dlg->exec() != QDialog::Accepted || !box)
        return;

    box->setText(dlg->ComboDa->currentText() + QStringLiteral("<>") + dlg->ComboA->currentText());
    box->setColor(ColorChoose);
    box->setEnabled(true);
    P.showClearRole(IndexSel);
    P.setValueBoxWidth(IndexSel, true);
    m_frm.searchController->RestoreGrid();
    TfrmMain::enable(m_frm.Timer1);
}
