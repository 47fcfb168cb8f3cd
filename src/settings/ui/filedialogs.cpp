/*
 * Turns Windows-style filter and extension strings into Qt's forms, and runs a Qt (non-native)
 * file dialog preset from a FileDialogRequest. QtFileDialogs::run applies the request and returns
 * the first selected path with native separators, or nothing on cancel.
 */
#include "settings/ui/filedialogs.h"


#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QStringList dialogFilters(const QString &windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Description and pattern are read as pairs, two at a time, and a last description with no
    // pattern is dropped: "A|*.a|B" gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        // "*.xls;*.xlsx" becomes "*.xls *.xlsx", the space-separated list Qt reads.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts.at(i).trimmed() + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
    }
    return filters;
}

QString dialogSuffix(const QString &defaultExtension)
{
    QString s = defaultExtension.trimmed();
    // Every leading star and dot goes, so "*..cfg" also gives "cfg".
    while (s.startsWith(QLatin1Char('*')) || s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    return s;
}

std::optional<QString> QtFileDialogs::run(QWidget *parent, const FileDialogRequest &request)
{
    QFileDialog dialog(parent, request.title, request.directory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Overwriting is never asked here; the caller decides.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(request.mode == FileDialogRequest::Mode::Save ? QFileDialog::AcceptSave
                                                                       : QFileDialog::AcceptOpen);
    dialog.setNameFilters(request.filters);
    // A selectedFilter outside the list falls back to the first filter through value()'s default.
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.value(request.selectedFilter, request.filters.first()));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
