#pragma once
// The commands of the configuration panel and of the File menu: showing the
// panel, loading and saving configurations, choosing and opening the workbooks.
#include "settings/ui/filedialogs.h"

#include <QObject>
#include <memory>

struct Catalogue;
class ConfigPanel;
class QAction;
class QLabel;
class QLineEdit;
class QWidget;
struct Settings;

class ConfigCommands : public QObject
{
    Q_OBJECT
public:
    // `mnuConfig`: the menu item that shows the panel, checked while it shows; `window`:
    // the window the dialogs and boxes belong to. The program folder is the catalogue's.
    ConfigCommands(ConfigPanel &panel, const Settings &settings, const Catalogue &catalogue, QAction *mnuConfig,
                   QWidget *window, QObject *parent);
    ~ConfigCommands() override;

    // Tests answer the dialogs here; nullptr restores Qt's.
    void setFileDialogs(FileDialogs *dialogs);
    // A file dialog of another command of the window (a PDF to save), through the same
    // dialogs, so that tests answer it here too.
    std::optional<QString> runDialog(const FileDialogRequest &request);

    void mnuConfigClick();
    void mnuCaricaDefaultClick();
    void mnuSalvaDefaultClick();
    void mnuCaricaConfigurazioneConNomeClick();
    void mnuSalvaConfigurazioneConNomeClick();
    void btnSfogliaCatalogoClick();
    void btnSfogliaRegoleClick();
    void btnApriCatalogoClick();
    void btnApriRegoleClick();
    // File ▸ "Crea il file delle regole...": rules drafted from the titles of the
    // catalogue named in the panel, saved where the user says (beside it by default).
    void mnuCreaRegoleClick();
    // File ▸ "Apri catalogo...": the workbook dialog, in the catalogue's folder.
    void mnuApriCatalogoClick();

Q_SIGNALS:
    // A line for the message log.
    void logLine(const QString &line);
    // "Apri catalogo..." chose `file`: the window makes it the catalogue and reads it.
    void catalogueChosen(const QString &file);

public:

    // Runs the workbook dialog preset with FN's text, the folder ID, the default
    // extension DE, the Windows-style filter F (its entry FilterIndex, from 0,
    // selected) and the title T. On a choice, FN receives the full path (only the
    // name when SoloNome) and ID its folder.
    bool SelectFile(QLineEdit *FN, QString &ID, const QString &DE, const QString &F, const QString &T,
                    bool SoloNome, int FilterIndex = 0);

    // The presets of the two configuration dialogs; the starting folder follows the last choice.
    FileDialogRequest OpenDialogCfg;
    FileDialogRequest SaveDialogCfg;

private:
    // SelectFile's dialog: the chosen path, with ID set to its folder.
    std::optional<QString> runOpenDialog(const QString &current, QString &ID, const QString &DE, const QString &F,
                                         const QString &T, int FilterIndex);
    // Where a workbook dialog for `field` opens.
    QString workbookFolder(const QLineEdit *field) const;
    void browseWorkbook(QLineEdit *field, const QLabel *label);
    void viewWorkbook(const QLineEdit *field);
    std::optional<QString> runCfgDialog(FileDialogRequest &dialog);

    QString defaultConfigFile() const;

    ConfigPanel &m_panel;
    const Settings &m_settings;
    const Catalogue &m_catalogue;
    QAction *m_mnuConfig;
    QWidget *m_window;
    std::unique_ptr<FileDialogs> m_qtDialogs;
    FileDialogs *m_dialogs;
    QString m_workbookDir; // the folder the workbook dialog last showed, kept between uses
};
