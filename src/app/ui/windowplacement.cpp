#include "app/ui/windowplacement.h"

#include "app/core/windowfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

struct Wanted
{
    QSize designed;
    QSize minimum;
    QRect remembered;
};

// Returns the client size given, or an empty size when there is no screen.
QSize fit(QWidget *window, const Wanted &wanted)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QSize();
    // Until the window system has the window its frame is not known and counts as none.
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    placement::WindowFit f;
    if (wanted.remembered.isValid()) {
        QList<QRect> available;
        for (const QScreen *s : QGuiApplication::screens())
            available << s->availableGeometry();
        f = placement::rememberedFit(available, frame, wanted.remembered, wanted.minimum);
    } else {
        f = placement::fitWindow(screen->availableGeometry(), frame, wanted.designed, wanted.minimum);
    }
    window->setMinimumSize(f.minimum);
    if (wanted.remembered.isValid() && !window->windowHandle()) {
        // The client where the user left it, whatever frame the window system adds: a
        // maximised window keeps this as its normal place and is not placed again.
        window->setGeometry(f.client);
        return f.client.size();
    }
    window->resize(f.client.size());
    window->move(f.frame.topLeft()); // a window's position is its frame's
    return f.client.size();
}

// Places the window, then waits for its first show and its platform window's first
// exposure: by then the window system has framed it (a window manager reparents
// before it maps).
class FirstExposure : public QObject
{
public:
    FirstExposure(QWidget *window, const Wanted &wanted)
        : QObject(window), m_window(window), m_wanted(wanted), m_given(fit(window, wanted))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle()) {
            m_window->removeEventFilter(this);
            m_window->windowHandle()->installEventFilter(this);
        } else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose
                   && m_window->windowHandle()->isExposed()) {
            m_window->windowHandle()->removeEventFilter(this);
            // Placed again with the frame it really has, unless someone else sized it since
            // and it fits as it is.
            // A maximised or full-screen window is the window system's to place.
            const QScreen *screen = m_window->screen();
            const bool placedBySystem = m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
            if (screen && !placedBySystem
                && (m_window->size() == m_given || !screen->availableGeometry().contains(m_window->frameGeometry())))
                fit(m_window, m_wanted);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    Wanted m_wanted;
    QSize m_given;
};

} // namespace

void placeOnScreen(QWidget *window, QSize designed, QSize designedMinimum, const QRect &remembered)
{
    new FirstExposure(window, {designed, designedMinimum, remembered});
}
