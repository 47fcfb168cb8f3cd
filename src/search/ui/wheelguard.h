#pragma once
// Keeps the mouse wheel from changing a search parameter by accident: while a
// value box has the focus the wheel does nothing in the main window, and a value
// box under the pointer never takes a wheel turn as a new value. Everything else
// scrolls as usual.
#include <QObject>

class ParameterPanel;
class QWidget;

class WheelGuard : public QObject
{
    Q_OBJECT
public:
    // Watches the wheel events of the whole application.
    // `window`: the main window, whose wheel turns are watched.
    WheelGuard(const ParameterPanel &panel, QWidget *window, QObject *parent);
    ~WheelGuard() override;

    // Whether the wheel event sent to `target` is to be dropped.
    bool FormMouseWheel(QWidget *target) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether `w` is a parameter value box or lies inside one.
    bool isValueBox(const QWidget *w) const;

    const ParameterPanel &m_panel;
    QWidget *m_window;
};
