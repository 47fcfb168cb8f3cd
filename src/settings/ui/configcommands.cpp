#include "settings/ui/configcommands.h"

#include "app/core/folders.h"
#include "app/ui/messagebox_errors.h"
#include "app/ui/messageboxes.h"
#include "app/ui/tfrmmain.h"
#include "help/ui/shellopen.h"
#include "settings/ui/configpanel.h"
#include "util/core/strfun.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString CfgFilter = QStringLiteral("Configurazioni|*.cfg");
// The Excel entry shows both kinds of workbook, as "*.xls" did where the system
// matched the short names of .xlsx files too; it is the one selected at opening,
// so that a folder of catalogues never looks empty.
const QString WorkbookFilter = QStringLiteral("File ASCII|*.txt|File Excel|*.xls;*.xlsx|File Excel|*.xlsx");
constexpr int WorkbookFilterIndex = 1;

// The folder part of a path, with its trailing separator; empty for a bare name.
QString folderPart(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(cut + 1);
}

// A write error of a save (or of the defaults written for a missing file) goes to
// the general error box; the status text stays as it was.
template <typename F>
void reportingErrors(F &&command)
{
    try {
        command();
    } catch (const std::exception &e) {
        reportEscapingError(e);
    }
}

FileDialogRequest cfgDialog(FileDialogRequest::Mode mode, const QString &title, const QString &defaultExtension)
{
    FileDialogRequest d;
    d.mode = mode;
    d.title = title;
    d.filters = dialogFilters(CfgFilter);
    d.defaultSuffix = dialogSuffix(defaultExtension);
    return d;
}

} // namespace

ConfigCommands::ConfigCommands(TfrmMain &frm)
    : QObject(&frm), m_frm(frm), m_qtDialogs(std::make_unique<QtFileDialogs>()), m_dialogs(m_qtDialogs.get())
{
    OpenDialogCfg = cfgDialog(FileDialogRequest::Mode::Open, QStringLiteral("Caricamento configurazioni"),
                              QStringLiteral(".cfg"));
    OpenDialogCfg.fileName = QStringLiteral("converter");
    SaveDialogCfg = cfgDialog(FileDialogRequest::Mode::Save, QStringLiteral("Salvataggio configurazioni"),
                              QStringLiteral("*.cfg"));
}

ConfigCommands::~ConfigCommands() = default;

void ConfigCommands::setFileDialogs(FileDialogs *dialogs)
{
    m_dialogs = dialogs ? dialogs : m_qtDialogs.get();
}

void ConfigCommands::mnuConfigClick()
{
    ConfigPanel *panel = m_frm.PanelDirectory;
    panel->setVisible(panel->isHidden());
    m_frm.mnuConfig->setChecked(!panel->isHidden());
}

void ConfigCommands::mnuCaricaDefaultClick()
{
    reportingErrors([this] { m_frm.PanelDirectory->CaricaConfigurazione(m_frm.defaultConfigFile()); });
}

void ConfigCommands::mnuSalvaDefaultClick()
{
    reportingErrors([this] { m_frm.PanelDirectory->SalvaConfigurazione(m_frm.defaultConfigFile()); });
}

std::optional<QString> ConfigCommands::runCfgDialog(FileDialogRequest &dialog)
{
    // Configurations live in the per-user folder until the user picks another one.
    if (dialog.directory.isEmpty())
        dialog.directory = folders::configDir(m_frm.RoamingDir);
    std::optional<QString> chosen = m_dialogs->run(&m_frm, dialog);
    if (chosen) {
        OpenDialogCfg.directory = folderPart(*chosen);
        SaveDialogCfg.directory = OpenDialogCfg.directory;
    }
    return chosen;
}

void ConfigCommands::mnuCaricaConfigurazioneConNomeClick()
{
    const std::optional<QString> name = runCfgDialog(OpenDialogCfg);
    if (name)
        reportingErrors([&] { m_frm.PanelDirectory->CaricaConfigurazione(*name); });
}

void ConfigCommands::mnuSalvaConfigurazioneConNomeClick()
{
    const std::optional<QString> name = runCfgDialog(SaveDialogCfg);
    if (!name)
        return;
    if (QFileInfo::exists(*name)
        && !msg::confirm(&m_frm, QStringLiteral("Attenzione: Il file [") + QFileInfo(*name).fileName()
                                     + QStringLiteral("] è già esistente.") + QStringLiteral("\n\r\n\r")
                                     + QStringLiteral("Lo sostituisco?")))
        return;
    reportingErrors([&] { m_frm.PanelDirectory->SalvaConfigurazione(*name); });
}

bool ConfigCommands::SelectFile(QLineEdit *FN, QString &ID, const QString &DE, const QString &F, const QString &T,
                                bool SoloNome, int FilterIndex)
{
    FileDialogRequest OpenDialog;
    OpenDialog.fileName = QFileInfo(FN->text()).fileName();
    OpenDialog.directory = ID;
    OpenDialog.defaultSuffix = dialogSuffix(DE);
    OpenDialog.filters = dialogFilters(F);
    OpenDialog.selectedFilter = FilterIndex;
    OpenDialog.title = T;
    const std::optional<QString> chosen = m_dialogs->run(&m_frm, OpenDialog);
    if (!chosen)
        return false;
    FN->setText(SoloNome ? QFileInfo(*chosen).fileName() : *chosen);
    ID = folderPart(*chosen);
    return true;
}

void ConfigCommands::browseWorkbook(QLineEdit *field, const QLabel *label)
{
    // The dialog opens where the field's workbook is (a relative path is taken from
    // the program folder, as the load takes it); without such a folder, where it
    // was last.
    QString folder = folderPart(folders::resolveWorkbookPath(field->text(), m_frm.WorkDir()));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = m_workbookDir.isEmpty() ? util::Slash(m_frm.WorkDir()) : m_workbookDir;
    SelectFile(field, folder, QStringLiteral("txt"), WorkbookFilter, label->text(), false, WorkbookFilterIndex);
    m_workbookDir = folder;
}

void ConfigCommands::Button1Click()
{
    browseWorkbook(m_frm.PanelDirectory->FilenameEdit1, m_frm.PanelDirectory->LabelFile1);
}

void ConfigCommands::Button2Click()
{
    browseWorkbook(m_frm.PanelDirectory->FilenameEdit2, m_frm.PanelDirectory->LabelFile2);
}

void ConfigCommands::viewWorkbook(const QLineEdit *field)
{
    const QString path = folders::resolveWorkbookPath(field->text(), m_frm.WorkDir());
    if (!path.trimmed().isEmpty() && QFileInfo(path).isFile())
        shell::openPath(path);
}

void ConfigCommands::ButtonView1Click()
{
    viewWorkbook(m_frm.PanelDirectory->FilenameEdit1);
}

void ConfigCommands::ViewButton2Click()
{
    viewWorkbook(m_frm.PanelDirectory->FilenameEdit2);
}
