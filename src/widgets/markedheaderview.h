#pragma once
// A horizontal header whose titles are drawn formatted from MarkedTextRole, on one line.
#include <QHeaderView>

namespace widgets {

class MarkedHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit MarkedHeaderView(QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

} // namespace widgets
