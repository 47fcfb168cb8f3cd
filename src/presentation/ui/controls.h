#pragma once
// Small control makers shared by the presentation and comparison views.
#include <QFont>
#include <QString>

class QToolButton;
class QWidget;

namespace controls {
// Tahoma where installed, else the default sans-serif at the same pixel size.
QFont tahoma(int pixels, bool bold = false);
// A flat button with a caption and a hint.
QToolButton *flatButton(QWidget *parent, const QString &name, const QString &text, const QString &hint, int w, int h);
// A panel painted white.
QWidget *whitePanel(QWidget *parent, const QString &name);
} // namespace controls
