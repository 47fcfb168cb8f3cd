#pragma once
// "Sblocca i parametri di ricerca": with one article left, every parameter that
// shows a value is listed, ticked; ticked ones become choices, unticked ones are
// freed, and the catalogue is searched again.
#include <QObject>

class TfrmMain;

class Release : public QObject
{
    Q_OBJECT
public:
    explicit Release(TfrmMain &frm);

    void btnSbloccaClick();

private:
    void freeParameter(int c);

    TfrmMain &m_frm;
};
