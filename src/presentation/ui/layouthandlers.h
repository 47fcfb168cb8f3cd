#pragma once
// Small handlers of the main window that keep a few controls in place when panels
// change size: the gallery's paging buttons and the wait text of the grid panel.
#include <QObject>

class TfrmMain;

class LayoutHandlers : public QObject
{
    Q_OBJECT
public:
    explicit LayoutHandlers(TfrmMain &frm);

    void MainPanelResize();
    void PanelSGResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfrmMain &m_frm;
};
