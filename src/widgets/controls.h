#pragma once
// Small control makers shared by the windows.
#include <QString>

class QToolButton;
class QWidget;

namespace controls {
// A flat button with a caption and a hint.
QToolButton *flatButton(QWidget *parent, const QString &name, const QString &text, const QString &hint, int w, int h);
// A panel painted white.
QWidget *whitePanel(QWidget *parent, const QString &name);
} // namespace controls
