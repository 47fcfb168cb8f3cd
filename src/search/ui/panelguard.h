#pragma once
// Keeps the parameter area disabled while a selection command works (and while
// its dialog is open), and enables it again however the command ends. Disabling
// takes the focus away from the control that had it; it gets it back.
#include "widgets/screenarea.h"

#include <QApplication>
#include <QPointer>

class PanelGuard
{
public:
    explicit PanelGuard(ScreenArea *area) : m_area(area), m_focus(QApplication::focusWidget())
    {
        m_area->setEnabled(false);
    }
    ~PanelGuard()
    {
        m_area->setEnabled(true);
        if (m_focus && m_focus->isVisible() && m_focus->isEnabled())
            m_focus->setFocus();
    }
    PanelGuard(const PanelGuard &) = delete;
    PanelGuard &operator=(const PanelGuard &) = delete;

private:
    ScreenArea *m_area;
    QPointer<QWidget> m_focus;
};
