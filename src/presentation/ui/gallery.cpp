#include "presentation/ui/gallery.h"

#include "app/ui/tfrmmain.h"
#include "comparison/ui/comparison.h"
#include "presentation/ui/handlerguard.h"
#include "presentation/ui/photoviewer.h"
#include "presentation/ui/picturebox.h"
#include "presentation/ui/productsheet.h"
#include "presentation/ui/shownpicture.h"
#include "presentation/ui/controls.h"
#include "util/core/strfun.h"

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

Gallery::Gallery(TfrmMain &frm) : QObject(&frm), m_frm(frm)
{
    QWidget *panel = frm.PanelShowArticoli;
    for (int k = 1; k <= gallery::Cells; ++k)
        buildCell(k);
    Bv1v = line(panel, "Bv1v", QFrame::VLine);
    Bv2v = line(panel, "Bv2v", QFrame::VLine);
    Bv1h = line(panel, "Bv1h", QFrame::HLine);
    sbExit3 = controls::flatButton(panel, QStringLiteral("sbExit3"), QStringLiteral("Chiudi"),
                         QStringLiteral("Esci dalle foto dei prodotti"), 66, 26);
    sbExit3->move(0, 15);
    connect(sbExit3, &QToolButton::clicked, this, &Gallery::sbExit3Click);

    connect(frm.sbFoto, &QToolButton::clicked, this, &Gallery::sbFotoClick);
    connect(frm.sbLeft, &QToolButton::clicked, this, &Gallery::sbLeftClick);
    connect(frm.sbRight, &QToolButton::clicked, this, &Gallery::sbRightClick);
    connect(frm.sbRitornaFoto, &QToolButton::clicked, this, &Gallery::sbRitornaFotoClick);
    panel->installEventFilter(this);
    PanelShowArticoliResize();
}

void Gallery::buildCell(int k)
{
    QWidget *panel = m_frm.PanelShowArticoli;
    Cell &c = cells[size_t(k)];
    c.ImageArt = new PictureBox(panel);
    c.ImageArt->setObjectName(QStringLiteral("ImageArt%1").arg(k));
    c.ImageArt->setReadLimit(CellReadLimit);
    c.LabelArt = new QLabel(QStringLiteral("-"), panel);
    c.LabelArt->setObjectName(QStringLiteral("LabelArt%1").arg(k));
    c.LabelArt->setFont(controls::tahoma(16, true));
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

void Gallery::PutImage(int n, int m)
{
    const Catalogue &cat = m_frm.catalogue;
    const FilteredGrid &SG = cat.SG;
    Cell &c = cells[size_t(m)];
    m_frm.Images[size_t(m)].clear();
    if (n > SG.rowCount() - 1 || n < 1) {
        c.ImageArt->hide();
        c.LabelArt->setText(QStringLiteral("-"));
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
    const QString path = util::Slash(cat.MediaDir) + name;
    QApplication::processEvents();
    // A cell without a picture name (the path is the folder) shows the placeholder, like
    // a missing file; a file that cannot be read shows it too, and the page goes on.
    // Only the article's own picture opens the viewer.
    if (pictures::showPictureOrPlaceholder(*c.ImageArt, path, cat.MediaDir, m_frm.log())) {
        m_frm.Images[size_t(m)] = path;
        m_frm.Codes[size_t(m)] = {cod1, cod2, marca};
    } else {
        m_frm.Codes[size_t(m)] = {};
    }
    c.LabelArt->setText(cod1);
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
    struct Done {
        bool &flag;
        bool keep;
        ~Done() { flag = keep; }
    } done{m_filling, nested};
    m_frm.sbReload->setEnabled(true);
    m_frm.sbFoto->setEnabled(true);
    m_frm.PanelImageArticolo->hide();
    for (int k = 1; k <= gallery::Cells; ++k)
        PutImage(r + k - 1, k);
    m_frm.sbLeft->setEnabled(gallery::canGoBack(r));
    m_frm.sbRight->setEnabled(gallery::canGoOn(r, m_frm.catalogue.SG.rowCount()));
}

void Gallery::FotoOn()
{
    ShowImages(imgShowed);
    if (m_frm.panelSGHeight() > 1)
        m_frm.PanelSGHeight = m_frm.panelSGHeight();
    m_frm.setPanelSGHeight(1);
    m_frm.PanelShowArticoli->show();
    m_frm.sbLeft->show();
    m_frm.sbRight->show();
    m_frm.sbRitornaFoto->hide();
}

void Gallery::sbFotoClick()
{
    imgShowed = 1;
    guarded([&] {
        FotoOn();
        m_frm.ScrollBoxConfronto->hide();
        m_frm.SheetPanel->hide();
    });
}

void Gallery::sbLeftClick()
{
    if (m_filling)
        return;
    m_frm.sbLeft->setEnabled(false);
    imgShowed = gallery::prevPage(imgShowed);
    guarded([&] { ShowImages(imgShowed); });
}

void Gallery::sbRightClick()
{
    if (m_filling)
        return;
    m_frm.sbRight->setEnabled(false);
    imgShowed = gallery::nextPage(imgShowed, m_frm.catalogue.SG.rowCount());
    guarded([&] { ShowImages(imgShowed); });
}

void Gallery::sbRitornaFotoClick()
{
    guarded([&] { FotoOn(); });
}

void Gallery::sbExit3Click()
{
    m_frm.FotoOff();
}

void Gallery::ImageArtClick(int k)
{
    const size_t e = size_t(k);
    if (m_frm.Images[e].isEmpty())
        return;
    const FilteredGrid &SG = m_frm.catalogue.SG;
    auto title = [&](int col) { return col >= 0 && col < SG.colCount() ? SG.title(col) : QString(); };
    guarded([&] {
        ShowPanelArticolo(cells[e].ImageArt, m_frm.Images[e], title(m_frm.catalogue.TheCode1), m_frm.Codes[e][0],
                          title(m_frm.catalogue.TheCode2), m_frm.Codes[e][1], m_frm.Codes[e][2]);
    });
}

void Gallery::sbSelClick(int k)
{
    m_frm.RowSelected = imgShowed + k - 1;
    if (m_frm.comparison)
        guarded([&] { m_frm.comparison->AddProdotto(); });
}

void Gallery::sbSchedaClick(int k)
{
    m_frm.RowSelected = imgShowed + k - 1;
    // The sheet opens with its data also when its picture cannot be read.
    guarded([&] { m_frm.productSheet->MakeSheetPanel(m_frm.RowSelected); });
    m_frm.ScrollBoxConfronto->hide();
    m_frm.PanelShowArticoli->hide();
    m_frm.SheetPanel->show();
    m_frm.sbLeft->hide();
    m_frm.sbRight->hide();
    m_frm.productSheet->Tag = 2;
}

void Gallery::PanelShowArticoliResize()
{
    const QWidget *panel = m_frm.PanelShowArticoli;
    gallery::Sizes sizes;
    sizes.selWidth = cells[1].sbSel->width();
    sizes.counterWidth = cells[1].LabelCnt->width();
    sizes.exitWidth = sbExit3->width();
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
    Bv1v->setGeometry(L.bv1v);
    Bv2v->setGeometry(L.bv2v);
    Bv1h->setGeometry(L.bv1h);
    sbExit3->move(L.exitLeft, sbExit3->y());
}

bool Gallery::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frm.PanelShowArticoli && event->type() == QEvent::Resize)
        PanelShowArticoliResize();
    return false;
}
