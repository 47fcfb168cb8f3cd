#pragma once
// Asks the maker's update service whether a newer version exists. From the menu
// every outcome is told; the quiet check after the start-up splash shows only the
// offer of a newer version and stays silent otherwise, a failed transfer included,
// so that a machine without network is not greeted by an error at every start.
// The request runs while the window goes on working; from the menu the pointer
// shows a wait cursor until the answer is in.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class HelpMenu;
struct Settings;
class SummitReply;
class TfrmMainPHPCom;
class QWidget;

class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    // The installation codes live in the settings' per-user folder; `window`: the
    // window the boxes belong to, whose closing ends a check on its way.
    UpdateCheck(const Settings &settings, HelpMenu &help, QWidget *window, QObject *parent);
    ~UpdateCheck() override;

    // Sender: the menu item (every outcome told) or anything else (quiet). While a
    // check runs another one is not started; asked from the menu, the running
    // check tells its outcome.
    void mnuControlloAggiornamentiClick(QObject *Sender);
    bool running() const { return !m_reply.isNull(); }
    // The connection that sends the request.
    TfrmMainPHPCom &connection() { return *m_connection; }

    QString GetMacAddresses() const;
    // The 6-byte hardware addresses of the non-loopback interfaces, in the system's order.
    static QList<QByteArray> MacAddresses();
    // Where the addresses come from; tests stand in for the machine's adapters.
    std::function<QList<QByteArray>()> macAddressSource = &UpdateCheck::MacAddresses;

    // While `busy` holds (a "Lettura" runs), an answer is kept, not told: a box would
    // stop the load, which lets events run, until someone answered it. The window
    // calls busyEnded() when it can be told.
    void holdWhile(std::function<bool()> busy) { m_busy = std::move(busy); }
    void busyEnded();

Q_SIGNALS:
    // A check has ended: its outcome has been told (and answered), or it stayed quiet.
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cancel();
    void answerArrived();
    // What an answer said, kept while the window is busy.
    struct Outcome
    {
        bool failed = false;
        QString failure;
        QString answer;
        bool interactive = false;
    };
    void tellOutcome(const Outcome &outcome);
    void setWaitCursor(bool on);

    const Settings &m_settings;
    HelpMenu &help;
    QWidget *m_window;
    std::unique_ptr<TfrmMainPHPCom> m_connection;
    QPointer<SummitReply> m_reply;
    bool m_interactive = false;
    bool m_waitCursor = false;
    std::function<bool()> m_busy;
    std::optional<Outcome> m_held;
};
