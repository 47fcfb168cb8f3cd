/*
 * Keeps the menu's recent-catalogue entries in step with the list in the user settings.
 * catalogueRead and choose change that list and then rebuild the entries. Rebuilding also runs
 * each time the menu is about to show and when the preferences are opened, so each entry's enabled
 * state follows the file on disk. Choosing an entry emits chosen for an existing file; a vanished
 * file is dropped from the list and the user is told.
 */
#include "settings/ui/recentcatalogues.h"

#include "settings/core/folders.h"
#include "settings/core/recentfiles.h"
#include "settings/ui/userpreferences.h"
#include "util/core/filenames.h"
#include "widgets/messageboxes.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

RecentCatalogues::RecentCatalogues(UserPreferences &preferences, QMenu *menu, QAction *before, QWidget *window,
                                   QObject *parent)
    : QObject(parent), m_preferences(preferences), m_menu(menu), m_before(before), m_window(window)
{
    setObjectName(QStringLiteral("recentCatalogues"));
    // Entries inserted before m_before later on land after this separator, which is afterwards
    // only shown or hidden.
    m_separator = m_menu->insertSeparator(m_before);
    m_menu->setToolTipsVisible(true);
    // A file may come and go (a network folder, a USB stick): looked at each time the menu opens.
    connect(m_menu, &QMenu::aboutToShow, this, &RecentCatalogues::rebuild);
    connect(&m_preferences, &UserPreferences::opened, this, &RecentCatalogues::rebuild);
    rebuild();
}

void RecentCatalogues::catalogueRead(const QString &file)
{
    UserSettings &values = m_preferences.values();
    values.setRecentCatalogues(recent::withFirst(values.recentCatalogues(), file));
    rebuild();
}

void RecentCatalogues::showLastIn(QLineEdit *catalogueField, const QString &workDir) const
{
    const QStringList files = m_preferences.values().recentCatalogues();
    // Nothing changes when no catalogue has been read or the last one is no longer a regular file.
    if (files.isEmpty() || !util::isRegularFile(files.constFirst()))
        return;
    // The field's text is resolved against workDir and passed through samePath before being
    // compared with the first entry, so a relative name does not count as another file by its form
    // alone.
    if (recent::samePath(folders::resolveWorkbookPath(catalogueField->text(), workDir)) != files.constFirst())
        catalogueField->setText(QDir::toNativeSeparators(files.constFirst()));
}

void RecentCatalogues::rebuild()
{
    // Later: the entry that was triggered may be the one that asked for the rebuild.
    for (QAction *entry : std::as_const(m_entries)) {
        m_menu->removeAction(entry);
        // The entry lives until deleteLater runs; clearing its name keeps a lookup by object name
        // from finding it in the meantime.
        entry->setObjectName(QString());
        entry->deleteLater();
    }
    m_entries.clear();
    const QStringList files = m_preferences.values().recentCatalogues();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &file = files.at(i);
        // A "&" in the name is doubled so it shows as itself, and the number gets the shortcut: a
        // second file "a&b.xlsx" shows as "&2 a&&b.xlsx".
        const QString name = QFileInfo(file).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto *entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), m_menu);
        entry->setObjectName(QStringLiteral("mnuCatalogoRecente%1").arg(i + 1));
        entry->setToolTip(QDir::toNativeSeparators(file));
        entry->setStatusTip(entry->toolTip());
        entry->setEnabled(util::isRegularFile(file));
        // The path is captured by value, so the slot still names it after the list changes.
        connect(entry, &QAction::triggered, this, [this, file] { choose(file); });
        m_menu->insertAction(m_before, entry);
        m_entries << entry;
    }
    m_separator->setVisible(!m_entries.isEmpty());
}

void RecentCatalogues::choose(const QString &file)
{
    if (util::isRegularFile(file)) {
        Q_EMIT chosen(file);
        return;
    }
    // Gone since the menu opened.
    UserSettings &values = m_preferences.values();
    QStringList files = values.recentCatalogues();
    // removeAll drops every copy of the path, should it appear more than once.
    files.removeAll(file);
    values.setRecentCatalogues(files);
    rebuild();
    msg::information(m_window, QStringLiteral("Il catalogo [") + QDir::toNativeSeparators(file)
                                   + QStringLiteral("] non esiste più: è stato tolto dall'elenco."));
}
