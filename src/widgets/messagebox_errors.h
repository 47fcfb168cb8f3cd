#pragma once
// Errors that escape a command and reach the general error box.
#include <QString>
#include <stdexcept>

// A file that could not be written or read, with the system's reason.
class FileError : public std::runtime_error
{
public:
    FileError(const QString &path, const QString &reason);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Shows an escaping error's text in a modal error box; the program goes on.
void reportEscapingError(const std::exception &e);
