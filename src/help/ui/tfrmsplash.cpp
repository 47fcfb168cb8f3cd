/*
 * Builds the about window by hand at fixed pixel positions: a picture band on top and an
 * information panel below with the program name, platform tag, version, build and date labels, the
 * maker and a clickable web label. setVisible runs FormShow only when the window goes from hidden
 * to visible. FormShow reads ShowSplash to pick the window flags, hide or show the web label and
 * start the single-shot close timer, so ShowSplash must be set before show or exec. While
 * ShowSplash holds, reject refuses, and only TimerCloseSplashTimer ends the dialog, with Accepted.
 * Clicks on the web label reach LabelWebClick through the dialog's own event filter.
 */
#include "help/ui/tfrmsplash.h"

#include "help/core/helpaddresses.h"
#include "help/ui/splashpicture.h"
#include "widgets/shellopen.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// Segoe UI when installed, else the default sans-serif at the same pixel size.
QFont formFont(int pixels, bool bold = false)
{
    // Falls back to the platform's general font when the family is absent; the pixel size and
    // weight are set after the choice, so both paths end at the same size.
    QFont f = QFontDatabase::hasFamily(QStringLiteral("Segoe UI"))
        ? QFont(QStringLiteral("Segoe UI"))
        : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Places a label at an absolute position inside parent, with no layout; adjustSize fits it to the
// text given here, so a label whose text changes later needs another adjustSize to show it whole.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, const QFont &font,
              const char *color = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    // Without a colour the label keeps the palette's text colour.
    if (color)
        l->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(color)));
    l->move(x, y);
    l->adjustSize();
    return l;
}
} // namespace

TfrmSplash::TfrmSplash(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFont(formFont(11));
    // The height is the picture band's 330 plus 221 pixels, which the zero-margin, zero-spacing
    // layout hands to PanelInformazioni through its stretch.
    setFixedSize(694, 551);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    ImageSplash = new QLabel(this);
    ImageSplash->setObjectName(QStringLiteral("ImageSplash"));
    ImageSplash->setFixedSize(694, 330);
    ImageSplash->setAlignment(Qt::AlignCenter);
    ImageSplash->setPixmap(splashPicture(QSize(694, 330)));
    v->addWidget(ImageSplash);
    PanelInformazioni = new QWidget(this);
    PanelInformazioni->setObjectName(QStringLiteral("PanelInformazioni"));
    v->addWidget(PanelInformazioni, 1);

    cPrg1 = label(PanelInformazioni, "cPrg1", QStringLiteral("Quindora"), 36, 14, formFont(27, true), "navy");
    lblPlatform = label(PanelInformazioni, "lblPlatform", QStringLiteral("64 bit"), 0, 0, formFont(11, true), "navy");
    cPrg2 = label(PanelInformazioni, "cPrg2", QStringLiteral("Keltrosa"), 38, 54, formFont(13), "#404040");
    // Must follow the creation of both labels: it reads cPrg1's position and size to move
    // lblPlatform away from the 0,0 it was created at.
    placePlatform();

    const QFont plain = formFont(11);
    const QFont bold = formFont(11, true);
    LabelVersion = label(PanelInformazioni, "LabelVersion", QStringLiteral("Version:"), 38, 96, plain);
    Version = label(PanelInformazioni, "Version", QString(), 130, 96, bold);
    LabelBuilds = label(PanelInformazioni, "LabelBuilds", QStringLiteral("Build:"), 38, 116, plain);
    Build = label(PanelInformazioni, "Build", QString(), 130, 116, bold);
    LabelDate = label(PanelInformazioni, "LabelDate", QStringLiteral("Program date:"), 38, 136, plain);
    Date = label(PanelInformazioni, "Date", QString(), 130, 136, bold);

    LabelProduttore = label(PanelInformazioni, "LabelProduttore", MakerName, 400, 116, formFont(12, true), "navy");
    LabelWeb = label(PanelInformazioni, "LabelWeb", QString(), 400, 138, plain, "#1a4fa0");
    QFont web = LabelWeb->font();
    web.setUnderline(true);
    LabelWeb->setFont(web);
    LabelWeb->setCursor(Qt::PointingHandCursor);
    // The dialog filters the label's events instead of subclassing QLabel; eventFilter turns a
    // left-button release into LabelWebClick.
    LabelWeb->installEventFilter(this);
    setWebAddress(HelpAddresses().SitoProduttore);

    TimerCloseSplash.setInterval(3000);
    TimerCloseSplash.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the splash stays its full three seconds.
    TimerCloseSplash.setTimerType(Qt::PreciseTimer);
    connect(&TimerCloseSplash, &QTimer::timeout, this, &TfrmSplash::TimerCloseSplashTimer);
}

void TfrmSplash::setWebAddress(const QString &address)
{
    m_web = address;
    LabelWeb->setText(address);
    // The label was sized for empty text at creation, so it must be fitted again to the new
    // address.
    LabelWeb->adjustSize();
}

void TfrmSplash::placePlatform()
{
    cPrg1->adjustSize();
    lblPlatform->adjustSize();
    // On the name's baseline, so that the two read as one line.
    const int baseline = cPrg1->y() + QFontMetrics(cPrg1->font()).ascent();
    // E.g. cPrg1 at x 36, y 14, 200 wide with ascent 25 gives baseline 39; with lblPlatform's
    // ascent 10 it moves to 241, 29.
    lblPlatform->move(cPrg1->x() + cPrg1->width() + 5, baseline - QFontMetrics(lblPlatform->font()).ascent());
}

void TfrmSplash::setVisible(bool visible)
{
    // Only on the hidden-to-visible change, so calls on an already visible dialog neither reset
    // the flags nor restart the timer; FormShow runs before QDialog::setVisible, so the flags are
    // in place when the window is created.
    if (visible && !isVisible())
        FormShow();
    QDialog::setVisible(visible);
}

void TfrmSplash::FormShow()
{
    // The border icons must be settled before the window appears.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Only the about box gets the system menu and close button; the splash keeps just its title
    // bar.
    if (!ShowSplash)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    LabelWeb->setVisible(!ShowSplash);
    if (ShowSplash)
        TimerCloseSplash.start();
}

void TfrmSplash::reject()
{
    // The splash cannot be closed by the user; only its timer closes it.
    if (ShowSplash)
        return;
    QDialog::reject();
}

void TfrmSplash::TimerCloseSplashTimer()
{
    TimerCloseSplash.stop();
    // done hides the dialog and ends exec with Accepted without going through reject, which would
    // refuse while ShowSplash holds.
    done(QDialog::Accepted);
}

void TfrmSplash::LabelWebClick()
{
    shell::openAddress(m_web);
}

bool TfrmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the label opens the address; the event is still passed on, so
    // the label goes on handling it as usual.
    if (watched == LabelWeb && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        LabelWebClick();
    return QDialog::eventFilter(watched, event);
}
