/*
 * Creates the article picture panel's two children and keeps them placed. A Fill object, parented
 * to the panel and installed as its event filter, sets the picture to the whole panel and moves
 * the close button to the top-right on every resize. The close button only hides the panel.
 */
#include "presentation/ui/articlepicturepanel.h"

#include "widgets/controls.h"
#include "widgets/picturebox.h"

#include <QEvent>
#include <QToolButton>

namespace {
// ImageArticolo fills the panel; "Chiudi" keeps to its top-right corner.
class Fill : public QObject
{
public:
    // Places both at creation as well, before any Resize has reached the filter.
    Fill(QWidget *panel, ArticlePicturePanel p) : QObject(panel), m_panel(panel), m_p(p) { place(); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    void place()
    {
        m_p.ImageArticolo->setGeometry(m_panel->rect());
        m_p.sbExit4->move(m_panel->width() - m_p.sbExit4->width() - 10, 5);
        // Raised each time so the picture, which covers the whole panel, stays below the button.
        m_p.sbExit4->raise();
    }
    QWidget *m_panel;
    ArticlePicturePanel m_p;
};
} // namespace

ArticlePicturePanel setUpPanelImageArticolo(QWidget *panel)
{
    ArticlePicturePanel p;
    p.ImageArticolo = new PictureBox(panel);
    p.ImageArticolo->setObjectName(QStringLiteral("ImageArticolo"));
    p.sbExit4 = controls::flatButton(panel, QStringLiteral("sbExit4"), QStringLiteral("Chiudi"), QString(), 66, 26);
    QObject::connect(p.sbExit4, &QToolButton::clicked, panel, &QWidget::hide);
    panel->installEventFilter(new Fill(panel, p));
    panel->hide();
    return p;
}
