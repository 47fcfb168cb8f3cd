#pragma once
// The catalogue grid SG on the window: its view, its model, and the wait text that
// lies under it and shows while a refresh hides the grid. A double click on a row
// opens that article; a click on a column title chooses the grid's order, which the
// window applies to SG's rows.
#include "catalogue/core/gridorder.h"

#include <QObject>

class CatalogueModel;
class FilteredGrid;
class QLabel;
class QTableView;

class CatalogueGrid : public QObject
{
    Q_OBJECT
public:
    // `wait` lies in the view's panel, under the view, kept in the panel's middle.
    CatalogueGrid(const FilteredGrid &SG, QTableView *view, QLabel *wait, QObject *parent);

    CatalogueModel *model() const { return m_model; }
    // SG views another catalogue: the view must not ask about the old rows, and the
    // grid is back in the catalogue's order.
    void catalogueReplaced();
    // The order chosen by the column titles, shown by the header's sort indicator.
    const grid::GridOrder &order() const { return m_order; }
    // A click on column `c`'s title, as the header sends it.
    void titleClicked(int c);
    // SG's rows have changed: the view asks again and takes SG's column widths.
    void showRows();
    // While a refresh runs the view hides and the wait text shows.
    void setWaiting(bool waiting);
    void setEnabled(bool on);
    // The view stops reading SG (before SG goes away).
    void detach();
    void PanelSGResize();

Q_SIGNALS:
    // A double click on the article at SG row `row`.
    void articleOpened(int row);
    // The order has changed: SG's rows are to be put in it and shown again.
    void orderChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showOrder();

    QTableView *m_view;
    QLabel *m_wait;
    CatalogueModel *m_model;
    grid::GridOrder m_order;
};
