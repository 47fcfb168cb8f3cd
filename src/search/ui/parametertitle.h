#pragma once
// The title of a search parameter, drawn formatted on one line. Side by side its
// width comes from the screen area; a title longer than that ends in "…" and shows
// whole as its tool tip, instead of losing its first letters.
#include "widgets/markedlabel.h"

class ParameterTitle : public widgets::MarkedLabel
{
    Q_OBJECT
public:
    // `title` as the catalogue holds it, with its header marker.
    ParameterTitle(const QString &title, QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
