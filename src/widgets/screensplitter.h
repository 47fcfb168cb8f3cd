#pragma once
// The screen area over the catalogue grid panel. A view that needs the whole area
// (the gallery, the comparison) takes the grid panel's room, leaving it one pixel,
// and gives it back at the height it had.
#include <QSplitter>

class ScreenSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit ScreenSplitter(QWidget *parent);
    // `screen` above, `grid` below; the grid panel keeps its height when the window grows.
    void addAreas(QWidget *screen, QWidget *grid);

    int gridHeight() const;
    void setGridHeight(int h);
    // The height the grid panel gets back when a view gives its room back.
    int rememberedGridHeight() const { return m_remembered; }
    void rememberGridHeight(int h) { m_remembered = h; }

    // The grid panel shrinks to one pixel; a height above that is remembered.
    void collapseGrid();
    // The grid panel back at its remembered height.
    void restoreGridHeight();

Q_SIGNALS:
    void gridHeightRestored();

private:
    int m_remembered = 0;
};
