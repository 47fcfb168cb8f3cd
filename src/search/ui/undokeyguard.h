#pragma once
// Ctrl+Z in a value box or a quick-search field takes back the last step of the
// search, as it does anywhere else in the main window, instead of the field's own
// undo of its typing: the typed text is itself the step, and the field's undo would
// change the choice behind the search's back.
#include <QObject>

class ParameterPanel;
struct QuickSearchFields;
class QWidget;

class UndoKeyGuard : public QObject
{
    Q_OBJECT
public:
    // Watches the application's key events for the search's fields.
    UndoKeyGuard(const ParameterPanel &panel, const QuickSearchFields &quick, QObject *parent);
    ~UndoKeyGuard() override;

Q_SIGNALS:
    // Ctrl+Z in one of the search's fields.
    void undoRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isSearchField(const QWidget *w) const;

    const ParameterPanel &m_panel;
    const QWidget *m_codice;
    const QWidget *m_produttore;
};
