#pragma once
// The commands of the configuration panel and of the File menu: showing the
// panel, loading and saving configurations, choosing and opening the workbooks.
#include "settings/ui/filedialogs.h"

#include <QObject>
#include <memory>

class QLabel;
class QLineEdit;
class TfrmMain;

class ConfigCommands : public QObject
{
    Q_OBJECT
public:
    explicit ConfigCommands(TfrmMain &frm);
    ~ConfigCommands() override;

    // Tests answer the dialogs here; nullptr restores Qt's.
    void setFileDialogs(FileDialogs *dialogs);

    void mnuConfigClick();
    void mnuCaricaDefaultClick();
    void mnuSalvaDefaultClick();
    void mnuCaricaConfigurazioneConNomeClick();
    void mnuSalvaConfigurazioneConNomeClick();
    void Button1Click();
    void Button2Click();
    void ButtonView1Click();
    void ViewButton2Click();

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
    void browseWorkbook(QLineEdit *field, const QLabel *label);
    void viewWorkbook(const QLineEdit *field);
    std::optional<QString> runCfgDialog(FileDialogRequest &dialog);

    TfrmMain &m_frm;
    std::unique_ptr<FileDialogs> m_qtDialogs;
    FileDialogs *m_dialogs;
    QString m_workbookDir; // the folder the workbook dialog last showed, kept between uses
};
