#include "search/ui/tabletselection.h"

#include "app/ui/forms.h"
#include "app/ui/tfrmmain.h"
#include "search/ui/panelguard.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/tfrmtabletinput.h"
#include "search/ui/valuebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

TabletSelection::TabletSelection(TfrmMain &frm) : QObject(&frm), m_frm(frm)
{
    setObjectName(QStringLiteral("tabletSelection"));
    connect(frm.parameterPanel, &ParameterPanel::tabletListClicked, this, &TabletSelection::TabletLoadItems);
    connect(frm.parameterPanel, &ParameterPanel::tabletClearClicked, this, &TabletSelection::ClearSelectButton);
}

void TabletSelection::TabletLoadItems(int c)
{
    ParameterPanel &P = *m_frm.parameterPanel;
    if (!P.hasParameter(c))
        return;
    const PanelGuard busy(m_frm);
    const QPointer<ValueBox> box = P.ArC[size_t(c)];
    TfrmTabletInput *dlg = forms::frmTabletInput();
    dlg->Load(P.ArL[size_t(c)]->text() + QStringLiteral(":"), box->items());
    // The dialog runs an event loop of its own: the box is checked again after it.
    if (dlg->exec() != QDialog::Accepted || !box)
        return;
    box->setText(dlg->Edit1->text());
    box->setColor(ColorChoose);
    box->setEnabled(true);
    P.showClearRole(c);
    m_frm.searchController->RestoreGrid();
    TfrmMain::enable(m_frm.Timer1);
}

void TabletSelection::ClearSelectButton(int c)
{
    ParameterPanel &P = *m_frm.parameterPanel;
    if (!P.hasParameter(c))
        return;
    {
        const PanelGuard busy(m_frm);
        P.ArC[size_t(c)]->setColor(ColorWindow());
        P.hideRangeLink(c);
        P.setTabletFace(c, ParameterPanel::TabletFace::List);
        P.setValueBoxWidth(c, false);
    }
    m_frm.searchController->RestoreGrid();
    TfrmMain::enable(m_frm.Timer1);
}
