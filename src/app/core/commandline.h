#pragma once
// What `quindora` is asked on its command line: the window (on a catalogue the desktop
// hands it, for "Apri con"), its usage, its version, or a check of the catalogue.
#include <QString>
#include <QStringList>

namespace commandline {

enum class Action { Run, Help, Version, Verify, Error };

struct Request
{
    Action action = Action::Run;
    QString file;  // the catalogue named on the line, as typed; empty for the configured one
    QString error; // why the line was refused (Action::Error)
};

// `args` without the program's own name. Usage and version win over anything else on
// the line, so that they answer even beside options only the toolkit knows.
Request parse(const QStringList &args);

// Both end with a line break; the usage's first line is the synopsis, its second the
// one-line description (the manual page is made from them).
QString helpText();
QString versionText();

} // namespace commandline
