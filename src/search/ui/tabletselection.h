#pragma once
// The tablet button of a parameter: with the list glyph it opens the large list
// dialog and makes the confirmed text the choice; with the clear glyph it drops
// the choice.
#include <QObject>

class TfrmMain;

class TabletSelection : public QObject
{
    Q_OBJECT
public:
    explicit TabletSelection(TfrmMain &frm);

    void TabletLoadItems(int c);
    void ClearSelectButton(int c);

private:
    TfrmMain &m_frm;
};
