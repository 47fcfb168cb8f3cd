#pragma once
// How the sheet reader reports to the user without knowing about windows:
// the message log, status panel 0, the progress bar, information boxes, and
// a chance to let the window repaint during long work.
#include <QString>

class ReadReporter
{
public:
    virtual ~ReadReporter() = default;
    virtual void Messaggio(const QString &s) = 0;
    virtual void MessaggioStart(const QString &s) = 0;
    virtual void MessaggioEnd(const QString &s) = 0;
    virtual void setStatus(const QString &s) = 0;
    // Progress bar: minimum 0, maximum `max` (at least 1: never the endless busy
    // indicator), position 0.
    virtual void progressStart(int max) = 0;
    // Moves the bar to `position`, shown with the next repaint.
    virtual void progressSet(int position) = 0;
    virtual void progressReset() = 0;
    // Modal information box with one OK button.
    virtual void information(const QString &text) = 0;
    // Let pending window messages run (the caller throttles to about every 30 ms).
    virtual void processEvents() = 0;
};

// For tools and tests: says nothing, or collects what it was told.
class SilentReporter : public ReadReporter
{
public:
    void Messaggio(const QString &) override {}
    void MessaggioStart(const QString &) override {}
    void MessaggioEnd(const QString &) override {}
    void setStatus(const QString &) override {}
    void progressStart(int) override {}
    void progressSet(int) override {}
    void progressReset() override {}
    void information(const QString &) override {}
    void processEvents() override {}
};
