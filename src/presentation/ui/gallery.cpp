#include "presentation/ui/gallery.h"

#include "catalogue/core/catalogue.h"
#include "catalogue/core/picturepath.h"
#include "presentation/ui/articlepicturepanel.h"
#include "presentation/ui/gallerypaper.h"
#include "util/core/strfun.h"
#include "widgets/controls.h"
#include "widgets/fingersizes.h"
#include "widgets/fonts.h"
#include "widgets/handlerguard.h"
#include "widgets/photoviewer.h"
#include "widgets/picturebox.h"
#include "widgets/printcommands.h"
#include "widgets/screensplitter.h"
#include "widgets/shownpicture.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

using util::Trim;

namespace {
QFrame *line(QWidget *parent, const char *name, QFrame::Shape shape)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}
} // namespace

Gallery::Gallery(const Catalogue &catalogue, MessageLog &log, ScreenSplitter &splitter,
                 const GalleryControls &controls, QWidget *window, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_log(log), m_splitter(splitter), m_c(controls)
{
    setObjectName(QStringLiteral("gallery"));
    setUpPanelImageArticolo(m_c.picturePanel);
    QWidget *panel = m_c.panel;
    for (int k = 1; k <= gallery::Cells; ++k)
        buildCell(k);
    Linea1 = line(panel, "Linea1", QFrame::VLine);
    Linea2 = line(panel, "Linea2", QFrame::VLine);
    LineaRighe = line(panel, "LineaRighe", QFrame::HLine);
    sbExit3 = controls::flatButton(panel, QStringLiteral("sbExit3"), QStringLiteral("Chiudi"),
                         QStringLiteral("Esci dalle foto dei prodotti"), 66, 26);
    sbExit3->move(0, 15);
    connect(sbExit3, &QToolButton::clicked, this, &Gallery::sbExit3Click);
    buildPrinting(window);

    connect(m_c.sbFoto, &QToolButton::clicked, this, &Gallery::sbFotoClick);
    connect(m_c.sbLeft, &QToolButton::clicked, this, &Gallery::sbLeftClick);
    connect(m_c.sbRight, &QToolButton::clicked, this, &Gallery::sbRightClick);
    connect(m_c.sbRitornaFoto, &QToolButton::clicked, this, &Gallery::sbRitornaFotoClick);
    panel->installEventFilter(this);
    PanelShowArticoliResize();
}

void Gallery::buildCell(int k)
{
    QWidget *panel = m_c.panel;
    Cell &c = cells[size_t(k)];
    c.ImageArt = new PictureBox(panel);
    c.ImageArt->setObjectName(QStringLiteral("ImageArt%1").arg(k));
    c.ImageArt->setReadLimit(CellReadLimit);
    c.LabelArt = new widgets::MarkedLabel(panel);
    c.LabelArt->setMarkedText(QStringLiteral("-"));
    c.LabelArt->setObjectName(QStringLiteral("LabelArt%1").arg(k));
    c.LabelArt->setFont(fonts::tahoma(16, true));
    c.LabelArt->setStyleSheet(QStringLiteral("color: black"));
    c.LabelCnt = new QLabel(QStringLiteral("-"), panel);
    c.LabelCnt->setObjectName(QStringLiteral("LabelCnt%1").arg(k));
    c.LabelCnt->setAlignment(Qt::AlignRight | Qt::AlignTop);
    c.LabelCnt->resize(52, 13);
    c.sbSel = controls::flatButton(panel, QStringLiteral("sbSel%1").arg(k), QStringLiteral("Aggiungi al confronto"),
                         QStringLiteral("Aggiungi il prodotto al modulo di confronto"), 145, 32);
    c.sbScheda = controls::flatButton(panel, QStringLiteral("sbScheda%1").arg(k), QStringLiteral("Scheda"),
                            QStringLiteral("Visualizza la scheda prodotto"), 70, 32);
    connect(c.ImageArt, &PictureBox::clicked, this, [this, k] { ImageArtClick(k); });
    connect(c.sbSel, &QToolButton::clicked, this, [this, k] { sbSelClick(k); });
    connect(c.sbScheda, &QToolButton::clicked, this, [this, k] { sbSchedaClick(k); });
}

void Gallery::buildPrinting(QWidget *window)
{
    QWidget *panel = m_c.panel;
    printing = new PrintCommands(
        [this] {
            std::vector<GalleryPaper::Cell> shown;
            for (int k = 1; k <= gallery::Cells; ++k) {
                const Cell &c = cells[size_t(k)];
                if (!c.ImageArt->isHidden())
                    shown.push_back({c.ImageArt->image(), c.LabelArt->markedText(), c.LabelCnt->text()});
            }
            return std::make_unique<GalleryPaper>(std::move(shown));
        },
        [] { return QStringLiteral("Foto.pdf"); }, m_log, window, this);
    const PrintButtons buttons = printing->makeButtons(panel, QStringLiteral("3"),
                                                       QStringLiteral("la pagina delle foto"), {80, 32}, {90, 32});
    sbStampa3 = buttons.stampa;
    sbPdf3 = buttons.pdf;
}

void Gallery::PutImage(int n, int m)
{
    const Catalogue &cat = m_catalogue;
    const FilteredGrid &SG = cat.SG;
    Cell &c = cells[size_t(m)];
    PictureSlot &slot = m_slots[size_t(m)];
    slot.image.clear();
    if (n > SG.rowCount() - 1 || n < 1) {
        c.ImageArt->hide();
        c.LabelArt->setMarkedText(QStringLiteral("-"));
        c.LabelArt->adjustSize();
        c.sbSel->setEnabled(false);
        c.LabelCnt->setText(QStringLiteral("-"));
        return;
    }
    auto cell = [&](int col) { return col >= 0 && col < SG.colCount() ? Trim(SG.cell(col, n)) : QString(); };
    const QString name = cell(cat.MediaIndex);
    const QString cod1 = cell(cat.TheCode1);
    const QString cod2 = cell(cat.TheCode2);
    const QString marca = cell(MarcaProduttore);

    c.ImageArt->show();
    const QString path = picturePath(cat.MediaDir, name);
    QApplication::processEvents();
    // A cell without a picture name (the path is the folder) shows the placeholder, like
    // a missing file; a file that cannot be read shows it too, and the page goes on.
    // Only the article's own picture opens the viewer.
    if (pictures::showPictureOrPlaceholder(*c.ImageArt, path, cat.MediaDir, m_log)) {
        slot.image = path;
        slot.codes = {cod1, cod2, marca};
    } else {
        slot.codes = {};
    }
    c.LabelArt->setMarkedText(cod1);
    c.LabelArt->adjustSize();
    c.sbSel->setEnabled(true);
    c.LabelCnt->setText(gallery::counterText(n, SG.rowCount()));
}

void Gallery::ShowImages(int r)
{
    // A paging click that arrives while the pictures load is let go: no page is ever
    // filled half from one row and half from another.
    const bool nested = m_filling;
    m_filling = true;
    m_stalePage = false;
    struct Done {
        bool &flag;
        bool keep;
        ~Done() { flag = keep; }
    } done{m_filling, nested};
    m_c.sbFoto->setEnabled(true);
    m_c.picturePanel->hide();
    for (int k = 1; k <= gallery::Cells; ++k)
        PutImage(r + k - 1, k);
    m_c.sbLeft->setEnabled(gallery::canGoBack(r));
    m_c.sbRight->setEnabled(gallery::canGoOn(r, m_catalogue.SG.rowCount()));
}

void Gallery::FotoOn()
{
    ShowImages(imgShowed);
    m_splitter.collapseGrid();
    m_c.panel->show();
    m_c.sbLeft->show();
    m_c.sbRight->show();
    m_c.sbRitornaFoto->hide();
}

void Gallery::FotoOff()
{
    m_splitter.restoreGridHeight();
    m_c.panel->hide();
    m_c.sbLeft->hide();
    m_c.sbRight->hide();
    m_c.sbRitornaFoto->hide();
}

void Gallery::showAgain()
{
    if (m_stalePage)
        guarded([&] { ShowImages(imgShowed); });
    m_c.sbLeft->show();
    m_c.sbRight->show();
    m_c.panel->show();
}

void Gallery::rowsReordered()
{
    imgShowed = 1;
    if (m_c.panel->isHidden()) {
        m_stalePage = true;
        return;
    }
    guarded([&] { ShowImages(imgShowed); });
}

void Gallery::catalogueLoaded()
{
    m_c.sbFoto->setEnabled(true);
}

void Gallery::sbFotoClick()
{
    imgShowed = 1;
    guarded([&] {
        FotoOn();
        Q_EMIT opening();
    });
}

void Gallery::sbLeftClick()
{
    if (m_filling)
        return;
    m_c.sbLeft->setEnabled(false);
    imgShowed = gallery::prevPage(imgShowed);
    guarded([&] { ShowImages(imgShowed); });
}

void Gallery::sbRightClick()
{
    if (m_filling)
        return;
    m_c.sbRight->setEnabled(false);
    imgShowed = gallery::nextPage(imgShowed, m_catalogue.SG.rowCount());
    guarded([&] { ShowImages(imgShowed); });
}

void Gallery::sbRitornaFotoClick()
{
    guarded([&] { FotoOn(); });
}

void Gallery::sbExit3Click()
{
    FotoOff();
}

void Gallery::ImageArtClick(int k)
{
    const PictureSlot &slot = m_slots[size_t(k)];
    if (slot.image.isEmpty())
        return;
    const FilteredGrid &SG = m_catalogue.SG;
    auto title = [&](int col) { return col >= 0 && col < SG.colCount() ? SG.title(col) : QString(); };
    guarded([&] {
        ShowPanelArticolo(cells[size_t(k)].ImageArt, slot.image, title(m_catalogue.TheCode1), slot.codes[0],
                          title(m_catalogue.TheCode2), slot.codes[1], slot.codes[2]);
    });
}

void Gallery::sbSelClick(int k)
{
    Q_EMIT addToComparison(imgShowed + k - 1);
}

void Gallery::sbSchedaClick(int k)
{
    Q_EMIT sheetRequested(imgShowed + k - 1);
    m_c.panel->hide();
    m_c.sbLeft->hide();
    m_c.sbRight->hide();
}

void Gallery::setTabletAspect(bool on)
{
    for (int k = 1; k <= gallery::Cells; ++k)
        for (QToolButton *b : {cells[size_t(k)].sbSel, cells[size_t(k)].sbScheda})
            b->resize(b->width(), on ? fingers::Size : 32);
    sbExit3->resize(sbExit3->width(), on ? fingers::Size : 26);
    for (QToolButton *b : {sbStampa3, sbPdf3})
        b->resize(b->width(), on ? fingers::Size : 32);
    PanelShowArticoliResize();
}

void Gallery::PanelShowArticoliResize()
{
    const QWidget *panel = m_c.panel;
    gallery::Sizes sizes;
    sizes.selWidth = cells[1].sbSel->width();
    sizes.counterWidth = cells[1].LabelCnt->width();
    sizes.exitWidth = sbExit3->width();
    sizes.schedaWidth = cells[1].sbScheda->width();
    sizes.printWidth = sbStampa3->width() + 4 + sbPdf3->width();
    const gallery::Layout L = gallery::layout(panel->width(), panel->height(), sizes);
    for (int k = 1; k <= gallery::Cells; ++k) {
        const gallery::CellPlace &p = L.cells[size_t(k - 1)];
        Cell &c = cells[size_t(k)];
        c.ImageArt->setGeometry(p.picture);
        c.sbSel->move(p.sel);
        c.sbScheda->move(p.scheda);
        c.LabelArt->move(p.label);
        c.LabelCnt->move(p.counter);
    }
    Linea1->setGeometry(L.line1);
    Linea2->setGeometry(L.line2);
    LineaRighe->setGeometry(L.lineRows);
    sbExit3->move(L.exitLeft, sbExit3->y());
    sbStampa3->move(L.print);
    sbPdf3->move(L.print.x() + sbStampa3->width() + 4, L.print.y());
    for (QToolButton *b : {sbStampa3, sbPdf3})
        b->setVisible(L.printFits);
}

bool Gallery::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_c.panel && event->type() == QEvent::Resize)
        PanelShowArticoliResize();
    return false;
}
