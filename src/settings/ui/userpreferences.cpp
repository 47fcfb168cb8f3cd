#include "settings/ui/userpreferences.h"

#include <QAction>
#include <QSignalBlocker>

UserPreferences::UserPreferences(QAction *mostraNumero, QObject *parent)
    : QObject(parent), m_mostraNumero(mostraNumero), m_values(std::make_unique<UserSettings>())
{
    setObjectName(QStringLiteral("userPreferences"));
    m_mostraNumero->setCheckable(true);
    m_mostraNumero->setChecked(m_values->mostraNumeroArticoli());
    connect(m_mostraNumero, &QAction::toggled, this, &UserPreferences::mostraNumeroToggled);
}

UserPreferences::~UserPreferences() = default;

void UserPreferences::open(const QString &roamingDir)
{
    m_values = std::make_unique<UserSettings>(roamingDir);
    const bool shown = m_values->mostraNumeroArticoli();
    {
        const QSignalBlocker quiet(m_mostraNumero);
        m_mostraNumero->setChecked(shown);
    }
    Q_EMIT countsShownChanged(shown);
}

void UserPreferences::mostraNumeroToggled(bool on)
{
    m_values->setMostraNumeroArticoli(on);
    Q_EMIT countsShownChanged(on);
}
