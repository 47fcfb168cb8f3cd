/*
 * Adds a full-screen item and a submenu of idle minutes to a menu and ties them to the values of
 * UserPreferences. The item writes its option when toggled. Each minute choice writes the minutes
 * and emits idleMinutesChanged. showValues ticks the items to match the current values.
 */
#include "settings/ui/viewpreferences.h"

#include "settings/ui/userpreferences.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>

const QVector<int> &ViewPreferences::offeredMinutes()
{
    // 0 shows as "Mai", and each value also ends its item's object name, for example
    // mnuRipristinaDopo5.
    static const QVector<int> minutes{0, 2, 5, 10, 15, 30};
    return minutes;
}

ViewPreferences::ViewPreferences(UserPreferences &preferences, QMenu *menu, QObject *parent)
    : QObject(parent), m_preferences(preferences)
{
    setObjectName(QStringLiteral("viewPreferences"));
    m_avvia = menu->addAction(QStringLiteral("Avvia a schermo intero"));
    m_avvia->setObjectName(QStringLiteral("mnuAvviaSchermoIntero"));
    m_avvia->setCheckable(true);
    connect(m_avvia, &QAction::toggled, this, [this](bool on) { m_preferences.values().setAvviaSchermoIntero(on); });

    QMenu *sub = menu->addMenu(QStringLiteral("Ripristina dopo N minuti senza uso"));
    sub->setObjectName(QStringLiteral("mnuRipristinaDopo"));
    m_minutes = new QActionGroup(sub);
    m_minutes->setExclusive(true);
    for (int n : offeredMinutes()) {
        QAction *a = sub->addAction(n == 0 ? QStringLiteral("Mai") : QStringLiteral("%1 minuti").arg(n));
        a->setObjectName(QStringLiteral("mnuRipristinaDopo%1").arg(n));
        a->setCheckable(true);
        // The minutes ride in the action's data so that showValues can match them to the stored
        // value.
        a->setData(n);
        m_minutes->addAction(a);
        // Connected to triggered rather than toggled, so ticking an item from showValues writes
        // and emits nothing.
        connect(a, &QAction::triggered, this, [this, n] {
            m_preferences.values().setRipristinoMinuti(n);
            Q_EMIT idleMinutesChanged(n);
        });
    }
    showValues();
}

void ViewPreferences::showValues()
{
    const QSignalBlocker quiet(m_avvia);
    m_avvia->setChecked(m_preferences.values().avviaSchermoIntero());
    // Minutes written in the file that the menu does not offer tick no item: they hold
    // until the user picks one.
    const int minutes = m_preferences.values().ripristinoMinuti();
    for (QAction *a : m_minutes->actions())
        a->setChecked(a->data().toInt() == minutes);
}
