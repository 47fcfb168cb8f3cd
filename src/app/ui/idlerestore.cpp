#include "app/ui/idlerestore.h"

#include "app/core/idlerule.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

namespace {
bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}
} // namespace

IdleRestore::IdleRestore(std::function<bool()> loading, QObject *parent)
    : QObject(parent), m_loading(std::move(loading))
{
    setObjectName(QStringLiteral("idleRestore"));
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IdleRestore::look);
    qApp->installEventFilter(this);
}

IdleRestore::~IdleRestore()
{
    qApp->removeEventFilter(this);
}

void IdleRestore::setMinutes(int minutes)
{
    m_minutes = minutes;
    // The spell starts when the option is chosen.
    m_lastInput = m_clock.elapsed();
    look();
}

void IdleRestore::setMinuteLength(qint64 ms)
{
    m_minuteMs = ms;
    look();
}

bool IdleRestore::eventFilter(QObject *watched, QEvent *event)
{
    // Every event passes here: the input only takes the time, the timer is not touched
    // unless it rests after a restore.
    if (isInput(event->type())) {
        m_lastInput = m_clock.elapsed();
        if (m_minutes > 0 && !m_timer.isActive())
            look();
    }
    return QObject::eventFilter(watched, event);
}

void IdleRestore::closeDialogs()
{
    // Innermost first: a box over a dialog, a menu over the window. A dialog that will
    // not close is left after a few tries rather than tried forever.
    for (int tries = 0; tries < 32; ++tries) {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            continue;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void IdleRestore::look()
{
    idle::IdleInput in;
    in.intervalMs = m_minutes * m_minuteMs;
    in.now = m_clock.elapsed();
    in.lastInput = m_lastInput;
    in.lastRestore = m_lastRestore;
    in.waitingForAnswer = QApplication::activeModalWidget() || QApplication::activePopupWidget();
    in.loading = m_loading && m_loading();
    const idle::IdleOutcome out = idle::decide(in);
    switch (out.action) {
    case idle::Action::Off:
    case idle::Action::Rest:
        m_timer.stop();
        break;
    case idle::Action::Wait:
        m_timer.start(int(std::min<qint64>(out.after, std::numeric_limits<int>::max())));
        break;
    case idle::Action::Restore:
        m_lastRestore = in.now;
        m_timer.stop();
        if (out.closeDialogs) {
            closeDialogs();
            // Once the dialogs' own loops have returned to the code that opened them,
            // which takes the "Annulla" and does nothing more.
            QTimer::singleShot(0, this, &IdleRestore::restoreDue);
        } else {
            Q_EMIT restoreDue();
        }
        break;
    }
}
