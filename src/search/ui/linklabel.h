#pragma once
// A clickable caption: the range link "(R)"/"Range" and the clear link "Canc".
// Tab reaches it; Enter, Return or Space press it as a click does.
#include <QLabel>

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString &caption, const QColor &colour, QWidget *parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
