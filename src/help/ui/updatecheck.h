#pragma once
// Asks the maker's update service whether a newer version exists. From the menu
// every outcome is told; the quiet check after the start-up splash shows only the
// offer of a newer version and stays silent otherwise, a failed transfer included,
// so that a machine without network is not greeted by an error at every start.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>

class HelpMenu;
class TfrmMain;

class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    UpdateCheck(TfrmMain &frm, HelpMenu &help);

    // Sender: the menu item (every outcome told) or anything else (quiet).
    void mnuControlloAggiornamentiClick(QObject *Sender);

    QString GetMacAddresses() const;
    // The 6-byte hardware addresses of the non-loopback interfaces, in the system's order.
    static QList<QByteArray> MacAddresses();
    // Where the addresses come from; tests stand in for the machine's adapters.
    std::function<QList<QByteArray>()> macAddressSource = &UpdateCheck::MacAddresses;

private:
    TfrmMain &frm;
    HelpMenu &help;
};
