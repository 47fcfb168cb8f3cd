/*
 * A vertical splitter of two areas that cannot collapse, where the grid panel at index 1 is given
 * h pixels and the screen area gets the rest of the current total. Collapsing keeps the last
 * height above one pixel so that a restore can return it.
 */
#include "widgets/screensplitter.h"

ScreenSplitter::ScreenSplitter(QWidget *parent) : QSplitter(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("ScreenSplitter"));
    setChildrenCollapsible(false);
    setHandleWidth(4);
}

void ScreenSplitter::addAreas(QWidget *screen, QWidget *grid)
{
    addWidget(screen);
    addWidget(grid);
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
}

int ScreenSplitter::gridHeight() const
{
    return widget(1)->height();
}

void ScreenSplitter::setGridHeight(int h)
{
    QList<int> now = sizes();
    const int total = now.value(0) + now.value(1);
    if (total <= 0) {
        setSizes({1, h});
        return;
    }
    setSizes({std::max(total - h, 0), h});
}

void ScreenSplitter::collapseGrid()
{
    // A grid already at one pixel leaves the remembered height as it was, so collapsing twice
    // loses nothing.
    if (gridHeight() > 1)
        m_remembered = gridHeight();
    setGridHeight(1);
}

void ScreenSplitter::restoreGridHeight()
{
    setGridHeight(m_remembered);
    Q_EMIT gridHeightRestored();
}
