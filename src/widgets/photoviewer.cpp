/*
 * Builds and opens the photo viewer window. ShowPanelArticolo makes the window and reads the
 * picture into its PictureBox at the size the window shows. Then setTexts fills the labels and
 * sets the bar's height. placeBar, also run on every resize, uses that height to split the window
 * between the picture above and the code bar below.
 */
#include "widgets/photoviewer.h"

#include "util/core/cellmarkup.h"
#include "widgets/caption.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/picturebox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {
// A formatted label that keeps its text's line breaks, in the Tahoma font that fonts::tahoma gives
// for `px`.
widgets::MarkedLabel *label(QWidget *parent, const char *name, int px, bool bold)
{
    auto *l = new widgets::MarkedLabel(parent, markup::Lines::Kept);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(fonts::tahoma(px, bold));
    return l;
}

constexpr int BarHeight = 41;
} // namespace

TfrmVisualizzatoreFoto::TfrmVisualizzatoreFoto() : QWidget(nullptr, Qt::Window), m_barHeight(BarHeight)
{
    setObjectName(QStringLiteral("frmVisualizzatoreFoto"));
    // Closing deletes the window, so nothing else owns it once shown.
    setAttribute(Qt::WA_DeleteOnClose);
    // A viewer never keeps the program running: closing the main window ends it, and
    // the viewers close with it.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, &QWidget::close);
    setFont(fonts::tahoma(11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(590, 120);
    resize(806, 514);

    Image = new PictureBox(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setCursor(Qt::ArrowCursor);
    // A child of the picture, so the brand floats over its top-left corner rather than taking room
    // of its own.
    LabelMarca = label(Image, "LabelMarca", 16, true);
    LabelMarca->setStyleSheet(QStringLiteral("color: red; background: transparent"));
    LabelMarca->move(16, 16);

    PanelCodici = new QWidget(this);
    PanelCodici->setObjectName(QStringLiteral("PanelCodici"));
    LabelTitoloCodice1 = label(PanelCodici, "LabelTitoloCodice1", 11, false);
    LabelCodice1 = label(PanelCodici, "LabelCodice1", 16, true);
    LabelTitoloCodice2 = label(PanelCodici, "LabelTitoloCodice2", 11, false);
    LabelCodice2 = label(PanelCodici, "LabelCodice2", 16, true);
    sbExit = controls::flatButton(PanelCodici, QStringLiteral("sbExit"), QStringLiteral("Chiudi"),
                                  QStringLiteral("Esci dalle foto dei prodotti"), 78, 26);
    connect(sbExit, &QToolButton::clicked, this, &TfrmVisualizzatoreFoto::sbExitClick);
}

void TfrmVisualizzatoreFoto::setTexts(const QString &titCod1, const QString &cod1, const QString &titCod2,
                                      const QString &cod2, const QString &marca)
{
    LabelTitoloCodice1->setMarkedText(markup::title(titCod1));
    LabelCodice1->setMarkedText(cod1);
    LabelTitoloCodice2->setMarkedText(markup::title(titCod2));
    LabelCodice2->setMarkedText(cod2);
    LabelMarca->setMarkedText(marca);
    // Each label shrinks or grows to its text, so the moves below can use its width and height.
    for (QLabel *l : {LabelTitoloCodice1, LabelCodice1, LabelTitoloCodice2, LabelCodice2, LabelMarca})
        l->adjustSize();
    // The two titles are right-justified against x = 92 and x = 314.
    LabelTitoloCodice1->move(92 - LabelTitoloCodice1->width(), 16);
    // Each code starts 12 px right of its title's right edge.
    LabelCodice1->move(104, 11);
    LabelTitoloCodice2->move(314 - LabelTitoloCodice2->width(), 16);
    LabelCodice2->move(326, 11);
    // Codes of several lines: the bar grows upwards to show them whole.
    m_barHeight = std::max({BarHeight, LabelCodice1->height() + 14, LabelCodice2->height() + 14});
    // A code label 54 px high makes a bar of 68, so the picture loses 27 px more than with the
    // designed 41.
    placeBar();
}

void TfrmVisualizzatoreFoto::sbExitClick()
{
    close();
}

void TfrmVisualizzatoreFoto::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBar();
}

void TfrmVisualizzatoreFoto::placeBar()
{
    Image->setGeometry(0, 0, width(), height() - m_barHeight);
    PanelCodici->setGeometry(0, height() - m_barHeight, width(), m_barHeight);
    // Anchored to the top and right edges of the bar: 8 px from the right as designed.
    sbExit->move(PanelCodici->width() - 8 - sbExit->width(), 8);
}

TfrmVisualizzatoreFoto *ShowPanelArticolo(QObject *, const QString &NomeImmagine, const QString &TitCod1,
                                          const QString &Cod1, const QString &TitCod2, const QString &Cod2,
                                          const QString &Marca)
{
    // Owned here until shown, after which WA_DeleteOnClose frees it.
    std::unique_ptr<TfrmVisualizzatoreFoto> w(new TfrmVisualizzatoreFoto);
    w->setWindowTitle(ProgramCaption);
    QApplication::processEvents();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The picture is read at the size the window shows it; a larger window reads it again.
    const qreal dpr = screen ? screen->devicePixelRatio() : 1.0;
    // The designed bar height is used, since setTexts has not yet sized the bar. A window 806 by
    // 514 on a screen of ratio 2 reads the picture to fit 1612 by 946 device pixels.
    QSize area(w->width(), w->height() - BarHeight);
    if (screen)
        area = area.boundedTo(screen->availableGeometry().size());
    w->Image->loadToFit(NomeImmagine, (QSizeF(area) * dpr).toSize()); // throws: the window is freed, never shown
    w->setTexts(TitCod1, Cod1, TitCod2, Cod2, Marca);
    if (screen)
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->show();
    return w.release();
}
