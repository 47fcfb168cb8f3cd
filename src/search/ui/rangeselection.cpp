#include "search/ui/rangeselection.h"

#include "app/ui/forms.h"
#include "app/ui/tfrmmain.h"
#include "search/core/rangeextremes.h"
#include "search/ui/panelguard.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/tfrmrange.h"
#include "search/ui/valuebox.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>

namespace {
void fill(QComboBox *combo, const QStringList &entries, const QString &text)
{
    combo->setUpdatesEnabled(false);
    combo->clear();
    combo->addItems(entries);
    // The proposed bound, with no entry of the list picked.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    combo->setUpdatesEnabled(true);
}
} // namespace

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
    fill(dlg->ComboDa, entries, search::generalNumber(r.nMin));
    fill(dlg->ComboA, entries, search::generalNumber(r.nMax));
    // The captions keep the offered extremes while the user edits the boxes.
    dlg->LabelDa->setText(QStringLiteral("Da ") + dlg->ComboDa->currentText());
    dlg->LabelDa->adjustSize();
    dlg->LabelA->setText(QStringLiteral("a ") + dlg->ComboA->currentText());
    dlg->LabelA->adjustSize();
    dlg->ComboDa->setFocus();
    dlg->ComboDa->lineEdit()->selectAll();
    // The panel may have been rebuilt while the dialog was open.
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
