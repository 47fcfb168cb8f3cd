/*
 * Carries out the Help menu's commands: the manual and web pages go to the shell helpers, and the
 * about window is built anew each time. A one-shot timer, started on the window's first show,
 * opens that same window as a splash and then emits splashClosed.
 */
#include "help/ui/helpmenu.h"

#include "catalogue/core/catalogue.h"
#include "help/ui/tfrmsplash.h"
#include "widgets/shellopen.h"

#include <QDir>
#include <QLabel>
#include <memory>
#include <quindora_version.h>

HelpMenu::HelpMenu(const Catalogue &catalogue, QWidget *window, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_window(window)
{
    setObjectName(QStringLiteral("helpMenu"));
    TimerShowSplash.setObjectName(QStringLiteral("TimerShowSplash"));
    TimerShowSplash.setInterval(1000);
    TimerShowSplash.setSingleShot(true);
    connect(&TimerShowSplash, &QTimer::timeout, this, &HelpMenu::TimerShowSplashTimer);
}

void HelpMenu::windowShownFirstTime()
{
    // The active check stops a second call from restarting the countdown; with ShowSplash false
    // nothing starts.
    if (ShowSplash && !TimerShowSplash.isActive())
        TimerShowSplash.start();
}

const HelpAddresses &HelpMenu::addresses()
{
    // Loaded once and then cached; after a setAddresses call made before first use, the file is
    // never read.
    if (!m_addresses)
        m_addresses = HelpAddresses::load(HelpAddresses::iniFileIn(m_catalogue.WorkDir));
    return *m_addresses;
}

QString HelpMenu::manualPath() const
{
    const QChar sep = QDir::separator();
    return m_catalogue.WorkDir + sep + QStringLiteral("Help") + sep + QStringLiteral("Quindora") + QStringLiteral("02")
        + QStringLiteral(".pdf");
}

void HelpMenu::mnuManualeClick()
{
    shell::openPath(manualPath());
}

void HelpMenu::mnuQuindoraClick()
{
    shell::openAddress(addresses().SitoProdotto);
}

void HelpMenu::mnuMorvaneClick()
{
    shell::openAddress(addresses().SitoProduttore);
}

void HelpMenu::mnuLintravoClick()
{
    shell::openAddress(addresses().SitoLintravo);
}

void HelpMenu::mnuAboutClick(QObject *Sender)
{
    // A fresh window each time, destroyed when it closes.
    auto form = std::make_unique<TfrmSplash>(m_window);
    form->setWindowTitle(QString());
    form->cPrg1->setText(QStringLiteral("Quindora"));
    form->lblPlatform->setText(QStringLiteral("64 bit"));
    form->placePlatform();
    form->cPrg2->setText(QStringLiteral("Keltrosa"));
    form->Version->setText(QStringLiteral("v") + QLatin1String(version::Text));
    form->Build->setText(QLatin1String(version::Release));
    form->Date->setText(QStringLiteral("15 Luglio 2022"));
    for (QLabel *l : {form->cPrg2, form->Version, form->Build, form->Date})
        l->adjustSize();
    form->setWebAddress(addresses().SitoProduttore);
    // ImageLogoClick passes its sender on, so only the timer's null call marks the window as the
    // splash.
    if (!Sender)
        form->ShowSplash = true;
    form->exec();
}

void HelpMenu::TimerShowSplashTimer()
{
    TimerShowSplash.stop();
    // mnuAboutClick returns only after the modal window closes, so splashClosed is emitted once
    // the splash is gone.
    mnuAboutClick(nullptr);
    Q_EMIT splashClosed();
}
