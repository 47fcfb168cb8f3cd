#pragma once
// What the command line asks of the main window at start.
#include <QString>

class TfrmMain;

namespace startcommands {

// `quindora FILE` (the desktop's "Apri con"): the configuration panel's catalogue field
// takes FILE for this session and "Lettura" runs as soon as the window is shown.
void openAtStart(TfrmMain &w, const QString &file);

// While it lives, message boxes are not shown, as nobody would be there to close them:
// their text goes to standard output, and a confirmation is declined.
class BoxesToOutput
{
public:
    BoxesToOutput();
    ~BoxesToOutput();
    BoxesToOutput(const BoxesToOutput &) = delete;
    BoxesToOutput &operator=(const BoxesToOutput &) = delete;
    bool raised() const { return m_raised; }

private:
    bool m_raised = false;
};

// `quindora --verifica [FILE]`: "Lettura" in the window, never shown, on FILE or on the
// configured catalogue, writing nothing (no rules drafted beside it, no entry in the
// catalogues read last); the message log's lines and the count of articles go to standard
// output. 0 when at least one article was read and no box was raised since `boxes`
// began (the window's creation included), else 1.
int verify(TfrmMain &w, const QString &file, const BoxesToOutput &boxes);

} // namespace startcommands
