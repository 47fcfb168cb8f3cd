#pragma once
// "Lettura": reads the catalogue and the rules workbooks from the paths in the
// configuration panel, prepares the grids, builds the search parameters and runs
// the first refresh. Every press starts again from the files on disk.
#include <QObject>

class TfrmMain;

class LoadSequence : public QObject
{
    Q_OBJECT
public:
    explicit LoadSequence(TfrmMain &frm);

    void sbLoadClick();
    void Timer2Timer();
    bool running() const { return m_running; }

Q_SIGNALS:
    // The load has run to its end, first refresh included.
    void loaded();

private:
    TfrmMain &m_frm;
    bool m_running = false;
};
