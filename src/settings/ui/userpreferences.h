#pragma once
// The user's own options as the menu shows them: each checkable item mirrors one
// option of the per-user settings file, and a change is written at once and told to
// whoever shows it.
#include "settings/core/usersettings.h"

#include <QObject>
#include <memory>

class QAction;

class UserPreferences : public QObject
{
    Q_OBJECT
public:
    // `mostraNumero`: the checkable item "Mostra il numero di articoli".
    UserPreferences(QAction *mostraNumero, QObject *parent);
    ~UserPreferences() override;

    // Reads the file of the per-user folder; the items and listeners follow it.
    void open(const QString &roamingDir);
    const UserSettings &values() const { return *m_values; }
    UserSettings &values() { return *m_values; }

Q_SIGNALS:
    void countsShownChanged(bool shown);

private:
    void mostraNumeroToggled(bool on);

    QAction *m_mostraNumero;
    std::unique_ptr<UserSettings> m_values;
};
