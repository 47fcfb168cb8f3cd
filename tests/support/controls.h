#pragma once
// Finding the program's controls and parts the way a test names them: by their
// objectName. A control that is not there ends the test run with its name, since
// every later step of the test would stand on it.
#include <QApplication>
#include <QByteArray>
#include <QObject>
#include <QWidget>

namespace ui {

// The descendant of `root` named `name`, of type T.
template <typename T = QWidget>
T *find(const QObject &root, const char *name)
{
    T *found = root.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("No %s named \"%s\" under \"%s\"", T::staticMetaObject.className(), name,
               qPrintable(root.objectName()));
    return found;
}

// The window (a dialog, a hidden helper) named `name` that has no parent.
template <typename T = QWidget>
T *topLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->objectName() == QLatin1String(name))
            return t;
    qFatal("No window %s named \"%s\"", T::staticMetaObject.className(), name);
    return nullptr;
}

} // namespace ui
