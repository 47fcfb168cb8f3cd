/*
 * Installs itself as an event filter on each watched widget. It calls the callback once at
 * construction, then on each ShowToParent or HideToParent event, and never consumes an event.
 */
#include "widgets/visibilitywatch.h"

#include <QEvent>
#include <QWidget>

VisibilityWatch::VisibilityWatch(std::initializer_list<QWidget *> watched, std::function<void()> changed,
                                 QObject *parent)
    : QObject(parent), m_changed(std::move(changed))
{
    for (QWidget *w : watched)
        w->installEventFilter(this);
    m_changed();
}

bool VisibilityWatch::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        m_changed();
    return false;
}
