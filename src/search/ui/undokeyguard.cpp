#include "search/ui/undokeyguard.h"

#include "search/ui/parameterpanel.h"
#include "search/ui/quicksearchfields.h"
#include "search/ui/valuebox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

UndoKeyGuard::UndoKeyGuard(const ParameterPanel &panel, const QuickSearchFields &quick, QObject *parent)
    : QObject(parent), m_panel(panel), m_codice(quick.codice.edit), m_produttore(quick.produttore.edit)
{
    setObjectName(QStringLiteral("undoKeyGuard"));
    qApp->installEventFilter(this);
}

UndoKeyGuard::~UndoKeyGuard()
{
    qApp->removeEventFilter(this);
}

bool UndoKeyGuard::isSearchField(const QWidget *w) const
{
    for (; w; w = w->parentWidget()) {
        if (w == m_codice || w == m_produttore)
            return true;
        const int c = ParameterPanel::columnOf(w);
        if (m_panel.hasParameter(c) && m_panel.parameter(c).box == w)
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool UndoKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    // The field claims the key from the window's shortcuts, as it always does, so that
    // it comes as a key press, which is taken here before the field sees it.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched->isWidgetType() &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo) && isSearchField(static_cast<QWidget *>(watched))) {
        event->accept();
        if (type == QEvent::KeyPress)
            Q_EMIT undoRequested();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
