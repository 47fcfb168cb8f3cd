#pragma once
// The Help menu ("Aiuti"): the manual, the three web pages, the about window and
// the start-up splash. Documents and pages are handed to the system to open.
#include "help/core/helpaddresses.h"

#include <QObject>
#include <optional>

class TfrmMain;

class HelpMenu : public QObject
{
    Q_OBJECT
public:
    explicit HelpMenu(TfrmMain &frm);

    // Read from Quindora.ini in the program folder the first time they are needed.
    const HelpAddresses &addresses();
    void setAddresses(const HelpAddresses &a) { m_addresses = a; }
    // WorkDir/Help/Quindora02.pdf
    QString manualPath() const;

    void mnuManualeClick();
    void VisitailsitoInternetdiQuindora1Click();
    void mnuMorvaneClick();
    void mnuLintravoClick();
    // Builds the about window and shows it modally; a null Sender means the splash.
    void mnuAboutClick(QObject *Sender);
    void ImageLogoClick(QObject *Sender) { mnuAboutClick(Sender); }
    // Once, about a second after the first show: the splash, then the quiet update check.
    void TimerShowSplashTimer();

private:
    TfrmMain &frm;
    std::optional<HelpAddresses> m_addresses;
};
