#pragma once
// Keeps the first rows of a table view in place while the rest scrolls under them,
// the way a grid's fixed rows behave: a second view over the same model, laid over
// the top of the first, that never scrolls vertically.
#include <QObject>

class QTableView;

class FrozenRows : public QObject
{
    Q_OBJECT
public:
    FrozenRows(QTableView *view, int rows);
    QTableView *overlay() const { return m_overlay; }
    // After the model has changed (row heights, column widths).
    void update();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_view;
    QTableView *m_overlay;
    int m_rows;
};
