#pragma once
// Calls back whenever one of the watched widgets is shown or hidden (by the program,
// whether or not its window is on screen): commands that act on whichever view is
// open follow the views without each view telling them.
#include <QObject>
#include <functional>
#include <initializer_list>

class QWidget;

class VisibilityWatch : public QObject
{
public:
    VisibilityWatch(std::initializer_list<QWidget *> watched, std::function<void()> changed, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_changed;
};
