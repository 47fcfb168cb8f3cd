#include "settings/ui/configcommands.h"

#include "catalogue/core/catalogue.h"
#include "catalogue/core/leggitabellaxls.h"
#include "search/core/rulesdraft.h"
#include "settings/core/folders.h"
#include "settings/ui/configpanel.h"
#include "util/core/strfun.h"
#include "widgets/messagebox_errors.h"
#include "widgets/messageboxes.h"
#include "widgets/shellopen.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString CfgFilter = QStringLiteral("Configurazioni|*.cfg");
// The Excel entry shows every kind of workbook the reader takes (LibreOffice's .ods
// too), as "*.xls" did where the system matched the short names of .xlsx files; it
// is the one selected at opening, so that a folder of catalogues never looks empty.
// The text entry shows the text catalogues, .csv as well as .txt.
const QString WorkbookFilter =
    QStringLiteral("File ASCII|*.txt;*.csv|File Excel|*.xls;*.xlsx;*.ods|File Excel|*.xlsx");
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

ConfigCommands::ConfigCommands(ConfigPanel &panel, const Settings &settings, const Catalogue &catalogue,
                               QAction *mnuConfig, QWidget *window, QObject *parent)
    : QObject(parent), m_panel(panel), m_settings(settings), m_catalogue(catalogue), m_mnuConfig(mnuConfig),
      m_window(window), m_qtDialogs(std::make_unique<QtFileDialogs>()), m_dialogs(m_qtDialogs.get())
{
    setObjectName(QStringLiteral("configCommands"));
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

QString ConfigCommands::defaultConfigFile() const
{
    return folders::defaultConfigFile(m_settings.RoamingDir);
}

void ConfigCommands::mnuConfigClick()
{
    m_panel.setVisible(m_panel.isHidden());
    m_mnuConfig->setChecked(!m_panel.isHidden());
}

void ConfigCommands::mnuCaricaDefaultClick()
{
    reportingErrors([this] { m_panel.CaricaConfigurazione(defaultConfigFile()); });
}

void ConfigCommands::mnuSalvaDefaultClick()
{
    reportingErrors([this] { m_panel.SalvaConfigurazione(defaultConfigFile()); });
}

std::optional<QString> ConfigCommands::runCfgDialog(FileDialogRequest &dialog)
{
    // Configurations live in the per-user folder until the user picks another one.
    if (dialog.directory.isEmpty())
        dialog.directory = folders::configDir(m_settings.RoamingDir);
    std::optional<QString> chosen = m_dialogs->run(m_window, dialog);
    if (chosen) {
        OpenDialogCfg.directory = folderPart(*chosen);
        SaveDialogCfg.directory = OpenDialogCfg.directory;
    }
    return chosen;
}

void ConfigCommands::mnuCreaRegoleClick()
{
    const QString typed = m_panel.FilenameEdit1->text();
    const QString catalogue = folders::resolveWorkbookPath(typed, m_catalogue.WorkDir);
    FileDialogRequest d;
    d.mode = FileDialogRequest::Mode::Save;
    d.title = QStringLiteral("Crea il file delle regole");
    d.filters = dialogFilters(QStringLiteral("File Excel|*.xlsx"));
    d.defaultSuffix = QStringLiteral("xlsx");
    const QString beside = search::rulesPathBeside(catalogue);
    d.directory = folderPart(beside);
    d.fileName = QFileInfo(beside).fileName();
    const std::optional<QString> chosen = m_dialogs->run(m_window, d);
    if (!chosen)
        return;
    if (!confirmReplace(m_window, *chosen))
        return;
    // The catalogue as the file holds it now, titles without the rules' markers.
    SilentReporter quiet;
    ColumnStore read;
    if (!LeggiTabellaXLS(catalogue, QString(), read, QStringLiteral("Regole"), false, quiet)) {
        Q_EMIT logLine(QStringLiteral("Impossibile leggere il catalogo [") + typed + QStringLiteral("]."));
        return;
    }
    QString error;
    if (search::writeRulesWorkbook(*chosen, search::draftRules(read, QFileInfo(catalogue).absolutePath()), &error))
        Q_EMIT logLine(QStringLiteral("File delle regole creato: ") + *chosen);
    else
        Q_EMIT logLine(QStringLiteral("Impossibile creare il file delle regole [") + *chosen + QStringLiteral("]: ")
                       + error);
}

void ConfigCommands::mnuCaricaConfigurazioneConNomeClick()
{
    const std::optional<QString> name = runCfgDialog(OpenDialogCfg);
    if (name)
        reportingErrors([&] { m_panel.CaricaConfigurazione(*name); });
}

void ConfigCommands::mnuSalvaConfigurazioneConNomeClick()
{
    const std::optional<QString> name = runCfgDialog(SaveDialogCfg);
    if (!name)
        return;
    if (!confirmReplace(m_window, *name))
        return;
    reportingErrors([&] { m_panel.SalvaConfigurazione(*name); });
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
    const std::optional<QString> chosen = m_dialogs->run(m_window, OpenDialog);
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
    QString folder = folderPart(folders::resolveWorkbookPath(field->text(), m_catalogue.WorkDir));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = m_workbookDir.isEmpty() ? util::Slash(m_catalogue.WorkDir) : m_workbookDir;
    SelectFile(field, folder, QStringLiteral("txt"), WorkbookFilter, label->text(), false, WorkbookFilterIndex);
    m_workbookDir = folder;
}

void ConfigCommands::btnSfogliaCatalogoClick()
{
    browseWorkbook(m_panel.FilenameEdit1, m_panel.LabelFile1);
}

void ConfigCommands::btnSfogliaRegoleClick()
{
    browseWorkbook(m_panel.FilenameEdit2, m_panel.LabelFile2);
}

void ConfigCommands::viewWorkbook(const QLineEdit *field)
{
    const QString path = folders::resolveWorkbookPath(field->text(), m_catalogue.WorkDir);
    if (!path.trimmed().isEmpty() && QFileInfo(path).isFile())
        shell::openPath(path);
}

void ConfigCommands::btnApriCatalogoClick()
{
    viewWorkbook(m_panel.FilenameEdit1);
}

void ConfigCommands::btnApriRegoleClick()
{
    viewWorkbook(m_panel.FilenameEdit2);
}
