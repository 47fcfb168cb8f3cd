/*
 * Runs the update check as a single outstanding request, in a quiet or an interactive mode.
 * mnuControlloAggiornamentiClick sends the request through the owned connection, answerArrived
 * turns the reply into an Outcome, and tellOutcome shows it. While the holdWhile predicate reports
 * busy, the Outcome is parked in m_held and busyEnded releases it later from the event loop.
 * m_reply, m_interactive, m_held and the wait cursor are the shared state; cancel resets all four
 * when the main window closes or the object is destroyed.
 */
#include "help/ui/updatecheck.h"

#include "help/core/installationcodes.h"
#include "help/core/updateanswer.h"
#include "help/core/updaterequest.h"
#include "help/ui/helpmenu.h"
#include "help/ui/tfrmmainphpcom.h"
#include "settings/core/settings.h"
#include "widgets/messageboxes.h"
#include "widgets/shellopen.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QNetworkInterface>
#include <QTimer>
#include <algorithm>

UpdateCheck::UpdateCheck(const Settings &settings, HelpMenu &help, QWidget *window, QObject *parent)
    : QObject(parent), m_settings(settings), help(help), m_window(window),
      m_connection(std::make_unique<TfrmMainPHPCom>())
{
    setObjectName(QStringLiteral("updateCheck"));
    window->installEventFilter(this);
    // After the start-up splash, the quiet check.
    connect(&help, &HelpMenu::splashClosed, this, [this] { mnuControlloAggiornamentiClick(&this->help.TimerShowSplash); });
}

UpdateCheck::~UpdateCheck()
{
    // Aborts a request still on its way and restores the cursor, so no wait cursor outlives the
    // object.
    cancel();
}

bool UpdateCheck::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the main window ends the program: a check still on its way says nothing.
    if (watched == m_window && event->type() == QEvent::Close)
        cancel();
    // Returns false so the window still receives and handles its Close event.
    return false;
}

void UpdateCheck::cancel()
{
    if (m_reply)
        m_reply->abort();
    m_reply = nullptr;
    m_interactive = false;
    // Dropping m_held means a later busyEnded finds nothing to tell.
    m_held.reset();
    setWaitCursor(false);
}

QList<QByteArray> UpdateCheck::MacAddresses()
{
    QList<QByteArray> list;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // hardwareAddress gives colon-separated hex and fromHex skips the colons, so a usual
        // address such as 00:1A:2B:3C:4D:5E yields 6 bytes; anything of another length is left out
        // below.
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
    // With no source set, an empty list is handed on.
    return update::GetMacAddresses(macAddressSource ? macAddressSource() : QList<QByteArray>{});
}

void UpdateCheck::mnuControlloAggiornamentiClick(QObject *Sender)
{
    // Only a QAction sender counts as interactive; a timer or a null sender gives a quiet check.
    const bool interactive = qobject_cast<QAction *>(Sender) != nullptr;
    if (m_held) {
        // An answer is in and waits for the load: asked from the menu, it tells every outcome.
        m_held->interactive = m_held->interactive || interactive;
        // No new request starts while an answer waits to be told.
        return;
    }
    // The cursor and flag are set even when a request is already running, so a menu click during a
    // quiet check shows the wait cursor and makes that running check tell every outcome.
    if (interactive) {
        m_interactive = true;
        setWaitCursor(true);
    }
    if (m_reply)
        return;
    // Only a new request takes this caller's mode; the installation codes are read again for each
    // request.
    m_interactive = interactive;
    const InstallationCodes codes = InstallationCodes::loadOrCreate(m_settings.RoamingDir);
    m_reply = m_connection->CodeSummit(help.addresses().ServizioAggiornamenti, codes.psw, codes.codusr,
                                                 GetMacAddresses(), update::TipoSw, update::Build);
    // answerArrived finds the reply through sender(), so it must be reached by this direct
    // connection to the reply's signal.
    connect(m_reply, &SummitReply::finished, this, &UpdateCheck::answerArrived);
}

void UpdateCheck::answerArrived()
{
    // A null here means the call did not come from a SummitReply; the check then ends without
    // telling anything.
    const auto *reply = qobject_cast<const SummitReply *>(sender());
    m_reply = nullptr;
    setWaitCursor(false);
    // The object is idle again before tellOutcome opens any modal box.
    const bool interactive = m_interactive;
    m_interactive = false;
    if (!reply) {
        Q_EMIT finished();
        return;
    }
    // Only one of failure text and answer is filled, chosen by failed().
    Outcome outcome{reply->failed(), reply->failed() ? reply->failure() : QString(),
                    reply->failed() ? QString() : reply->answer(), interactive};
    // With no busy predicate set, the outcome is told at once.
    if (m_busy && m_busy()) {
        m_held = std::move(outcome);
        return;
    }
    tellOutcome(outcome);
    Q_EMIT finished();
}

void UpdateCheck::busyEnded()
{
    if (!m_held)
        return;
    // Told from the event loop, once the load that ended has returned.
    QTimer::singleShot(0, this, [this] {
        // Checked again because another load may have started between busyEnded and this callback;
        // the answer then stays held for the next busyEnded.
        if (!m_held || (m_busy && m_busy()))
            return;
        // Moved out and reset before telling, so a menu click during the box starts a fresh check
        // instead of being merged into this one.
        const Outcome outcome = std::move(*m_held);
        m_held.reset();
        tellOutcome(outcome);
        Q_EMIT finished();
    });
}

void UpdateCheck::tellOutcome(const Outcome &outcome)
{
    if (outcome.failed) {
        // A quiet check says nothing of a failed transfer.
        if (outcome.interactive)
            msg::error(m_window, outcome.failure);
        return;
    }
    const QString &answer = outcome.answer;
    const update::Verdict verdict = update::interpret(answer);
    // A newer version is offered in both modes; confirming opens the download page.
    if (verdict == update::Verdict::NewVersion) {
        if (msg::confirm(m_window, update::offerText(update::offeredVersion(answer))))
            shell::openAddress(help.addresses().PaginaDownload);
        return;
    }
    const QString text = update::verdictText(verdict);
    // An empty verdict text means there is nothing to say, even from the menu.
    if (outcome.interactive && !text.isEmpty())
        msg::information(m_window, text);
}

void UpdateCheck::setWaitCursor(bool on)
{
    // The guard keeps Qt's override-cursor stack balanced: one set per restore, however often this
    // is called with the same value.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
