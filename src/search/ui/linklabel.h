#pragma once
// A clickable caption: the range link "(R)"/"Range" and the clear link "Canc".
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
};
