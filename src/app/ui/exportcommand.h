#pragma once
// File ▸ "Esporta articoli selezionati...": the articles the grid shows, in its order
// and with the columns it shows, written to a workbook or a text file the user names.
// The item is enabled while the grid shows at least one article.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

struct Catalogue;
struct Settings;
class FileDialogs;
class MessageLog;
class QAction;
class QHeaderView;
class QTableView;
class QWidget;

class ExportCommand : public QObject
{
    Q_OBJECT
public:
    // `grid`: the view of SG whose columns are written; `window`: the window the
    // dialog and the boxes belong to.
    ExportCommand(const Catalogue &catalogue, const Settings &settings, MessageLog &log, const QTableView *grid,
                  QAction *item, QWidget *window, QObject *parent);
    ~ExportCommand() override;

    // Tests answer the save dialog here; nullptr restores Qt's.
    void setFileDialogs(FileDialogs *dialogs);

    // SG's rows have changed (or are changing, `busy`): the item follows them.
    void rowsChanged(bool busy = false);
    void mnuEsportaClick();

    // The columns a header shows, left to right as they are on screen.
    static std::vector<int> shownColumns(const QHeaderView &header);

private:
    QString startFolder() const;

    const Catalogue &m_catalogue;
    const Settings &m_settings;
    MessageLog &m_log;
    const QTableView *m_grid;
    QAction *m_item;
    QWidget *m_window;
    std::unique_ptr<FileDialogs> m_qtDialogs;
    FileDialogs *m_dialogs;
    QString m_lastFolder; // where the last export went, in this session
};
