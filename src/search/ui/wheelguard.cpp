#include "search/ui/wheelguard.h"

#include "search/ui/parameterpanel.h"
#include "search/ui/valuebox.h"

#include <QApplication>
#include <QEvent>

WheelGuard::WheelGuard(const ParameterPanel &panel, QWidget *window, QObject *parent)
    : QObject(parent), m_panel(panel), m_window(window)
{
    setObjectName(QStringLiteral("wheelGuard"));
    qApp->installEventFilter(this);
}

WheelGuard::~WheelGuard()
{
    qApp->removeEventFilter(this);
}

bool WheelGuard::isValueBox(const QWidget *w) const
{
    const ParameterPanel *P = &m_panel;
    for (; w; w = w->parentWidget()) {
        const int c = ParameterPanel::columnOf(w);
        if (P->hasParameter(c) && P->parameter(c).box == w)
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool WheelGuard::FormMouseWheel(QWidget *target) const
{
    // Only the main window's own wheel turns; an open drop-down list is a window
    // of its own and scrolls as usual.
    if (!target || target->window() != m_window)
        return false;
    if (isValueBox(QApplication::focusWidget()))
        return true;
    // The wheel goes to the control under the pointer here, focused or not.
    return isValueBox(target);
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched->isWidgetType())
        return FormMouseWheel(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}
