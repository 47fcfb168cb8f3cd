#pragma once
// The application object: Italian standard buttons, the window font, and the one
// handler that shows an error escaping an event handler in a modal error box.
#include <QApplication>

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
