#pragma once
// File ▸ the catalogues read last: "&1 nome.xlsx" and on, most recent first, the full
// path as tip; a file that is no longer there shows disabled. The list lives in the
// per-user settings file, so every window and the next start see it.
#include <QList>
#include <QObject>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;
class UserPreferences;

class RecentCatalogues : public QObject
{
    Q_OBJECT
public:
    // The entries go into `menu` before `before`, after a separator of their own.
    RecentCatalogues(UserPreferences &preferences, QMenu *menu, QAction *before, QWidget *window, QObject *parent);

    // A catalogue has been read: it goes first.
    void catalogueRead(const QString &file);
    // At start, after the configuration: the catalogue field shows the catalogue read
    // last, when that is still a file and the field names another (relative names are
    // taken from `workDir`). The configuration file is not touched: saving it stays
    // the user's act.
    void showLastIn(QLineEdit *catalogueField, const QString &workDir) const;

Q_SIGNALS:
    // An entry was chosen: the window makes `file` the catalogue and reads it.
    void chosen(const QString &file);

private:
    void rebuild();
    void choose(const QString &file);

    UserPreferences &m_preferences;
    QMenu *m_menu;
    QAction *m_before;
    QAction *m_separator;
    QWidget *m_window;
    QList<QAction *> m_entries;
};
