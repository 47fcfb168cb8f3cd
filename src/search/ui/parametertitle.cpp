/*
 * Sets a parameter's title once from its catalogue text, then keeps its tool tip in step with how
 * much of it the width shows.
 */
#include "search/ui/parametertitle.h"

#include "widgets/markedtext.h"

ParameterTitle::ParameterTitle(const QString &title, QWidget *parent) : widgets::MarkedLabel(parent)
{
    setMarkedText(markup::title(title));
}

void ParameterTitle::resizeEvent(QResizeEvent *event)
{
    widgets::MarkedLabel::resizeEvent(event);
    // The base class handles the resize first, so cut() reflects the new width; a title that fits
    // again loses its tool tip.
    setToolTip(cut() ? widgets::markedToolTip(markedText()) : QString());
}
