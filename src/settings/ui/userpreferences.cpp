/*
 * Binds checkable menu actions to boolean getters and setters of UserSettings through member
 * pointers. showValues copies the settings into the actions, and a toggle writes the setting back.
 * open replaces the settings with those read from the per-user folder and then announces it.
 */
#include "settings/ui/userpreferences.h"

#include <QAction>
#include <QSignalBlocker>

UserPreferences::UserPreferences(QAction *mostraNumero, QAction *leggiAllAvvio, QObject *parent)
    : QObject(parent), m_mostraNumero(mostraNumero),
      m_items{{mostraNumero, &UserSettings::mostraNumeroArticoli, &UserSettings::setMostraNumeroArticoli},
              {leggiAllAvvio, &UserSettings::leggiCatalogoAllAvvio, &UserSettings::setLeggiCatalogoAllAvvio}},
      m_values(std::make_unique<UserSettings>())
{
    setObjectName(QStringLiteral("userPreferences"));
    for (const Item &item : m_items) {
        item.action->setCheckable(true);
        connect(item.action, &QAction::toggled, this, [this, item](bool on) { toggled(item, on); });
    }
    showValues();
}

UserPreferences::~UserPreferences() = default;

void UserPreferences::open(const QString &roamingDir)
{
    m_values = std::make_unique<UserSettings>(roamingDir);
    showValues();
    Q_EMIT countsShownChanged(m_values->mostraNumeroArticoli());
    Q_EMIT opened();
}

void UserPreferences::showValues()
{
    for (const Item &item : m_items) {
        // Without the blocker, setChecked would fire toggled and write the value just read
        // straight back into the settings.
        const QSignalBlocker quiet(item.action);
        item.action->setChecked(((*m_values).*item.get)());
    }
}

void UserPreferences::toggled(const Item &item, bool on)
{
    ((*m_values).*item.set)(on);
    if (item.action == m_mostraNumero)
        Q_EMIT countsShownChanged(on);
}
