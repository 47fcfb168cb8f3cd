/*
 * Lays a second table view over the top of a view's viewport, on the same model and delegate, so
 * its first rows stay still. The constructor copies the view's look and connects the overlay to
 * the view's sideways scrolling, column widths, model resets and viewport resizes, and update()
 * sizes the overlay to the fixed rows.
 */
#include "comparison/ui/frozenrows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

// Parented to the view, so the filter and its connections go away when the view does.
FrozenRows::FrozenRows(QTableView *view, int rows) : QObject(view), m_view(view), m_rows(rows)
{
    m_overlay = new QTableView(view);
    m_overlay->setObjectName(view->objectName() + QStringLiteral("Fixed"));
    m_overlay->setModel(view->model());
    m_overlay->setItemDelegate(view->itemDelegate());
    m_overlay->setFocusPolicy(Qt::NoFocus);
    m_overlay->setSelectionMode(QAbstractItemView::NoSelection);
    m_overlay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_overlay->horizontalHeader()->hide();
    m_overlay->verticalHeader()->hide();
    m_overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->setFrameShape(QFrame::NoFrame);
    m_overlay->setShowGrid(view->showGrid());
    m_overlay->setWordWrap(view->wordWrap());
    m_overlay->horizontalHeader()->setDefaultSectionSize(view->horizontalHeader()->defaultSectionSize());
    // A minimum of 1 lets a copied row height below the header's usual minimum stay as it is
    // instead of being raised.
    m_overlay->verticalHeader()->setMinimumSectionSize(1);
    m_overlay->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->defaultSectionSize());
    // The overlay's scroll bar is hidden but still moves its content, so copying the view's value
    // keeps the columns lined up when the view scrolls sideways.
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, m_overlay->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int size) { m_overlay->setColumnWidth(col, size); });
    connect(view->model(), &QAbstractItemModel::modelReset, this, &FrozenRows::update);
    view->viewport()->installEventFilter(this);
    m_overlay->viewport()->installEventFilter(this);
    update();
}

void FrozenRows::update()
{
    int h = 0;
    // Capped by the model: 3 fixed rows over a 1-row model copy only row 0, and 0 rows give h = 0,
    // which hides the overlay.
    const int rows = std::min(m_rows, m_view->model()->rowCount());
    for (int r = 0; r < rows; ++r) {
        m_overlay->setRowHeight(r, m_view->rowHeight(r));
        h += m_view->rowHeight(r);
    }
    // The grid line under the last fixed row belongs to it.
    const QRect vp = m_view->viewport()->geometry();
    // Placed in the view's own coordinates at the viewport's corner, so it sits below the header
    // and inside the frame.
    m_overlay->setGeometry(vp.x(), vp.y(), vp.width(), h);
    m_overlay->setVisible(h > 0);
    m_overlay->raise();
}

bool FrozenRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        update();
    // The wheel over the fixed rows scrolls the table under them.
    if (watched == m_overlay->viewport() && event->type() == QEvent::Wheel) {
        // Delivered at once to the view's viewport, and returning true keeps the overlay from also
        // acting on the wheel.
        QCoreApplication::sendEvent(m_view->viewport(), event);
        return true;
    }
    return false;
}
