/*
 * Serves the two faces of a parameter's tablet button. The list face opens the tablet input dialog
 * with the parameter's title, its listed values and, when counts are shown, each value's article
 * count. Confirmed values become the box's choice, and the button turns to its clear face. The
 * clear face puts the box back to offered, hides the range link, and restores the list face and
 * the plain width. Both faces end by asking the controller to search again.
 */
#include "search/ui/tabletselection.h"

#include "search/ui/panelguard.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/tfrmtabletinput.h"
#include "search/ui/valuebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
// The articles each listed value leads to, as the list shows them; none when counts
// are not shown or the list has none.
QStringList notesOf(const ValueBox &box, bool shown)
{
    const OfferedValues &values = box.offered();
    QStringList notes;
    // Counts are given only when the offered values carry them and match the box's items one for
    // one. For example, 5 values for 4 items give no notes, so no count stands beside the wrong
    // value.
    if (!shown || !values.hasCounts() || values.size() != box.itemCount())
        return notes;
    for (qsizetype i = 0; i < values.size(); ++i)
        notes << QString::number(values.count(i));
    return notes;
}
} // namespace

TabletSelection::TabletSelection(ParameterPanel &panel, SearchController &search, ScreenArea *area, QObject *parent)
    : QObject(parent), m_panel(panel), m_search(search), m_area(area), m_dialog(std::make_unique<TfrmTabletInput>())
{
    setObjectName(QStringLiteral("tabletSelection"));
    connect(&panel, &ParameterPanel::tabletListClicked, this, &TabletSelection::TabletLoadItems);
    connect(&panel, &ParameterPanel::tabletClearClicked, this, &TabletSelection::ClearSelectButton);
}

TabletSelection::~TabletSelection() = default;

void TabletSelection::TabletLoadItems(int c)
{
    ParameterPanel &P = m_panel;
    // A click for a column with no built parameter is ignored.
    if (!P.hasParameter(c))
        return;
    const PanelGuard busy(m_area);
    // The QPointer becomes null should the box be deleted while the dialog runs.
    const QPointer<ValueBox> box = P.parameter(c).box;
    // One dialog, made with this object, serves every parameter.
    TfrmTabletInput *dlg = m_dialog.get();
    dlg->Load(P.parameter(c).title->markedText() + QStringLiteral(":"), box->items(), notesOf(*box, P.countsShown()));
    // The dialog runs an event loop of its own: the box is checked again after it.
    if (dlg->exec() != QDialog::Accepted || !box)
        return;
    box->setChosenValues(dlg->chosenValues(), dlg->choiceIsListed());
    box->setState(ValueState::Chosen);
    box->setEnabled(true);
    // The width is left as it is: in the tablet aspect it is ItemWidth - SpKeySpace whether or not
    // a choice is shown.
    P.showClearRole(c);
    m_search.choiceChanged();
}

void TabletSelection::ClearSelectButton(int c)
{
    ParameterPanel &P = m_panel;
    if (!P.hasParameter(c))
        return;
    {
        const PanelGuard busy(m_area);
        P.parameter(c).box->setState(ValueState::Offered);
        P.hideRangeLink(c);
        P.setTabletFace(c, ParameterPanel::TabletFace::List);
        // false gives the tablet width ItemWidth - SpKeySpace, e.g. 155 for an ItemWidth of 200.
        P.setValueBoxWidth(c, false);
    }
    m_search.choiceChanged();
}
