/*
 * Drives the photo gallery that takes the grid's place: six cells, each a picture, code label,
 * counter and two buttons, paged over SG's rows. ShowImages fills a page through PutImage; cached
 * pictures are set at once, others are read on a small thread pool and come back queued to
 * pictureRead. m_page is a generation counter raised on each page change and on FotoOff, so
 * readings of a page left are dropped; m_pending counts those outstanding, and pageShown fires at
 * zero, which waitForPictures awaits before printing. m_articles keeps the page's articles so
 * clicks reach the right row after SG changes.
 */
#include "presentation/ui/gallery.h"

#include "catalogue/core/catalogue.h"
#include "catalogue/core/picturepath.h"
#include "presentation/core/articlerow.h"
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

#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using util::Trim;

namespace {
// A sunken divider line; its geometry comes from PanelShowArticoliResize.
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
    : QObject(parent), m_catalogue(catalogue), m_log(log), m_splitter(splitter), m_c(controls),
      m_readers(new QThreadPool(this))
{
    setObjectName(QStringLiteral("gallery"));
    // Two pictures at a time where the machine has the cores: the window keeps one.
    m_readers->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    setUpPanelImageArticolo(m_c.picturePanel);
    QWidget *panel = m_c.panel;
    for (int k = 1; k <= gallery::Cells; ++k)
        buildCell(k);
    Linea1 = line(panel, "Linea1", QFrame::VLine);
    Linea2 = line(panel, "Linea2", QFrame::VLine);
    LineaRighe = line(panel, "LineaRighe", QFrame::HLine);
    sbExit3 = controls::flatButton(panel, QStringLiteral("sbExit3"), QStringLiteral("Chiudi"),
                         QStringLiteral("Esci dalle foto dei prodotti"), 66, 26);
    // Only its y is kept; PanelShowArticoliResize sets x from the layout.
    sbExit3->move(0, 15);
    connect(sbExit3, &QToolButton::clicked, this, &Gallery::sbExit3Click);
    buildPrinting(window);

    connect(m_c.sbFoto, &QToolButton::clicked, this, &Gallery::sbFotoClick);
    connect(m_c.sbLeft, &QToolButton::clicked, this, &Gallery::sbLeftClick);
    connect(m_c.sbRight, &QToolButton::clicked, this, &Gallery::sbRightClick);
    connect(m_c.sbRitornaFoto, &QToolButton::clicked, this, &Gallery::sbRitornaFotoClick);
    panel->installEventFilter(this);
    // Places everything once, since the panel may already have its size before any Resize is
    // filtered.
    PanelShowArticoliResize();
}

Gallery::~Gallery()
{
    // No reading may post to the gallery once it has gone.
    m_readers->clear();
    m_readers->waitForDone();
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
    // The picture keeps below the code and the counter, however wide it is.
    c.ImageArt->setContentsMargins(0, std::max(c.LabelArt->sizeHint().height(), c.LabelCnt->height()) + 2, 0, 0);
    c.sbSel = controls::flatButton(panel, QStringLiteral("sbSel%1").arg(k), QStringLiteral("Aggiungi al confronto"),
                         QStringLiteral("Aggiungi il prodotto al modulo di confronto"), 145, 32);
    c.sbScheda = controls::flatButton(panel, QStringLiteral("sbScheda%1").arg(k), QStringLiteral("Scheda"),
                            QStringLiteral("Visualizza la scheda prodotto"), 70, 32);
    // Each lambda captures its cell number, so one handler serves all six cells.
    connect(c.ImageArt, &PictureBox::clicked, this, [this, k] { ImageArtClick(k); });
    connect(c.sbSel, &QToolButton::clicked, this, [this, k] { sbSelClick(k); });
    connect(c.sbScheda, &QToolButton::clicked, this, [this, k] { sbSchedaClick(k); });
}

void Gallery::buildPrinting(QWidget *window)
{
    QWidget *panel = m_c.panel;
    printing = new PrintCommands(
        [this] {
            // The page on paper as it is on the screen, its pictures all in.
            waitForPictures();
            std::vector<GalleryPaper::Cell> shown;
            for (int k = 1; k <= gallery::Cells; ++k) {
                const Cell &c = cells[size_t(k)];
                // Hidden cells, those past the last article, are left off the paper.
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
    // Cleared first, so a click on a cell whose picture is still loading opens nothing.
    slot.image.clear();
    // Row 0 is the title row and rowCount - 1 the last article; any other n empties the cell and
    // disables its Aggiungi.
    if (n > SG.rowCount() - 1 || n < 1) {
        c.ImageArt->hide();
        c.LabelArt->setMarkedText(QStringLiteral("-"));
        c.LabelArt->adjustSize();
        c.sbSel->setEnabled(false);
        c.LabelCnt->setText(QStringLiteral("-"));
        return;
    }
    // A column index of -1 or past the last column gives an empty text instead of a bad read.
    auto cell = [&](int col) { return col >= 0 && col < SG.colCount() ? Trim(SG.cell(col, n)) : QString(); };
    const QString name = cell(cat.MediaIndex);
    const QString cod1 = cell(cat.TheCode1);
    const QString cod2 = cell(cat.TheCode2);
    const QString marca = cell(MarcaProduttore);

    c.ImageArt->show();
    const QString path = picturePath(cat.MediaDir, name);
    // A cell without a picture name (the path is the folder) shows the placeholder, like
    // a missing file; a file that cannot be read shows it too, and the page goes on.
    // Only the article's own picture opens the viewer.
    slot.codes = {};
    if (!QFileInfo(path).isFile()) {
        pictures::showPlaceholder(*c.ImageArt, cat.MediaDir, m_log);
    } else if (const std::optional<QImage> known = cachedPicture(path, c.ImageArt->readLimit())) {
        c.ImageArt->setImage(*known);
        slot.image = path;
        slot.codes = {cod1, cod2, marca};
    } else {
        // Blanked until pictureRead arrives, so the picture of the page before does not linger in
        // the cell.
        c.ImageArt->setImage(QImage());
        readLater(m, path, {cod1, cod2, marca});
    }
    c.LabelArt->setMarkedText(cod1);
    c.LabelArt->adjustSize();
    c.sbSel->setEnabled(true);
    // E.g. row 7 of 20 rows reads 7/19.
    c.LabelCnt->setText(gallery::counterText(n, SG.rowCount()));
}

void Gallery::readLater(int m, const QString &path, const std::array<QString, 3> &codes)
{
    // Counted before the task is queued, so ShowImages sees every pending reading when it checks
    // for zero.
    ++m_pending;
    // The task carries the generation it belongs to; ShowImages and FotoOff raise m_page, which
    // makes both the start check and pictureRead drop it.
    const quint64 page = m_page.load();
    // The same limit bounds both the cached lookup and this reading.
    const QSize limit = cells[size_t(m)].ImageArt->readLimit();
    m_readers->start([this, page, m, path, codes, limit] {
        // A page paged past before its turn came is not read.
        if (m_page.load() != page)
            return;
        QImage picture;
        QString error;
        // Errors become text on the worker; any other std::exception is reported as a lack of
        // memory.
        try {
            picture = readPicture(path, limit);
        } catch (const PictureError &e) {
            error = e.text();
        } catch (const std::exception &) {
            error = QStringLiteral("Impossibile caricare l'immagine [%1]: memoria insufficiente").arg(path);
        }
        // Queued to this object's thread, so pictureRead and all widget work run on the GUI
        // thread.
        QMetaObject::invokeMethod(
            this, [this, page, m, path, codes, picture, error] { pictureRead(page, m, path, codes, picture, error); },
            Qt::QueuedConnection);
    });
}

void Gallery::pictureRead(quint64 page, int m, const QString &path, const std::array<QString, 3> &codes,
                          const QImage &picture, const QString &error)
{
    // A result of an earlier generation is ignored and, since m_pending was reset to 0, is not
    // counted down.
    if (page != m_page.load())
        return;
    Cell &c = cells[size_t(m)];
    PictureSlot &slot = m_slots[size_t(m)];
    if (error.isEmpty()) {
        c.ImageArt->setImage(picture);
        slot.image = path;
        slot.codes = codes;
    } else {
        pictures::reportUnreadable(path, error, m_log);
        pictures::showPlaceholder(*c.ImageArt, m_catalogue.MediaDir, m_log);
    }
    // The page's last result emits pageShown, which ends a waitForPictures loop.
    if (--m_pending == 0)
        Q_EMIT pageShown();
}

void Gallery::waitForPictures()
{
    if (m_pending == 0)
        return;
    QEventLoop wait;
    connect(this, &Gallery::pageShown, &wait, &QEventLoop::quit);
    // Waits at most 20 seconds; user input is held back meanwhile, so no click can page or close
    // the gallery during the wait.
    QTimer::singleShot(20000, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void Gallery::ShowImages(int r)
{
    // Readings of the page left are dropped: every paging click counts at once.
    ++m_page;
    // clear removes only queued readings; one already running finishes and is dropped by its
    // generation.
    m_readers->clear();
    m_pending = 0;
    m_stalePage = false;
    m_c.sbFoto->setEnabled(true);
    m_c.picturePanel->hide();
    // The page's articles and row count are kept for matchesChanged, which compares them with SG
    // to tell whether the page is still current.
    m_articles = gallery::articlesAt(m_catalogue.SG.rows(), r);
    m_pageRowCount = m_catalogue.SG.rowCount();
    for (int k = 1; k <= gallery::Cells; ++k)
        PutImage(r + k - 1, k);
    m_c.sbLeft->setEnabled(gallery::canGoBack(r));
    m_c.sbRight->setEnabled(gallery::canGoOn(r, m_catalogue.SG.rowCount()));
    // With every picture cached, or none to read, the page is complete at once.
    if (m_pending == 0)
        Q_EMIT pageShown();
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
    // Pictures still on their way are for a page no longer shown.
    ++m_page;
    m_readers->clear();
    m_pending = 0;
    m_splitter.restoreGridHeight();
    m_c.panel->hide();
    m_c.sbLeft->hide();
    m_c.sbRight->hide();
    m_c.sbRitornaFoto->hide();
}

void Gallery::showAgain()
{
    // A reorder while the panel was hidden only marked the page; it is refilled here, from row 1.
    if (m_stalePage)
        guarded([&] { ShowImages(imgShowed); });
    m_c.sbLeft->show();
    m_c.sbRight->show();
    m_c.panel->show();
}

void Gallery::rowsReordered()
{
    // Any reorder starts again at the first page.
    imgShowed = 1;
    if (m_c.panel->isHidden()) {
        m_stalePage = true;
        return;
    }
    guarded([&] { ShowImages(imgShowed); });
}

void Gallery::matchesChanged()
{
    const FilteredGrid &SG = m_catalogue.SG;
    // The same articles in the same cells and the same row count: nothing visible changed, so the
    // page and its paging stay.
    if (m_articles == gallery::articlesAt(SG.rows(), imgShowed) && m_pageRowCount == SG.rowCount())
        return;
    rowsReordered();
}

int Gallery::rowOf(int k) const
{
    // Tries the row the cell had when the page was filled, then searches SG for its article; 0
    // when it has gone.
    return presentation::rowOfArticle(m_catalogue.SG.rows(), m_articles[size_t(k - 1)], imgShowed + k - 1);
}

void Gallery::catalogueLoaded()
{
    m_c.sbFoto->setEnabled(true);
}

void Gallery::sbFotoClick()
{
    // Opening always starts at the first page.
    imgShowed = 1;
    guarded([&] {
        FotoOn();
        Q_EMIT opening();
    });
}

void Gallery::sbLeftClick()
{
    // Disabled at once so a second click does not page twice; ShowImages sets it again from the
    // new page.
    m_c.sbLeft->setEnabled(false);
    imgShowed = gallery::prevPage(imgShowed);
    guarded([&] { ShowImages(imgShowed); });
}

void Gallery::sbRightClick()
{
    // Disabled at once for the same reason; ShowImages enables it again where an article lies
    // beyond the page.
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
    // An empty slot, from a placeholder, an empty cell or a picture still loading, does not open
    // the viewer.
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
    const int row = rowOf(k);
    if (row < 1) {
        // Its article has gone since the page was filled: the page shows what is there now.
        matchesChanged();
        return;
    }
    // The row is SG's current row of the cell's article, not its place when the page was filled.
    Q_EMIT addToComparison(row);
}

void Gallery::sbSchedaClick(int k)
{
    // A cell beyond the last article opens a sheet of nothing: its row lies past SG's end.
    const bool empty = m_articles[size_t(k - 1)] < 0;
    const int row = empty ? std::max(imgShowed + k - 1, m_catalogue.SG.rowCount()) : rowOf(k);
    if (row < 1) {
        matchesChanged();
        return;
    }
    Q_EMIT sheetRequested(row);
    // The sheet takes the panel's place; showAgain shows the panel and paging buttons again.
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
    // The 4-pixel gap must match the one used when sbPdf3 is placed below.
    sizes.printWidth = sbStampa3->width() + 4 + sbPdf3->width();
    const gallery::Layout L = gallery::layout(panel->width(), panel->height(), sizes);
    for (int k = 1; k <= gallery::Cells; ++k) {
        // Layout cells count from 0, while cells is indexed from 1.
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
    // Returns false so the panel still handles its own resize.
    return false;
}
