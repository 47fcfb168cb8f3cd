#include "presentation/ui/productsheet.h"

#include "catalogue/core/picturepath.h"
#include "presentation/core/articlerow.h"
#include "presentation/core/sheetfields.h"
#include "presentation/ui/sheetgridmodel.h"
#include "presentation/ui/sheetpaper.h"
#include "settings/core/settings.h"
#include "util/core/cellmarkup.h"
#include "util/core/strfun.h"
#include "widgets/controls.h"
#include "widgets/fingersizes.h"
#include "widgets/fonts.h"
#include "widgets/handlerguard.h"
#include "widgets/markeditemdelegate.h"
#include "widgets/markedtext.h"
#include "widgets/photoviewer.h"
#include "widgets/picturebox.h"
#include "widgets/printcommands.h"
#include "widgets/screenarea.h"
#include "widgets/screensplitter.h"
#include "widgets/shownpicture.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

namespace {
// The note strip of the grid mode: one line, unless the note has more.
constexpr int NotaHeight = 33;
} // namespace

using util::Trim;

ProductSheet::ProductSheet(const Catalogue &catalogue, const Settings &settings, MessageLog &log,
                           ScreenSplitter &splitter, QWidget *sheet, ScreenArea *area, QMainWindow *window,
                           QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_settings(settings), m_log(log), m_splitter(splitter), m_sheet(sheet),
      m_window(window)
{
    setObjectName(QStringLiteral("productSheet"));
    buildWidgets();
    // In both modes the sheet is exactly the screen area: its buttons, its picture and
    // its note are always inside it.
    area->addFiller(m_sheet);
    m_sheet->installEventFilter(this);
    SheetPanelResize();
}

void ProductSheet::buildWidgets()
{
    QWidget *panel = m_sheet;
    sbExit = controls::flatButton(panel, QStringLiteral("sbExit"), QStringLiteral("Chiudi"),
                                  QStringLiteral("Esci dalla scheda prodotto"), 67, 26);
    sbAdd = controls::flatButton(panel, QStringLiteral("sbAdd"), QStringLiteral("Aggiungi al confronto"),
                                 QStringLiteral("Aggiungi il prodotto al modulo di confronto"), 140, 32);
    connect(sbExit, &QToolButton::clicked, this, &ProductSheet::sbExitClick);
    connect(sbAdd, &QToolButton::clicked, this, &ProductSheet::sbAddClick);
    const auto code = [this] { return markup::plain(Trim(cellOf(m_catalogue.TheCode1, RowSelected))); };
    printing = new PrintCommands(
        [this] {
            const QImage picture = PanelImageSheet->isHidden() ? QImage() : ImageSheet->image();
            return std::make_unique<SheetPaper>(cellOf(m_catalogue.TheCode1, RowSelected),
                                                sheet::fieldsOf(m_catalogue.SG, RowSelected), picture);
        },
        [code] {
            const QString name = fileNameOf(code());
            return QStringLiteral("Scheda") + (name.isEmpty() ? QString() : QStringLiteral(" ") + name)
                + QStringLiteral(".pdf");
        },
        m_log, m_window, this);
    const PrintButtons buttons = printing->makeButtons(panel, QString(), QStringLiteral("la scheda prodotto"),
                                                       {101, 32}, {101, 32});
    sbStampa = buttons.stampa;
    sbPdf = buttons.pdf;

    PanelImageSheet = new QFrame(panel);
    PanelImageSheet->setObjectName(QStringLiteral("PanelImageSheet"));
    PanelImageSheet->setFrameShape(QFrame::StyledPanel);
    PanelImageSheet->setFrameShadow(QFrame::Sunken);
    PanelImageSheet->resize(212, 177);
    ImageSheet = new PictureBox(PanelImageSheet);
    ImageSheet->setObjectName(QStringLiteral("ImageSheet"));
    ImageSheet->setReadLimit(CellReadLimit);
    ImageSheet->setGeometry(PanelImageSheet->contentsRect());
    connect(ImageSheet, &PictureBox::clicked, this, &ProductSheet::ImageSheetClick);

    SGSheetPanel = new QTableView(panel);
    SGSheetPanel->setObjectName(QStringLiteral("SGSheetPanel"));
    sheetGrid = new SheetGridModel(this);
    SGSheetPanel->setModel(sheetGrid);
    // A value shows in its lines; its row grows for them (layOutGrid).
    SGSheetPanel->setItemDelegate(new widgets::MarkedItemDelegate(markup::Lines::Kept, SGSheetPanel));
    SGSheetPanel->setFont(fonts::tahoma(11));
    sheetGrid->setValueFont(fonts::tahoma(11, true));
    SGSheetPanel->horizontalHeader()->hide();
    SGSheetPanel->verticalHeader()->hide();
    SGSheetPanel->verticalHeader()->setMinimumSectionSize(1);
    SGSheetPanel->verticalHeader()->setDefaultSectionSize(24);
    SGSheetPanel->setShowGrid(false);
    SGSheetPanel->setFrameShape(QFrame::NoFrame);
    // Column pairs past the right edge, on a small screen, are scrolled to rather than lost.
    SGSheetPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SGSheetPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SGSheetPanel->setSelectionMode(QAbstractItemView::NoSelection);
    SGSheetPanel->setFocusPolicy(Qt::NoFocus);
    SGSheetPanel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGSheetPanel->hide();

    SheetScroll = new QScrollArea(panel);
    SheetScroll->setObjectName(QStringLiteral("SheetScroll"));
    SheetScroll->setFrameShape(QFrame::NoFrame);
    SheetScroll->setWidgetResizable(false);
    SheetFields = controls::whitePanel(nullptr, QStringLiteral("SheetFields"));
    SheetScroll->setWidget(SheetFields);
    SheetScroll->viewport()->setAutoFillBackground(false);
    SheetScroll->hide();

    PanelNota = new QWidget(panel);
    PanelNota->setObjectName(QStringLiteral("PanelNota"));
    PanelNota->setFont(fonts::tahoma(11));
    PanelNota->resize(289, NotaHeight);
    LabelNota = new widgets::MarkedLabel(PanelNota, markup::Lines::Kept);
    LabelNota->setObjectName(QStringLiteral("LabelNota"));
    LabelNota->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelNota->setGeometry(4, 8, 125, 16);
    LabelData = new widgets::MarkedLabel(PanelNota, markup::Lines::Kept);
    LabelData->setObjectName(QStringLiteral("LabelData"));
    LabelData->setFont(fonts::tahoma(11, true));
    LabelData->move(133, 8);
    PanelNota->hide();
}

void ProductSheet::resetFieldLabels()
{
    m_noteTitle = m_noteValue = nullptr;
    for (size_t c = 0; c < ArLSP.size(); ++c) {
        delete ArLSP[c];
        delete ArLSPV[c];
        ArLSP[c] = nullptr;
        ArLSPV[c] = nullptr;
    }
}

void ProductSheet::catalogueLoaded()
{
    // Base rows of the last catalogue are other articles in this one.
    m_article = -1;
    resetFieldLabels();
    const FilteredGrid &SG = m_catalogue.SG;
    for (int c = 0; c < SG.colCount(); ++c)
        if (!util::Trim(SG.title(c)).isEmpty())
            addFieldLabels(c);
}

void ProductSheet::addFieldLabels(int c)
{
    if (c < 0 || c > MaxItems)
        return;
    for (auto *arr : {&ArLSP, &ArLSPV}) {
        auto *l = new widgets::MarkedLabel(SheetFields, markup::Lines::Kept);
        l->setPlainTextElided(true);
        l->setProperty("column", c);
        l->setFont(fonts::tahoma(11, arr == &ArLSPV));
        l->hide();
        (*arr)[size_t(c)] = l;
    }
}

QString ProductSheet::cellOf(int col, int row) const
{
    const FilteredGrid &SG = m_catalogue.SG;
    if (col < 0 || col >= SG.colCount() || row < 0 || row >= SG.rowCount())
        return QString();
    return SG.cell(col, row);
}

void ProductSheet::select(int r)
{
    RowSelected = r;
    const FilteredGrid &SG = m_catalogue.SG;
    m_article = r >= 1 && r < SG.rowCount() ? SG.baseRow(r) : -1;
}

void ProductSheet::matchesChanged()
{
    if (m_article < 0)
        return;
    const int row = presentation::rowOfArticle(m_catalogue.SG.rows(), m_article, RowSelected);
    if (row >= 1) {
        RowSelected = row;
        return;
    }
    if (!m_sheet->isHidden())
        sbExitClick();
}

void ProductSheet::MakeSheetPanel(int r)
{
    if (m_settings.DataSheetMode == PanelMode)
        MakeSheetPanel_Panel(r);
    else if (m_settings.DataSheetMode == GridMode)
        MakeSheetPanel_Grid(r);
}

void ProductSheet::MakeSheetPanel_Grid(int r)
{
    select(r);
    QWidget *panel = m_sheet;
    SheetScroll->hide();
    // The frame's place first: the grid ends 20 pixels before it.
    SheetPanelResize();
    SGSheetPanel->setGeometry(10, 10, PanelImageSheet->x() - 20, panel->height() - 10);
    SGSheetPanel->show();
    // Labels a panel-mode sheet of this session left behind would show through.
    for (size_t c = 0; c < ArLSP.size(); ++c) {
        if (ArLSP[c])
            ArLSP[c]->hide();
        if (ArLSPV[c])
            ArLSPV[c]->hide();
    }

    layOutGrid();
    pictureStep();
}

void ProductSheet::layOutGrid()
{
    const int hh = SGSheetPanel->height() / 25;
    sheet::GridLayout laid = sheet::layoutGrid(sheet::fieldsOf(m_catalogue.SG, RowSelected), hh);
    sheetGrid->setGrid(laid.grid);
    for (int xx = 0; xx < laid.grid.colCount(); ++xx)
        SGSheetPanel->setColumnWidth(xx, laid.grid.colWidth(xx));

    // A row whose value has several lines grows to show them.
    const int lineHeight = QFontMetrics(sheetGrid->valueFont()).height();
    for (int row = 0; row < laid.grid.rowCount(); ++row) {
        int lines = 1;
        for (int col = 0; col < laid.grid.colCount(); ++col)
            lines = std::max(lines, widgets::shownLines(laid.grid.cell(col, row)));
        SGSheetPanel->setRowHeight(row, SGSheetPanel->verticalHeader()->defaultSectionSize() + (lines - 1) * lineHeight);
    }

    if (!laid.notaLabel.isEmpty()) {
        LabelNota->setMarkedText(laid.notaLabel + QStringLiteral(":  "));
        LabelData->setMarkedText(laid.notaData);
        LabelData->adjustSize();
        // A note of several lines takes the height it needs, still at the bottom.
        const int height = std::max(NotaHeight, LabelData->y() + LabelData->height() + 9);
        PanelNota->setGeometry(0, m_sheet->height() - height, m_sheet->width(), height);
        PanelNota->show();
    } else {
        PanelNota->hide();
    }
}

void ProductSheet::MakeSheetPanel_Panel(int r)
{
    SGSheetPanel->hide();
    // The grid mode's note strip would lie over the fields.
    PanelNota->hide();
    select(r);
    const Settings &s = m_settings;
    const LayoutSet &L = s.TwinSovrapposto;
    const int y0 = s.DisplayMode == Affiancato ? L.yStart + 15 : L.yStart;
    int x = L.xStart;
    int y = y0;
    const FilteredGrid &SG = m_catalogue.SG;
    const int sheetTop = m_sheet->y();
    const int limit = std::min(400, m_window->frameGeometry().height() - m_window->statusBar()->height()
                                        - m_splitter.gridHeight() - sheetTop - 200);
    widgets::MarkedLabel *&noteTitle = m_noteTitle;
    widgets::MarkedLabel *&noteValue = m_noteValue;
    noteTitle = noteValue = nullptr;
    for (int c = 0; c < SG.colCount() && c <= MaxItems; ++c) {
        const QString t = SG.title(c);
        const QString v = cellOf(c, r);
        widgets::MarkedLabel *title = ArLSP[size_t(c)];
        widgets::MarkedLabel *value = ArLSPV[size_t(c)];
        const sheet::Show show = sheet::showColumn(t, v);
        if (show == sheet::Show::Skip || !title || !value)
            continue;
        if (show == sheet::Show::Hide) {
            title->hide();
            value->hide();
            continue;
        }
        title->setMarkedText(markup::title(t));
        value->setMarkedText(markup::upperAZ(v));
        title->adjustSize();
        value->adjustSize();
        const bool isNote = util::UpperAZ(Trim(t)) == QLatin1String("NOTE");
        // A text wider than its column would run into the next column's: it ends in an
        // ellipsis and shows whole as its tool tip.
        for (widgets::MarkedLabel *l : {title, value}) {
            const int room = s.Working.ItemWidth + L.xGap - 5;
            l->setToolTip(QString());
            if (!isNote && l->width() > room) {
                l->setToolTip(widgets::markedToolTip(l->markedText()));
                l->resize(room, l->height());
            }
        }
        if (isNote) {
            // A later note takes the place of an earlier one.
            for (QLabel *l : {noteTitle, noteValue})
                if (l)
                    l->hide();
            noteTitle = title;
            noteValue = value;
        } else {
            title->move(x, y);
            value->move(x, y + title->height() + 5);
            // A value of several lines pushes the next field down by its extra lines.
            y += L.yStep + std::max(0, value->height() - value->fontMetrics().height());
            if (y >= limit) {
                x += s.Working.ItemWidth + L.xGap;
                y = y0;
            }
        }
        title->show();
        value->show();
    }
    SheetScroll->show();
    placeNoteAndExtent();
    pictureStep();
}

void ProductSheet::placeNoteAndExtent()
{
    QRect fields;
    for (const QObject *o : SheetFields->children()) {
        const auto *l = qobject_cast<const widgets::MarkedLabel *>(o);
        if (l && !l->isHidden() && l != m_noteTitle && l != m_noteValue)
            fields |= l->geometry();
    }
    QRect all = fields;
    if (m_noteTitle && m_noteValue) {
        // Near the bottom of the sheet, and never over the fields of a short sheet.
        const int top = std::max(m_sheet->height() - 90, fields.isEmpty() ? 0 : fields.bottom() + 15);
        m_noteTitle->move(m_settings.TwinSovrapposto.xStart + 420, top);
        m_noteValue->move(m_noteTitle->x() + m_noteTitle->width() + 10, top);
        all |= m_noteTitle->geometry() | m_noteValue->geometry();
    }
    SheetFields->resize(std::max(all.right() + 10, SheetScroll->viewport()->width()), all.bottom() + 10);
}

void ProductSheet::pictureStep()
{
    const Catalogue &cat = m_catalogue;
    const int r = RowSelected;
    const QString path = picturePath(cat.MediaDir, cellOf(cat.MediaIndex, r));
    if (!QFileInfo(path).isFile()) {
        PanelImageSheet->hide();
        return;
    }
    QApplication::processEvents();
    PanelImageSheet->show();
    // A picture that cannot be read shows the placeholder, which opens no viewer: never
    // the previous article's picture.
    if (!pictures::showArticlePicture(*ImageSheet, path, cat.MediaDir, m_log)) {
        m_picture.clear();
        return;
    }
    m_picture.image = path;
    // The codes of the columns whose titles the viewer shows beside them.
    m_picture.codes = {Trim(cellOf(cat.TheCode1, r)), Trim(cellOf(cat.TheCode2, r)),
                       Trim(cellOf(MarcaProduttore, r))};
}

void ProductSheet::openFromGrid(int row)
{
    // Opened from the grid, the sheet no longer leads back to the gallery.
    m_origin = Origin::Grid;
    guarded([&] { MakeSheetPanel(row); });
    Q_EMIT opening();
    m_sheet->show();
    m_sheet->raise();
}

void ProductSheet::openFromGallery(int row)
{
    select(row);
    // The sheet opens with its data also when its picture cannot be read.
    guarded([&] { MakeSheetPanel(row); });
    Q_EMIT opening();
    m_sheet->show();
    m_origin = Origin::Gallery;
}

void ProductSheet::hideView()
{
    m_sheet->hide();
}

void ProductSheet::searchRestarted()
{
    if (!m_sheet->isHidden() && m_origin == Origin::Gallery)
        sbExitClick();
    else
        hideView();
}

void ProductSheet::sbExitClick()
{
    m_sheet->hide();
    if (m_origin == Origin::Gallery) {
        m_origin = Origin::Grid;
        Q_EMIT closedToGallery();
    }
}

void ProductSheet::sbAddClick()
{
    // The article on the sheet, at the row SG shows it now; one that has left the
    // matches is not added, and its sheet closes.
    const bool gone = m_article >= 0 && presentation::rowOfArticle(m_catalogue.SG.rows(), m_article, RowSelected) < 1;
    matchesChanged();
    if (gone)
        return;
    Q_EMIT addToComparison(RowSelected);
}

void ProductSheet::ImageSheetClick()
{
    if (m_picture.image.isEmpty())
        return;
    const Catalogue &cat = m_catalogue;
    guarded([&] {
        ShowPanelArticolo(ImageSheet, m_picture.image, cellOf(cat.TheCode1, 0), m_picture.codes[0],
                          cellOf(cat.TheCode2, 0), m_picture.codes[1], m_picture.codes[2]);
    });
}

void ProductSheet::setTabletAspect(bool on)
{
    sbExit->resize(sbExit->width(), on ? fingers::Size : 26);
    sbAdd->resize(sbAdd->width(), on ? fingers::Size : 32);
    for (QToolButton *b : {sbStampa, sbPdf})
        b->resize(b->width(), on ? fingers::Size : 32);
    const QFont plain = fonts::tahoma(11);
    const QFont values = fonts::tahoma(11, true);
    SGSheetPanel->setFont(on ? fingers::atLeast(plain) : plain);
    sheetGrid->setValueFont(on ? fingers::atLeast(values) : values);
    SGSheetPanel->verticalHeader()->setDefaultSectionSize(on ? fingers::Size : 24);
    SheetPanelResize();
}

void ProductSheet::SheetPanelResize()
{
    QWidget *panel = m_sheet;
    const int top = m_settings.DisplayMode == Affiancato ? 15 : 5;
    sbExit->move(panel->width() - sbExit->width() - 10, top);
    sbAdd->move(sbExit->x() - sbAdd->width() - 10, top);

    PanelImageSheet->move(panel->width() - PanelImageSheet->width() - 5, sbExit->y() + sbExit->height() + 10);
    ImageSheet->setGeometry(PanelImageSheet->contentsRect());
    // Under the picture's place (taken or not), where no field reaches.
    const QRect picture = PanelImageSheet->geometry();
    sbStampa->move(picture.left(), picture.bottom() + 11);
    sbPdf->move(picture.right() + 1 - sbPdf->width(), sbStampa->y());
    // The fields keep to the left of the buttons and the picture.
    SheetScroll->setGeometry(0, 0, std::max(std::min(sbAdd->x(), PanelImageSheet->x()) - 5, 0), panel->height());
    // Aligned to the bottom of the sheet, across its width.
    PanelNota->setGeometry(0, panel->height() - PanelNota->height(), panel->width(), PanelNota->height());
    if (!SGSheetPanel->isHidden()) {
        SGSheetPanel->resize(PanelImageSheet->x() - 20, panel->height() - 10);
        // The rows per column pair follow the height: a sheet opened while the
        // configuration panel left a strip would otherwise keep its fields spread over
        // pairs that run past the right edge once the area grows again.
        if (sheetGrid->grid().rowCount() != SGSheetPanel->height() / 25)
            layOutGrid();
    }
    if (!SheetScroll->isHidden())
        placeNoteAndExtent();
}

bool ProductSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sheet && event->type() == QEvent::Resize)
        SheetPanelResize();
    // It stays where the screen area put it, also when the window re-centres the
    // parameter panel and would bring the sheet to that panel's corner.
    if (watched == m_sheet && event->type() == QEvent::Move && !m_sheet->pos().isNull())
        m_sheet->move(0, 0);
    return false;
}
