/*
 * Builds the comparison screen inside the given scroll box: a vertical splitter with a picture
 * panel above a table view whose model reads m_grids in place. An addition goes from AddProdotto
 * through findSlot and copyArticle into the first free slot, loads that slot's picture, hides the
 * empty rows and recomputes the bold rows, all inside one model reset. Clear empties one slot the
 * same way, and catalogueLoaded rebuilds the row titles after a load, keeping or emptying the
 * slots. PanelImagesResize keeps each slot's picture and clear button over that slot's column, and
 * runs on scrolling, column resizing and resize events.
 */
#include "comparison/ui/comparison.h"

#include "catalogue/core/applicaregole.h"
#include "catalogue/core/catalogue.h"
#include "catalogue/core/picturepath.h"
#include "comparison/core/comparisonrules.h"
#include "comparison/ui/comparisonpaper.h"
#include "comparison/ui/comparisonmodel.h"
#include "comparison/ui/frozenrows.h"
#include "util/core/cellmarkup.h"
#include "util/core/strfun.h"
#include "widgets/controls.h"
#include "widgets/fingersizes.h"
#include "widgets/handlerguard.h"
#include "widgets/itemroles.h"
#include "widgets/markeditemdelegate.h"
#include "widgets/markedtext.h"
#include "widgets/messageboxes.h"
#include "widgets/photoviewer.h"
#include "widgets/picturebox.h"
#include "widgets/printcommands.h"
#include "widgets/screensplitter.h"
#include "widgets/shownpicture.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Starting height of the picture panel in the splitter.
constexpr int ImagesHeight = 200;
// Height of the clear buttons and "Chiudi" in the designed aspect; the picture panel is never
// lower than this plus 20.
constexpr int ClearHeight = 26;

// Bracket a change of the grids so that the view never reads them half changed,
// also when a picture that cannot be read ends the change early.
class ModelChange
{
public:
    // The reset begins here and ends in the destructor, so every exit from the enclosing block
    // closes it.
    explicit ModelChange(ComparisonModel *m) : m_model(m) { m_model->beginChange(); }
    ~ModelChange() { m_model->endChange(); }

private:
    ComparisonModel *m_model;
};

} // namespace

// buildWidgets must run first: it creates PanelImages, which buildPictureRow fills with buttons
// and pictures.
Comparison::Comparison(const Catalogue &catalogue, MessageLog &log, ScreenSplitter &splitter,
                       const ComparisonControls &controls, QWidget *window, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_log(log), m_splitter(splitter), m_c(controls), m_window(window)
{
    setObjectName(QStringLiteral("comparison"));
    buildWidgets();
    buildPictureRow();
    // Resize events of the panel re-place the pictures (see eventFilter).
    PanelImages->installEventFilter(this);
    connect(m_c.sbConfronto, &QToolButton::clicked, this, &Comparison::sbConfrontoClick);
}

void Comparison::buildWidgets()
{
    // The table scrolls itself, both ways, inside the screen area: one bar of each kind,
    // both in sight. The box around it only holds it.
    QScrollArea *box = m_c.view;
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelConfronto = controls::whitePanel(nullptr, QStringLiteral("PanelConfronto"));
    box->setWidget(PanelConfronto);
    box->setWidgetResizable(true);
    auto *fill = new QVBoxLayout(PanelConfronto);
    fill->setContentsMargins(0, 0, 0, 0);

    SplitterConfronto = new QSplitter(Qt::Vertical, PanelConfronto);
    SplitterConfronto->setObjectName(QStringLiteral("SplitterConfronto"));
    SplitterConfronto->setChildrenCollapsible(false);
    fill->addWidget(SplitterConfronto);
    PanelImages = controls::whitePanel(SplitterConfronto, QStringLiteral("PanelImages"));
    m_clearHeight = ClearHeight;
    // Keeps room for the row of clear buttons plus 20 pixels of picture.
    PanelImages->setMinimumHeight(ClearHeight + 20);
    SGConfronto = new QTableView(SplitterConfronto);
    SGConfronto->setObjectName(QStringLiteral("SGConfronto"));
    // The model holds m_grids by reference, so every change to the grids below must be bracketed
    // by beginChange and endChange.
    model = new ComparisonModel(m_grids, this);
    m_designedFont = SGConfronto->font();
    model->setFonts(m_designedFont);
    SGConfronto->setModel(model);
    SGConfronto->horizontalHeader()->hide();
    SGConfronto->verticalHeader()->hide();
    // Every column gets an equal share of ConfrontoMaxWidth; the grid gets the same width so that
    // the grid and the view agree.
    SGConfronto->horizontalHeader()->setDefaultSectionSize(ConfrontoMaxWidth / ComparisonColumns);
    SGConfronto->verticalHeader()->setMinimumSectionSize(1);
    SGConfronto->verticalHeader()->setDefaultSectionSize(18);
    SGConfronto->setShowGrid(true);
    SGConfronto->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGConfronto->setSelectionMode(QAbstractItemView::SingleSelection);
    SGConfronto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGConfronto->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SGConfronto->setWordWrap(false);
    // The delegate draws MarkedTextRole, the stored text, formatted and with its line breaks kept.
    SGConfronto->setItemDelegate(new widgets::MarkedItemDelegate(markup::Lines::Kept, SGConfronto));
    // A row whose texts have several lines grows to show them (before the frozen rows
    // take their heights).
    connect(model, &QAbstractItemModel::modelReset, this, &Comparison::fitRowHeights);
    // Rows 0 and 1 (the codes) stay in view while a long table scrolls.
    m_frozen = new FrozenRows(SGConfronto, 2);
    SplitterConfronto->addWidget(PanelImages);
    SplitterConfronto->addWidget(SGConfronto);
    // The picture panel keeps its height when the window grows; only the table takes the extra
    // space.
    SplitterConfronto->setStretchFactor(0, 0);
    SplitterConfronto->setStretchFactor(1, 1);
    SplitterConfronto->setSizes({ImagesHeight, 400});
    m_grids.SGConfronto.setDefaultColWidth(ConfrontoMaxWidth / ComparisonColumns);
    // The pictures follow the table's columns when it scrolls sideways or changes size.
    connect(SGConfronto->horizontalScrollBar(), &QScrollBar::valueChanged, this, &Comparison::PanelImagesResize);
    connect(SGConfronto->horizontalHeader(), &QHeaderView::sectionResized, this, &Comparison::PanelImagesResize);
    // A resize of the table's viewport also re-places the pictures.
    SGConfronto->viewport()->installEventFilter(this);
}

void Comparison::buildPictureRow()
{
    sbExit2 = controls::flatButton(PanelImages, QStringLiteral("sbExit2"), QStringLiteral("Chiudi"),
                                   QStringLiteral("Esci dal modulo di confronto"), 66, 26);
    sbExit2->move(10, 5);
    connect(sbExit2, &QToolButton::clicked, this, &Comparison::sbExit2Click);
    printing = new PrintCommands(
        [this] {
            // Indexed by slot number 1..8: index 0 and the empty slots stay null images, which
            // ComparisonPaper treats as having no picture.
            std::vector<QImage> pictures(ConfrontoNumProd + 1);
            for (int k = 1; k <= ConfrontoNumProd; ++k)
                if (m_grids.occupied(k))
                    pictures[size_t(k)] = ImageC[size_t(k)]->image();
            return std::make_unique<ComparisonPaper>(m_grids, std::move(pictures));
        },
        [] { return QStringLiteral("Confronto.pdf"); }, m_log, m_window, this);
    const PrintButtons buttons = printing->makeButtons(PanelImages, QStringLiteral("2"), QStringLiteral("il confronto"),
                                                       {86, 26}, {86, 26});
    sbStampa2 = buttons.stampa;
    sbPdf2 = buttons.pdf;
    placePrintButtons();
    // Disabled until showStrip finds an occupied slot.
    for (QToolButton *b : {sbStampa2, sbPdf2})
        b->setEnabled(false);
    // Each slot starts with a hidden picture and a disabled clear button; the lambdas capture k,
    // so a click names its own slot. Index 0 is unused.
    for (int k = 1; k <= ConfrontoNumProd; ++k) {
        auto *img = new PictureBox(PanelImages);
        img->setObjectName(QStringLiteral("ImageC%1").arg(k));
        img->setReadLimit(CellReadLimit);
        img->hide();
        connect(img, &PictureBox::clicked, this, [this, k] { ImageCClick(k); });
        auto *b = new QToolButton(PanelImages);
        b->setObjectName(QStringLiteral("sbClear%1").arg(k));
        b->setText(QStringLiteral("Elimina dal confronto"));
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, [this, k] { sbClearClick(k); });
        ImageC[size_t(k)] = img;
        sbClear[size_t(k)] = b;
    }
    PanelImagesResize();
}

// Returns an empty string for any column or row outside SG, so callers can pass MediaIndex or
// TheCode2 without checking them.
QString Comparison::sgCell(int col, int row) const
{
    const FilteredGrid &SG = m_catalogue.SG;
    if (col < 0 || col >= SG.colCount() || row < 0 || row >= SG.rowCount())
        return QString();
    return SG.cell(col, row);
}

void Comparison::AddProdotto(int row)
{
    ComparisonGrids &g = m_grids;
    const Catalogue &cat = m_catalogue;
    // No article there (the sheet of an empty gallery cell): nothing to add.
    if (row < 1 || row >= cat.SG.rowCount())
        return;
    // Messages show the code plain.
    const QString code = markup::plain(sgCell(cat.TheCode1, row));
    // The slot is looked up by the row of the full catalogue, so the same article is found as a
    // duplicate whatever filter SG has. A full comparison is reported before a duplicate.
    const confronto::SlotState state = confronto::findSlot(g, cat.SG.baseRow(row));
    if (state.full()) {
        msg::error(m_window, confronto::fullText(code));
        return;
    }
    if (state.Esistente) {
        msg::error(m_window, confronto::duplicateText(code));
        return;
    }
    const int k = state.PrimoLibero;
    {
        ModelChange change(model);
        // The compaction is undone first so that copyArticle writes into the full grids; the
        // filter then compacts them again, and the bold rows are computed on the result.
        confronto::RipristinaConfronto(g);
        confronto::copyArticle(g, k, cat.SG, row, cat.TheCode1);
        loadSlotPicture(k, row);
        confronto::ConfrontoSetFilter(g);
        confronto::ConfrontoSetFonts(g);
    }
    showStrip();
    m_c.sbConfronto->setEnabled(true);
    msg::information(m_window, confronto::insertedText(code));
}

// Fills slot k's picture from the MediaIndex column of SG row `row`. The stored path is cleared
// first, so after a failed read ImageCClick does nothing for this slot.
void Comparison::loadSlotPicture(int k, int row)
{
    const Catalogue &cat = m_catalogue;
    PictureBox *img = ImageC[size_t(k)];
    PictureSlot &slot = m_slots[size_t(k)];
    slot.image.clear();
    const QString path = picturePath(cat.MediaDir, sgCell(cat.MediaIndex, row));
    // Lets pending events run before the picture is read.
    QApplication::processEvents();
    // A picture missing or unreadable shows the placeholder; the addition goes on.
    if (pictures::showPictureOrPlaceholder(*img, path, cat.MediaDir, m_log)) {
        slot.image = path;
        // The codes of the columns whose titles the viewer shows beside them.
        slot.codes = {sgCell(cat.TheCode1, row), sgCell(cat.TheCode2, row),
                                      sgCell(MarcaProduttore, row)};
    }
    // Shown and its button enabled even without a readable picture, so the placeholder stands over
    // the slot.
    img->show();
    sbClear[size_t(k)]->setEnabled(true);
}

bool Comparison::printable() const
{
    return confronto::anyOccupied(m_grids);
}

void Comparison::showStrip()
{
    // The code of each slot as written in the catalogue column of the first code.
    const ComparisonGrids &g = m_grids;
    QLabel *codes = m_c.stripCodes;
    // The catalogue columns are the comparison's rows, so the column index TheCode1 is the row
    // that holds the first code.
    codes->setText(markup::plain(confronto::stripText(g, m_catalogue.TheCode1)));
    codes->adjustSize();
    // At 185, or further right where the caption's font is wider than designed.
    codes->move(std::max(185, m_c.stripCaption->geometry().right() + 6), codes->y());
    const bool any = confronto::anyOccupied(g);
    // An emptied comparison has nothing to print.
    sbStampa2->setEnabled(any);
    sbPdf2->setEnabled(any);
    m_c.strip->setVisible(any);
    m_c.stripCaption->setVisible(any);
    m_c.stripCodes->setVisible(any);
}

// For example, with "Chiudi" at x 10, 66 wide and 26 high, the centre is at 43: the 86-wide
// "Stampa" goes to x 0, y 35, and "PDF" to x 0, y 65.
void Comparison::placePrintButtons()
{
    // Under "Chiudi", centred on it.
    const int centre = sbExit2->x() + sbExit2->width() / 2;
    sbStampa2->move(centre - sbStampa2->width() / 2, sbExit2->y() + sbExit2->height() + 4);
    sbPdf2->move(centre - sbPdf2->width() / 2, sbStampa2->y() + sbStampa2->height() + 4);
}

void Comparison::setTabletAspect(bool on)
{
    m_clearHeight = on ? fingers::Size : ClearHeight;
    PanelImages->setMinimumHeight(m_clearHeight + 20);
    sbExit2->resize(sbExit2->width(), on ? fingers::Size : ClearHeight);
    for (QToolButton *b : {sbStampa2, sbPdf2})
        b->resize(b->width(), on ? fingers::Size : 26);
    placePrintButtons();
    const QFont font = on ? fingers::atLeast(m_designedFont) : m_designedFont;
    const int row = on ? fingers::Size : 18;
    // The table and the frozen-rows overlay get the same font and row height so that the frozen
    // rows stay in line with the rows beneath them.
    for (QTableView *v : {SGConfronto, m_frozen->overlay()}) {
        v->setFont(font);
        v->verticalHeader()->setDefaultSectionSize(row);
    }
    model->setFonts(font);
    // Row heights are refitted before the frozen rows take them, and the pictures are placed last
    // because the column sizes may have changed.
    fitRowHeights();
    m_frozen->update();
    PanelImagesResize();
}

// For example, with a default row of 18 and a line height of 15, a row whose longest cell shows 3
// lines becomes 18 + 2·15 = 48 high; rows of one line keep 18.
void Comparison::fitRowHeights()
{
    const int one = SGConfronto->verticalHeader()->defaultSectionSize();
    const int lineHeight = SGConfronto->fontMetrics().height();
    for (int r = 0; r < model->rowCount(); ++r) {
        int lines = 1;
        for (int c = 0; c < model->columnCount(); ++c)
            lines = std::max(lines, widgets::shownLines(model->index(r, c).data(widgets::MarkedTextRole).toString()));
        SGConfronto->setRowHeight(r, one + (lines - 1) * lineHeight);
    }
}

void Comparison::emptySlotView(int k)
{
    ImageC[size_t(k)]->hide();
    sbClear[size_t(k)]->setEnabled(false);
}

// The catalogue's column count is passed as the grids' row count. Only the bold rows are
// recomputed; the row filter is left as it was. The tool-bar button is disabled once the last slot
// is emptied.
void Comparison::Clear(int Num)
{
    ComparisonGrids &g = m_grids;
    {
        ModelChange change(model);
        confronto::Clear(g, Num, m_catalogue.SG.colCount());
        confronto::ConfrontoSetFonts(g);
    }
    emptySlotView(Num);
    showStrip();
    if (!confronto::anyOccupied(g))
        m_c.sbConfronto->setEnabled(false);
}

// Both grids get one row per catalogue column. Every title is blanked first, then set through
// AltoBasso only for columns 0..MaxItems whose title is not blank and does not start with
// NonConsiderare. Rows 0 and 1 become the fixed rows.
void Comparison::setRowTitles()
{
    const FilteredGrid &SG = m_catalogue.SG;
    ComparisonGrids &g = m_grids;
    for (StringGrid *grid : {&g.SGConfronto, &g.SGConfrontoDB}) {
        grid->setRowCount(SG.colCount());
        for (int r = 0; r < grid->rowCount(); ++r)
            grid->setCell(0, r, QString());
    }
    for (int c = 0; c < SG.colCount() && c <= MaxItems; ++c) {
        const QString title = SG.title(c);
        if (util::Trim(title).isEmpty() || title.startsWith(NonConsiderare))
            continue;
        const QString rowTitle = util::AltoBasso(title);
        g.SGConfronto.setCell(0, c, rowTitle);
        g.SGConfrontoDB.setCell(0, c, rowTitle);
    }
    g.fixedRows = 2;
}

void Comparison::catalogueLoaded()
{
    ComparisonGrids &g = m_grids;
    // The reset spans the whole method and is also ended on the early return below.
    ModelChange change(model);
    setRowTitles();
    m_c.strip->setEnabled(true);
    if (!confronto::anyOccupied(g))
        return;
    // The slots are emptied along with their pictures and viewer data, and the comparison can no
    // longer be opened.
    if (!confronto::sameArticles(g, m_catalogue.SGDB)) {
        // Another catalogue, or this one changed: its rows are other articles.
        confronto::Azzera(g);
        for (int k = 1; k <= ConfrontoNumProd; ++k) {
            emptySlotView(k);
            m_slots[size_t(k)].clear();
        }
        m_c.sbConfronto->setEnabled(false);
    }
    // The load wrote the row titles for every catalogue column: the compacted table is
    // rebuilt under them.
    confronto::RipristinaConfronto(g);
    confronto::ConfrontoSetFilter(g);
    confronto::ConfrontoSetFonts(g);
    showStrip();
}

void Comparison::ConfrontoSetFonts()
{
    ModelChange change(model);
    confronto::ConfrontoSetFonts(m_grids);
}

void Comparison::sbClearClick(int k)
{
    Clear(k);
}

// Does nothing for a slot without a readable picture. The captions are row 0 of the code columns,
// that is, their titles, and the values are the codes stored when the picture loaded.
void Comparison::ImageCClick(int k)
{
    const PictureSlot &slot = m_slots[size_t(k)];
    if (slot.image.isEmpty())
        return;
    const Catalogue &cat = m_catalogue;
    guarded([&] {
        ShowPanelArticolo(ImageC[size_t(k)], slot.image, sgCell(cat.TheCode1, 0), slot.codes[0],
                          sgCell(cat.TheCode2, 0), slot.codes[1], slot.codes[2]);
    });
}

void Comparison::sbConfrontoClick()
{
    // The gallery closes (the grid panel gets its height back) and the sheet closes.
    Q_EMIT opening();
    m_splitter.collapseGrid();
    // A load may have prepared the grids again since the last addition.
    model->beginChange();
    model->endChange();
    m_c.view->show();
    m_c.view->raise();
}

void Comparison::sbExit2Click()
{
    m_c.view->hide();
    m_splitter.restoreGridHeight();
}

void Comparison::hideView()
{
    m_c.view->hide();
}

// The x position is the column's viewport position, which is negative once it is scrolled out to
// the left. For example, column 1 at 200 with the table scrolled by 150 puts its picture at x 50.
// The picture takes the panel's height less the button row, with the button under it.
void Comparison::PanelImagesResize()
{
    const int h = PanelImages->height() - m_clearHeight;
    const int left = SGConfronto->viewport()->geometry().left();
    for (int k = 1; k <= ConfrontoNumProd; ++k) {
        const int x = left + SGConfronto->columnViewportPosition(k);
        const int w = SGConfronto->columnWidth(k);
        ImageC[size_t(k)]->setGeometry(x, 0, w, h);
        sbClear[size_t(k)]->setGeometry(x, h, w, m_clearHeight);
    }
    // "Chiudi" and the print buttons stay in their corner over a picture row scrolled sideways.
    for (QToolButton *b : {sbExit2, sbStampa2, sbPdf2})
        b->raise();
}

bool Comparison::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == PanelImages || watched == SGConfronto->viewport()))
        PanelImagesResize();
    // Never consumes the event, so the panel and the viewport still handle their own resizes.
    return false;
}
