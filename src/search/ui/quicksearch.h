#pragma once
// The two free-text searches of the tool bar, on the code column and on the
// manufacturer column. The refresh reads the fields every time it runs; these
// commands only start one at once.
#include <QObject>

class TfrmMain;

class QuickSearch : public QObject
{
    Q_OBJECT
public:
    explicit QuickSearch(TfrmMain &frm);

    void sbCercaCodiceClick();
    void sbCercaProduttoreClick();
    // Enter in the code field, Enter in the manufacturer field.
    void EditCodiceKeyDown();
    void EditProduttoreKeyDown();

private:
    TfrmMain &m_frm;
};
