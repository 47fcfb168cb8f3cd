#pragma once
// The Help menu ("Aiuti"): the manual, the three web pages, the about window and
// the start-up splash. Documents and pages are handed to the system to open.
#include "help/core/helpaddresses.h"

#include <QObject>
#include <QTimer>
#include <optional>

struct Catalogue;
class QWidget;

class HelpMenu : public QObject
{
    Q_OBJECT
public:
    // The program folder is the catalogue's; `window` owns the about window.
    HelpMenu(const Catalogue &catalogue, QWidget *window, QObject *parent);

    // False: the first show of the window brings no splash.
    bool ShowSplash = true;
    // Once, 1000 ms after the first show.
    QTimer TimerShowSplash;
    // The window's first show: the splash follows about a second later.
    void windowShownFirstTime();

    // Read from Quindora.ini in the program folder the first time they are needed.
    const HelpAddresses &addresses();
    void setAddresses(const HelpAddresses &a) { m_addresses = a; }
    // WorkDir/Help/Quindora02.pdf
    QString manualPath() const;

    void mnuManualeClick();
    void mnuQuindoraClick();
    void mnuMorvaneClick();
    void mnuLintravoClick();
    // Builds the about window and shows it modally; a null Sender means the splash.
    void mnuAboutClick(QObject *Sender);
    void ImageLogoClick(QObject *Sender) { mnuAboutClick(Sender); }
    // Once, about a second after the first show: the splash, then the quiet update check.
    void TimerShowSplashTimer();

Q_SIGNALS:
    // The splash has closed: the quiet update check follows.
    void splashClosed();

private:
    const Catalogue &m_catalogue;
    QWidget *m_window;
    std::optional<HelpAddresses> m_addresses;
};
