#include "help/ui/updatecheck.h"

#include "app/ui/forms.h"
#include "app/ui/messageboxes.h"
#include "app/ui/tfrmmain.h"
#include "help/core/installationcodes.h"
#include "help/core/updateanswer.h"
#include "help/core/updaterequest.h"
#include "help/ui/helpmenu.h"
#include "help/ui/shellopen.h"
#include "help/ui/tfrmmainphpcom.h"

#include <QAction>
#include <QNetworkInterface>
#include <algorithm>

UpdateCheck::UpdateCheck(TfrmMain &frm, HelpMenu &help) : QObject(&frm), frm(frm), help(help)
{
}

QList<QByteArray> UpdateCheck::MacAddresses()
{
    QList<QByteArray> list;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QByteArray mac = QByteArray::fromHex(i.hardwareAddress().toLatin1());
        // An adapter that reports no address of its own is skipped.
        if (mac.size() != 6 || std::all_of(mac.begin(), mac.end(), [](char b) { return b == 0; }))
            continue;
        list.append(mac);
    }
    return list;
}

QString UpdateCheck::GetMacAddresses() const
{
    return update::GetMacAddresses(macAddressSource ? macAddressSource() : QList<QByteArray>{});
}

void UpdateCheck::mnuControlloAggiornamentiClick(QObject *Sender)
{
    const bool interactive = qobject_cast<QAction *>(Sender) != nullptr;
    const InstallationCodes codes = InstallationCodes::loadOrCreate(frm.RoamingDir);
    const HelpAddresses &where = help.addresses();

    QString answer;
    try {
        answer = forms::frmMainPHPCom()->CodeSummit(where.ServizioAggiornamenti, codes.psw, codes.codusr,
                                                    GetMacAddresses(), update::TipoSw, update::Build);
    } catch (const TransferError &e) {
        if (interactive)
            msg::error(&frm, e.text());
        return;
    }

    const update::Verdict verdict = update::interpret(answer);
    if (verdict == update::Verdict::NewVersion) {
        const QString version = update::offeredVersion(answer);
        if (msg::confirm(&frm, update::offerText(version)))
            shell::openAddress(where.PaginaDownload);
        return;
    }
    const QString text = update::verdictText(verdict);
    if (interactive && !text.isEmpty())
        msg::information(&frm, text);
}
