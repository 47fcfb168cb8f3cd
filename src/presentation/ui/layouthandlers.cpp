#include "presentation/ui/layouthandlers.h"

#include "app/ui/tfrmmain.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

LayoutHandlers::LayoutHandlers(TfrmMain &frm) : QObject(&frm), m_frm(frm)
{
    // The strip and the tool bar share the window's width; either may be laid out first.
    frm.MainPanel->installEventFilter(this);
    frm.ButtonsPanel->installEventFilter(this);
    frm.PanelSG->installEventFilter(this);
    MainPanelResize();
    PanelSGResize();
}

bool LayoutHandlers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_frm.PanelSG)
            PanelSGResize();
        else
            MainPanelResize();
    }
    return false;
}

void LayoutHandlers::MainPanelResize()
{
    QToolButton *left = m_frm.sbLeft;
    QToolButton *right = m_frm.sbRight;
    left->move(m_frm.MainPanel->width() - 2 * left->width() - 20, 0);
    right->move(left->x() + left->width() + 5, 0);
    // The three buttons are aligned to the right edge of the tool bar, next to the
    // logo: the lefts above only keep "Prec." before "Succ.".
    const int edge = m_frm.ButtonsPanel->width() - m_frm.ImageLogo->width();
    const int shift = edge - (right->x() + right->width());
    left->move(left->x() + shift, 0);
    right->move(right->x() + shift, 0);
    m_frm.sbRitornaFoto->move(right->x(), 0);
}

void LayoutHandlers::PanelSGResize()
{
    QLabel *wait = m_frm.LabelWait;
    const QWidget *panel = m_frm.PanelSG;
    wait->move(panel->width() / 2 - wait->width() / 2, panel->height() / 2 - wait->height() / 2);
}
