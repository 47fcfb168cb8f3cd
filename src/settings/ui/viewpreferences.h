#pragma once
// The options of the "Visualizza" menu for a counter or a kiosk, mirrored by its items:
// "Avvia a schermo intero" and the minutes of "Ripristina dopo N minuti senza uso". A
// choice is written at once and told to whoever acts on it.
#include <QObject>
#include <QVector>

class QAction;
class QActionGroup;
class QMenu;
class UserPreferences;

class ViewPreferences : public QObject
{
    Q_OBJECT
public:
    // The minutes the menu offers; 0 stands for "Mai".
    static const QVector<int> &offeredMinutes();

    // Adds the items to `menu`; they show the options of `preferences` once it is open.
    ViewPreferences(UserPreferences &preferences, QMenu *menu, QObject *parent);

    // The items follow the file as read now.
    void showValues();

Q_SIGNALS:
    void idleMinutesChanged(int minutes);

private:
    UserPreferences &m_preferences;
    QAction *m_avvia;
    QActionGroup *m_minutes;
};
