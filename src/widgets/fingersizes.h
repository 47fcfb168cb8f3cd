#pragma once
// The tablet aspect is for fingers: every button at least a finger wide and high, list
// rows as high, and texts that read from arm's length.
#include <QFont>
#include <QRect>

#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QWidget;

namespace fingers {

// Pixels: a button's least width and height, a list row's least height.
constexpr int Size = 40;
// Points: the least size of the texts.
constexpr qreal PointSize = 14;

// `f`, or the same font at PointSize where it is smaller.
QFont atLeast(QFont f);
// The widget's own font at least PointSize.
void readable(QWidget *w);
// At least Size x Size, its top-left corner kept, its font readable.
void grow(QAbstractButton *b);

// A control's place as designed and in the tablet aspect, where it is for fingers.
struct Placed
{
    QWidget *w;
    QRect designed;
    QRect tablet;
    QFont designedFont;
};
// Each control at its place in one aspect or the other; in the tablet aspect with its
// text at least PointSize.
void place(bool tablet, const std::vector<Placed> &controls);

} // namespace fingers
