#pragma once
// "Lettura": reads the catalogue and the rules workbooks from the paths the settings
// hold, prepares the grids, and hands the new catalogue to the rest of the window,
// which builds the search parameters and runs the first refresh. Every press starts
// again from the files on disk.
#include <QObject>

class CatalogueGrid;
struct Catalogue;
class MessageLog;
class QToolButton;
class ScreenArea;
struct Settings;

class LoadSequence : public QObject
{
    Q_OBJECT
public:
    // `sbLoad`: "Lettura", disabled while a load runs; `area`: where the wait caption shows.
    LoadSequence(Catalogue &catalogue, const Settings &settings, MessageLog &log, CatalogueGrid &grid,
                 QToolButton *sbLoad, ScreenArea *area, QObject *parent);

    void sbLoadClick();
    bool running() const { return m_running; }
    // A check of the catalogue writes nothing: rules drafted for a catalogue without
    // them are read from a scratch folder instead of being created beside it.
    void setDraftsBeside(bool beside) { m_draftsBeside = beside; }

Q_SIGNALS:
    // The previous catalogue is about to go: whoever reads it lets it go now.
    void catalogueReleasing();
    // The workbooks have been read; `typed` is the catalogue's path as the user gave it.
    void workbookRead(const QString &typed);
    // SGDB and SG hold the new catalogue.
    void catalogueReplaced();
    // The wait caption is gone: the window builds on the new catalogue (parameters,
    // views, first refresh).
    void catalogueReady();
    // The load has run to its end, first refresh included.
    void loaded();
    // A load starts (true) or has ended, however it ended (false).
    void runningChanged(bool running);
    // The load has run to its end and the catalogue itself was read: `file` is its full path.
    void catalogueOpened(const QString &file);

private:
    Catalogue &m_catalogue;
    const Settings &m_settings;
    MessageLog &m_log;
    CatalogueGrid &m_grid;
    QToolButton *m_sbLoad;
    ScreenArea *m_area;
    bool m_running = false;
    bool m_draftsBeside = true;
};
