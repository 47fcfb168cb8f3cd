#pragma once
// The message log on the "Messaggi" tab, the two status-bar panels and the
// progress bar: where the program tells the user what it is doing.
#include "catalogue/core/readreporter.h"

#include <QElapsedTimer>

class QLabel;
class QListWidget;
class QProgressBar;
class QWidget;

class MessageLog : public ReadReporter
{
public:
    MessageLog(QListWidget *memo, QLabel *panel0, QLabel *panel1, QProgressBar *progress, QWidget *window);

    void Messaggio(const QString &s) override;
    void MessaggioStart(const QString &s) override;
    void MessaggioEnd(const QString &s) override;
    void AggiornaStatusBar(int t, int s);

    void setStatus(const QString &s) override;
    QString status() const;
    void progressStart(int max) override;
    void progressSet(int position) override;
    void progressReset() override;
    // The bar at `position`, repainted now and then while no event is handled: for
    // work on data that a click or a timer could change.
    void progressPaint(int position);
    void information(const QString &text) override;
    void processEvents() override;

private:
    void append(const QString &line);
    static QString afterSeparator(const QString &line);

    QListWidget *m_memo;
    QLabel *m_panel0;
    QLabel *m_panel1;
    QProgressBar *m_progress;
    int m_progressValue = 0;
    int m_progressMax = 0;
    QWidget *m_window;
    QElapsedTimer m_sinceEvents;
};
