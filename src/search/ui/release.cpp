#include "search/ui/release.h"

#include "app/ui/forms.h"
#include "app/ui/tfrmmain.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/tfrmchoose.h"
#include "search/ui/valuebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Release::Release(TfrmMain &frm) : QObject(&frm), m_frm(frm)
{
    setObjectName(QStringLiteral("release"));
    connect(frm.btnSblocca, &QPushButton::clicked, this, &Release::btnSbloccaClick);
}

void Release::btnSbloccaClick()
{
    ParameterPanel &P = *m_frm.parameterPanel;
    m_frm.btnSblocca->hide();
    m_frm.EditCodice->clear();
    m_frm.EditProduttore->clear();

    TfrmChoose *dlg = forms::frmChoose();
    dlg->ClearA();
    const int cols = m_frm.catalogue.SG.colCount();
    for (int n = 0; n < cols; ++n) {
        if (!P.hasParameter(n))
            continue;
        const QString value = P.ArC[size_t(n)]->text();
        const QString title = P.ArL[size_t(n)]->text();
        if (!value.isEmpty() && !title.isEmpty())
            dlg->AddA(n, title + QStringLiteral(": ") + value);
    }
    if (dlg->exec() != QDialog::Accepted)
        return;

    for (int i = 1; i <= dlg->MaxA; ++i) {
        int m = -1;
        const bool keep = dlg->IsChecked(i, m);
        // The dialog runs an event loop of its own: the column is checked again after it.
        if (!P.hasParameter(m))
            continue;
        if (keep)
            P.ArC[size_t(m)]->setColor(ColorChoose);
        else
            freeParameter(m);
    }
    m_frm.searchController->RestoreGrid();
    TfrmMain::enable(m_frm.Timer1);
}

void Release::freeParameter(int c)
{
    ParameterPanel &P = *m_frm.parameterPanel;
    ValueBox *box = P.ArC[size_t(c)];
    box->setText(QString());
    box->setColor(ColorWindow());
    P.hideRangeLink(c);
    P.setTitleWidth(c, false);
    P.showPickRole(c);
    P.setValueBoxWidth(c, false);
}
