#pragma once
// The value box of a search parameter. It is in one of three states, and its colour
// shows which: ColorChoose while the user's text filters the catalogue, ColorUnique
// while the column offers one value or none, the window colour while it offers
// several and none is chosen.
#include "search/core/offeredvalues.h"

#include <QColor>
#include <QComboBox>

class ValueListModel;

// Money green: the box holds the user's choice.
inline const QColor ColorChoose{192, 220, 192};
// The system's button face: the box offers one value or none.
QColor ColorUnique();
// The system's edit background: several values offered, none chosen.
QColor ColorWindow();

enum class ValueState {
    Chosen,  // the text filters the catalogue
    Unique,  // one value offered, or none
    Offered, // several values offered, none chosen
};
QColor colorOf(ValueState state);

class ValueBox : public QComboBox
{
    Q_OBJECT
public:
    // `simpleStyle`: an edit field with no drop-down arrow; the list stays in the box
    // but is reached through the tablet button.
    ValueBox(bool simpleStyle, QWidget *parent);

    bool simpleStyle() const { return m_simple; }
    ValueState state() const { return m_state; }
    void setState(ValueState state);
    bool isChosen() const { return m_state == ValueState::Chosen; }
    QColor color() const { return colorOf(m_state); }

    // The choice: the entry picked or set, as stored with its markers, while the edit
    // field shows it; otherwise what the user typed. The field shows an entry plain.
    QString text() const;
    // Text set by the program: raises no changedByUser; one value, or none.
    // `asValue`: the text is one of the values offered (see choiceIsValue).
    void setText(const QString &t, bool asValue = false);
    // The choice is a value picked from the list (or set as one), not a text typed:
    // it is matched as that value even when it holds "<>".
    bool choiceIsValue() const { return m_asValue; }

    // The values the choice matches, any of them: several picked with Ctrl+click (the
    // box shows them joined by " o "), else the text alone; none when not chosen.
    // The one place the choice is kept, so that a copy of it can be set back.
    QStringList chosenValues() const;
    // Several values as the choice (one or none: the text); raises no changedByUser.
    void setChosenValues(const QStringList &values, bool asValues = true);
    // Adds the value to the choice, or takes out the one it is already there as
    // (util::SameText: the same value however spelt).
    QStringList toggledValues(const QString &value) const;

    QStringList items() const;
    int itemCount() const { return count(); }
    // Replaces the whole list in one assignment; the text is left as it was.
    void setItems(const QStringList &items);
    void clearItems() { setItems({}); }
    // The same with the values a parameter offers, read from the catalogue as shown.
    void setOffered(const OfferedValues &values);
    bool offers(const OfferedValues &values) const;
    // The values the list offers, with their counts (none for a list of plain texts).
    const OfferedValues &offered() const;
    // Whether the drop-down gives each value's count of articles as its note.
    void setCountsShown(bool shown);
    // The drop-down's model: the values as the list shows them.
    const ValueListModel *listModel() const { return m_model; }

    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    // OnChange: the user picked an entry or typed, and the text is not the one the
    // box last acted on; never for texts the program sets.
    void changedByUser();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applyColor();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void placeSimpleEdit();
    void userChange();
    // The drop-down ticks the values now chosen.
    void markChosen();

    bool m_simple;
    ValueState m_state = ValueState::Unique;
    ValueListModel *m_model;
    QString m_acted; // the text of the last change, or the text the program set
    QString m_marked; // the entry picked or the text set, which the field shows plain
    QStringList m_several; // values picked together; empty for a choice of one
    bool m_asValue = false;
    bool m_ctrlPicking = false; // values Ctrl+clicked since the drop-down opened
};
