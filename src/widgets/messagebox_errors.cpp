/*
 * Builds FileError's Italian "cannot write" message, kept both as the runtime_error text and as a
 * QString, and shows any escaping exception's what() in an error box over the active window.
 */
#include "widgets/messagebox_errors.h"

#include "widgets/messageboxes.h"

#include <QApplication>

namespace {
QString describe(const QString &path, const QString &reason)
{
    return QStringLiteral("Impossibile scrivere il file [%1]: %2").arg(path, reason);
}
} // namespace

FileError::FileError(const QString &path, const QString &reason)
    : std::runtime_error(describe(path, reason).toStdString()), m_text(describe(path, reason))
{
}

void reportEscapingError(const std::exception &e)
{
    msg::error(QApplication::activeWindow(), QString::fromUtf8(e.what()));
}
