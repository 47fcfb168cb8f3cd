/*
 * Keeps the user's layout in per-user settings. Splitter sizes are restored when a divider is
 * registered and rewritten after every drag. On the catalogue header, an event filter treats the
 * time from a mouse press or double click until release as a user resize; columns resized then are
 * collected, and on release their widths are stored under the grid's titles. giveColumnWidths
 * reads them back, and does nothing until keepColumns has been called.
 */
#include "app/ui/windowmemory.h"

#include "catalogue/core/filteredgrid.h"
#include "settings/core/usersettings.h"

#include <QEvent>
#include <QHeaderView>
#include <QSplitter>
#include <QWidget>

// Settings are fetched through m_values at each use, so every read and write reaches the settings
// as they are at that moment.
WindowMemory::WindowMemory(QWidget *window, std::function<UserSettings &()> values, QObject *parent)
    : QObject(parent), m_window(window), m_values(std::move(values))
{
    setObjectName(QStringLiteral("windowMemory"));
}

void WindowMemory::keepDivider(QSplitter *splitter, std::function<void(const QList<int> &)> restore)
{
    const QString name = splitter->objectName();
    const QList<int> sizes = m_values().dividerSizes(name);
    // With nothing saved the splitter keeps its built sizes; without a restore callback, a saved
    // list whose count differs from the splitter's sections is dropped.
    if (!sizes.isEmpty()) {
        if (restore)
            restore(sizes);
        else if (sizes.size() == splitter->count())
            splitter->setSizes(sizes);
    }
    // Only the user's drags: the views that take the grid's room set sizes of their own.
    connect(splitter, &QSplitter::splitterMoved, this,
            [this, splitter, name] { m_values().setDividerSizes(name, splitter->sizes()); });
}

void WindowMemory::keepColumns(QHeaderView *header, const FilteredGrid &SG)
{
    m_header = header;
    m_SG = &SG;
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int c, int, int width) { columnResized(c, width); });
}

void WindowMemory::giveColumnWidths()
{
    if (!m_header)
        return;
    const UserSettings &values = m_values();
    for (int c = 0; c < m_SG->colCount() && c < m_header->count(); ++c) {
        if (m_header->isSectionHidden(c))
            continue;
        // A width of zero or less means none was kept for that title, so the header's current
        // width stays.
        if (const int w = values.columnWidth(m_SG->title(c)); w > 0)
            m_header->resizeSection(c, w);
    }
}

void WindowMemory::saveWindowPlace()
{
    const bool maximized = m_window->windowState() & Qt::WindowMaximized;
    m_values().setWindowPlace(m_window->normalGeometry(), maximized);
}

bool WindowMemory::eventFilter(QObject *watched, QEvent *event)
{
    // The header resizes a column under the mouse: a drag of its edge, or a double click
    // on it (the width of the contents).
    if (m_header && watched == m_header->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_userResizing = true;
            break;
        case QEvent::MouseButtonRelease:
            m_userResizing = false;
            writeResizedColumns();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowMemory::columnResized(int c, int width)
{
    // Resizes made by code outside a press are not recorded, and a column is listed once however
    // often it changes.
    if (m_userResizing && width > 0 && !m_resized.contains(c))
        m_resized << c;
}

void WindowMemory::writeResizedColumns()
{
    UserSettings &values = m_values();
    for (int c : std::as_const(m_resized))
        if (c < m_SG->colCount() && c < m_header->count() && !m_header->isSectionHidden(c))
            values.setColumnWidth(m_SG->title(c), m_header->sectionSize(c));
    m_resized.clear();
}
