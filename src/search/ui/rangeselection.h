#pragma once
// The range link of a "+" column: the range dialog proposes the smallest and
// largest numbers the column offers, and the confirmed bounds become the choice
// "lower<>upper".
#include <QObject>

class TfrmMain;

class RangeSelection : public QObject
{
    Q_OBJECT
public:
    explicit RangeSelection(TfrmMain &frm);

    void SelectRange(int IndexSel);

private:
    TfrmMain &m_frm;
};
