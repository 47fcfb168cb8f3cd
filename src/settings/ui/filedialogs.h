#pragma once
// Every file dialog of the configuration commands goes through FileDialogs, so
// that tests can answer a dialog with a name (or a cancel) and see how it was preset.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// How a file dialog opens: the preset that Windows-style dialog properties
// (title, filter, default extension, file name, starting folder) describe.
struct FileDialogRequest
{
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QStringList filters;   // in order
    int selectedFilter = 0; // the entry of filters selected at opening
    QString defaultSuffix; // without the dot
    QString directory;     // starting folder
    QString fileName;      // preset name
};

// "File ASCII|*.txt|File Excel|*.xls" -> {"File ASCII (*.txt)", "File Excel (*.xls)"}.
QStringList dialogFilters(const QString &windowsFilter);
// "*.cfg", ".cfg" or "cfg" -> "cfg".
QString dialogSuffix(const QString &defaultExtension);

// Asks whether the file at `path`, when there is one, is to be replaced: true when
// there is none or the user says yes.
bool confirmReplace(QWidget *parent, const QString &path);

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The chosen file's full path, or nothing when the user cancels. No dialog
    // requires an existing file, and none asks about overwriting by itself.
    virtual std::optional<QString> run(QWidget *parent, const FileDialogRequest &request) = 0;
};

// Qt's own (non-native) dialogs.
class QtFileDialogs : public FileDialogs
{
public:
    std::optional<QString> run(QWidget *parent, const FileDialogRequest &request) override;
};
