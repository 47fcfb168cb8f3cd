#include "catalogue/ui/cataloguegrid.h"

#include "catalogue/ui/cataloguemodel.h"
#include "widgets/markeditemdelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

CatalogueGrid::CatalogueGrid(const FilteredGrid &SG, QTableView *view, QLabel *wait, QObject *parent)
    : QObject(parent), m_view(view), m_wait(wait), m_model(new CatalogueModel(SG, this))
{
    setObjectName(QStringLiteral("catalogueGrid"));
    m_view->setModel(m_model);
    // A cell shows on one line: "$" in it is a space.
    m_view->setItemDelegate(new widgets::MarkedItemDelegate(markup::Lines::Joined, m_view));
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &clicked) {
        // The row under the pointer: the current one may have been reset by a refresh
        // between the two clicks. The grid lists the data rows under its title row:
        // view row 0 is SG row 1.
        if (clicked.isValid())
            Q_EMIT articleOpened(clicked.row() + 1);
    });
    // The header only shows the order; the view never sorts the model itself.
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    connect(header, &QHeaderView::sectionClicked, this, &CatalogueGrid::titleClicked);
    showOrder();
    m_view->parentWidget()->installEventFilter(this);
    PanelSGResize();
}

void CatalogueGrid::catalogueReplaced()
{
    m_order = {};
    showOrder();
    m_model->reset();
}

void CatalogueGrid::titleClicked(int c)
{
    m_order = m_order.clicked(c);
    showOrder();
    Q_EMIT orderChanged();
}

void CatalogueGrid::showOrder()
{
    // The header turns its indicator on a click by itself: it is set here in any case.
    QHeaderView *header = m_view->horizontalHeader();
    if (m_order.byColumn())
        header->setSortIndicator(m_order.col, m_order.dir == grid::Direction::Descending ? Qt::DescendingOrder
                                                                                         : Qt::AscendingOrder);
    else
        header->setSortIndicator(-1, Qt::AscendingOrder);
}

void CatalogueGrid::showRows()
{
    m_model->reset();
    m_model->applyWidths(m_view);
}

void CatalogueGrid::setWaiting(bool waiting)
{
    m_view->setVisible(!waiting);
}

void CatalogueGrid::setEnabled(bool on)
{
    m_view->setEnabled(on);
}

void CatalogueGrid::detach()
{
    m_view->setModel(nullptr);
}

void CatalogueGrid::PanelSGResize()
{
    const QWidget *panel = m_view->parentWidget();
    m_wait->move(panel->width() / 2 - m_wait->width() / 2, panel->height() / 2 - m_wait->height() / 2);
}

bool CatalogueGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->parentWidget() && event->type() == QEvent::Resize)
        PanelSGResize();
    return false;
}
