#include "widgets/photoviewer.h"

#include "util/core/strfun.h"
#include "widgets/caption.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/picturebox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <memory>

namespace {
QLabel *label(QWidget *parent, const char *name, int px, bool bold)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(fonts::tahoma(px, bold));
    return l;
}

constexpr int BarHeight = 41;
} // namespace

TfrmVisualizzatoreFoto::TfrmVisualizzatoreFoto() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmVisualizzatoreFoto"));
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
    Label5 = label(Image, "Label5", 16, true);
    Label5->setStyleSheet(QStringLiteral("color: red; background: transparent"));
    Label5->move(16, 16);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = label(Panel1, "Label1", 11, false);
    Label2 = label(Panel1, "Label2", 16, true);
    Label3 = label(Panel1, "Label3", 11, false);
    Label4 = label(Panel1, "Label4", 16, true);
    sbExit = controls::flatButton(Panel1, QStringLiteral("sbExit"), QStringLiteral("Chiudi"),
                                  QStringLiteral("Esci dalle foto dei prodotti"), 78, 26);
    connect(sbExit, &QToolButton::clicked, this, &TfrmVisualizzatoreFoto::sbExitClick);
}

void TfrmVisualizzatoreFoto::setTexts(const QString &titCod1, const QString &cod1, const QString &titCod2,
                                      const QString &cod2, const QString &marca)
{
    Label1->setText(util::AltoBasso(titCod1));
    Label2->setText(cod1);
    Label3->setText(util::AltoBasso(titCod2));
    Label4->setText(cod2);
    Label5->setText(marca);
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label5})
        l->adjustSize();
    // The two titles are right-justified against x = 92 and x = 314.
    Label1->move(92 - Label1->width(), 16);
    Label2->move(104, 11);
    Label3->move(314 - Label3->width(), 16);
    Label4->move(326, 11);
}

void TfrmVisualizzatoreFoto::sbExitClick()
{
    close();
}

void TfrmVisualizzatoreFoto::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Image->setGeometry(0, 0, width(), height() - BarHeight);
    Panel1->setGeometry(0, height() - BarHeight, width(), BarHeight);
    // Anchored to the top and right edges of the bar: 8 px from the right as designed.
    sbExit->move(Panel1->width() - 8 - sbExit->width(), 8);
}

TfrmVisualizzatoreFoto *ShowPanelArticolo(QObject *, const QString &NomeImmagine, const QString &TitCod1,
                                          const QString &Cod1, const QString &TitCod2, const QString &Cod2,
                                          const QString &Marca)
{
    std::unique_ptr<TfrmVisualizzatoreFoto> w(new TfrmVisualizzatoreFoto);
    w->setWindowTitle(ProgramCaption);
    QApplication::processEvents();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The picture is read at the size the window shows it; a larger window reads it again.
    const qreal dpr = screen ? screen->devicePixelRatio() : 1.0;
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
