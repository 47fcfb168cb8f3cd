#pragma once
// The user's own options as the menu shows them: each checkable item mirrors one
// option of the per-user settings file, and a change is written at once and told to
// whoever shows it.
#include "settings/core/usersettings.h"

#include <QObject>
#include <memory>
#include <vector>

class QAction;

class UserPreferences : public QObject
{
    Q_OBJECT
public:
    // `mostraNumero`: the checkable item "Mostra il numero di articoli"; `leggiAllAvvio`:
    // "Leggi il catalogo all'avvio".
    UserPreferences(QAction *mostraNumero, QAction *leggiAllAvvio, QObject *parent);
    ~UserPreferences() override;

    // Reads the file of the per-user folder; the items and listeners follow it.
    void open(const QString &roamingDir);
    const UserSettings &values() const { return *m_values; }
    UserSettings &values() { return *m_values; }

Q_SIGNALS:
    void countsShownChanged(bool shown);
    // open() has read the per-user file: what shows more of it than the items reads it again.
    void opened();

private:
    struct Item
    {
        QAction *action;
        bool (UserSettings::*get)() const;
        void (UserSettings::*set)(bool);
    };
    void showValues();
    void toggled(const Item &item, bool on);

    QAction *m_mostraNumero;
    std::vector<Item> m_items;
    std::unique_ptr<UserSettings> m_values;
};
