#pragma once
// The counter's own reset: with the option on, a spell of the chosen minutes with no
// key, click, wheel or touch anywhere in the program asks for the restore once, after
// closing the dialogs left open; the rule of when (idle::decide) holds the rest.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class IdleRestore : public QObject
{
    Q_OBJECT
public:
    // `loading`: whether "Lettura" runs now.
    IdleRestore(std::function<bool()> loading, QObject *parent);
    ~IdleRestore() override;

    // 0: off.
    void setMinutes(int minutes);
    int minutes() const { return m_minutes; }
    // A minute's length; tests shorten it so as not to wait minutes.
    void setMinuteLength(qint64 ms);

Q_SIGNALS:
    // The user has left the program alone for the chosen time.
    void restoreDue();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void look();
    // The dialogs and menus left open close as their "Annulla" would.
    void closeDialogs();

    std::function<bool()> m_loading;
    QElapsedTimer m_clock;
    QTimer m_timer;
    int m_minutes = 0;
    qint64 m_minuteMs = 60 * 1000;
    qint64 m_lastInput = 0;
    qint64 m_lastRestore = -1;
};
