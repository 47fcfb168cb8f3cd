// Building the main window's areas, tool bar and menu.
#include "app/ui/tfrmmain.h"
#include "widgets/controls.h"
#include "widgets/glyphs.h"
#include "widgets/markedheaderview.h"
#include "widgets/screenarea.h"
#include "widgets/screensplitter.h"
#include "widgets/visibilitywatch.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Makes a flat button at a fixed place in parent, a 32-pixel icon over its caption in a 10-pixel
// font; callers change style and icon size afterwards for the icon-only search buttons and for
// "Indietro". The bar has no layout, so the place given here holds until placeToolBar or RightEdge
// moves the button.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint,
                        const QIcon &icon, int x, int y, int w, int h)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true); // flat
    b->setGeometry(x, y, w, h);
    // Captions such as "Confronto" need the whole 48 pixels.
    b->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
    QFont f = b->font();
    f.setPixelSize(10);
    b->setFont(f);
    return b;
}

// Names the widget and returns it, so creating and naming fit in one expression; the window's
// tests and tools find controls by these names.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The same for a panel made by controls::whitePanel, which takes the name as a QString.
QWidget *whitePanel(QWidget *parent, const char *name)
{
    return controls::whitePanel(parent, QString::fromLatin1(name));
}

// Keeps the logo at the right edge of the tool bar, and the gallery's buttons
// ("Prec." before "Succ.", "Ritorno" over "Succ.") next to it.
class RightEdge : public QObject
{
public:
    // `then`: what keeps to the left of them follows.
    RightEdge(QWidget *bar, QLabel *logo, QToolButton *left, QToolButton *right, QToolButton *back,
              std::function<void()> then)
        : QObject(bar), m_bar(bar), m_logo(logo), m_left(left), m_right(right), m_back(back), m_then(std::move(then))
    {
        // At once, so the buttons stand in place before the bar's first resize arrives.
        place();
        // The filter is a child of the bar, so it lives and goes with it; buildToolBar keeps no
        // pointer to it.
        bar->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Any resize of the bar, including the one placeToolBar sends by hand, places everything
        // again.
        if (e->type() == QEvent::Resize)
            place();
        // False: the bar still handles the event itself.
        return false;
    }

private:
    // Right to left, each from the last: a bar 1330 wide with the 67-wide logo puts it at 1263,
    // "Succ." (37 wide) at 1226, "Prec." 5 pixels further left at 1184, and "Ritorno" at 1226,
    // over "Succ.". The callback runs last because it reads these new x positions.
    void place()
    {
        m_logo->move(m_bar->width() - m_logo->width(), 0);
        m_right->move(m_logo->x() - m_right->width(), 0);
        m_left->move(m_right->x() - 5 - m_left->width(), 0);
        m_back->move(m_right->x(), 0);
        m_then();
    }

    QWidget *m_bar;
    QLabel *m_logo;
    QToolButton *m_left;
    QToolButton *m_right;
    QToolButton *m_back;
    std::function<void()> m_then;
};

// The logo opens the about window; the click is forwarded as a signal-free callback.
class ClickableLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // Empty unless set; then a release only does what QLabel does.
    std::function<void()> onClick;

protected:
    // Qt delivers the release to the widget that took the press, so a press on the logo released
    // outside it still calls onClick.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (onClick)
            onClick();
    }
};

} // namespace

// Stacks the central column top to bottom with no margins or spacing: tool bar (74 high),
// comparison strip (25), the splitter with the screen area over the grid, the message tab (80) and
// a 9-pixel progress bar; the three status labels go into the status bar. The constructor inserts
// PanelDirectory at index 2 afterwards, so this order is what puts it under the strip.
void TfrmMain::buildAreas()
{
    auto *central = new QWidget(this);
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    setCentralWidget(central);

    ButtonsPanel = named(new QWidget(central), "ButtonsPanel");
    // The tablet aspect raises it to 92 in placeToolBar.
    ButtonsPanel->setFixedHeight(74);
    v->addWidget(ButtonsPanel);

    MainPanel = whitePanel(central, "MainPanel");
    MainPanel->setFixedHeight(25);
    LabelProdottiInConfronto = named(new QLabel(QStringLiteral("Prodotti nel pannello di confronto:"), MainPanel),
                                     "LabelProdottiInConfronto");
    // Fixed coordinates inside the strip, which has no layout: the caption starts at 8 and the
    // navy count at 185, just after it.
    LabelProdottiInConfronto->move(8, 5);
    LabelProdConfronto = named(new QLabel(MainPanel), "LabelProdConfronto");
    LabelProdConfronto->move(185, 4);
    QFont navy = LabelProdConfronto->font();
    navy.setPixelSize(13);
    navy.setBold(true);
    LabelProdConfronto->setFont(navy);
    LabelProdConfronto->setStyleSheet(QStringLiteral("color: navy"));
    v->addWidget(MainPanel);
    // PanelDirectory goes here (index 2), created by the constructor.

    screenSplitter = new ScreenSplitter(central);
    ScreenPanelContainer = new ScreenArea(screenSplitter);
    // The parameter panel scrolls where the area has no room for every parameter; it
    // and its scroll area show the area's background and its caption through.
    ScreenPanelScroll = named(new QScrollArea(ScreenPanelContainer), "ScreenPanelScroll");
    ScreenPanelScroll->setFrameShape(QFrame::NoFrame);
    ScreenPanelScroll->setAlignment(Qt::AlignCenter);
    ScreenPanelScroll->viewport()->setAutoFillBackground(false);
    ScreenPanelScroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the parameters, not their frame
    // Made without a parent: setWidget below reparents it into the scroll area.
    ScreenPanel = named(new QWidget, "ScreenPanel");
    ScreenPanelScroll->setWidget(ScreenPanel);
    ScreenPanel->setAutoFillBackground(false);
    ScreenPanelContainer->addFiller(ScreenPanelScroll);
    PanelShowArticoli = whitePanel(ScreenPanelContainer, "PanelShowArticoli");
    ScreenPanelContainer->addFiller(PanelShowArticoli);
    // Unlike the views around it, not a filler: placePanels gives it ScreenPanel's geometry, and
    // FormResize moves it with ScreenPanel when the data sheet is in panel mode.
    SheetPanel = whitePanel(ScreenPanelContainer, "SheetPanel");
    PanelImageArticolo = whitePanel(ScreenPanelContainer, "PanelImageArticolo");
    ScreenPanelContainer->addFiller(PanelImageArticolo);
    ScrollBoxConfronto = named(new QScrollArea(ScreenPanelContainer), "ScrollBoxConfronto");
    ScrollBoxConfronto->setFrameShape(QFrame::NoFrame);
    // The comparison scrolls sideways only.
    ScrollBoxConfronto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScreenPanelContainer->addFiller(ScrollBoxConfronto);

    PanelSG = named(new QWidget(screenSplitter), "PanelSG");
    PanelSG->setMinimumHeight(1);
    auto *sgRow = new QHBoxLayout(PanelSG);
    sgRow->setContentsMargins(0, 0, 0, 0);
    sgRow->setSpacing(0);
    PanelSGLeft = named(new QWidget(PanelSG), "PanelSGLeft");
    // A fixed 5-pixel border (GridLeftBorder) left of the grid.
    PanelSGLeft->setFixedWidth(GridLeftBorder);
    sgRow->addWidget(PanelSGLeft);
    // Not in the row's layout: it sits at its own place in PanelSG, beneath whatever covers it.
    LabelWait = named(new QLabel(PanelSG), "LabelWait");
    LabelWait->lower(); // under the grid: seen only while the refresh hides it
    SG = named(new QTableView(PanelSG), "SG");
    // Set before the settings below, so the bold font and section sizes apply to this header and
    // not to the one it replaces.
    SG->setHorizontalHeader(new widgets::MarkedHeaderView(SG));
    SG->setMinimumHeight(0);
    SG->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG->setSelectionMode(QAbstractItemView::SingleSelection);
    SG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG->setShowGrid(true);
    SG->verticalHeader()->hide();
    SG->verticalHeader()->setDefaultSectionSize(18);
    // Rows may shrink to 1 pixel and columns to 0, below Qt's defaults, so a column can be
    // narrowed to nothing.
    SG->verticalHeader()->setMinimumSectionSize(1);
    SG->horizontalHeader()->setDefaultSectionSize(130);
    SG->horizontalHeader()->setMinimumSectionSize(0);
    QFont bold = SG->horizontalHeader()->font();
    bold.setBold(true);
    SG->horizontalHeader()->setFont(bold);
    sgRow->addWidget(SG);
    screenSplitter->addAreas(ScreenPanelContainer, PanelSG);
    // Stretch 1 on the splitter alone: every other area has a fixed height, so all the window's
    // spare height goes to the screen area and the grid.
    v->addWidget(screenSplitter, 1);

    PGErrori = named(new QTabWidget(central), "PGErrori");
    PGErrori->setFixedHeight(80);
    TSErrori = named(new QWidget(PGErrori), "TSErrori");
    auto *memoBox = new QVBoxLayout(TSErrori);
    memoBox->setContentsMargins(0, 0, 0, 0);
    Memo = named(new QListWidget(TSErrori), "Memo");
    memoBox->addWidget(Memo);
    PGErrori->addTab(TSErrori, QStringLiteral("Messaggi"));
    v->addWidget(PGErrori);

    ProgressBar = named(new QProgressBar(central), "ProgressBar");
    ProgressBar->setFixedHeight(9);
    ProgressBar->setTextVisible(false);
    // 0 to 100: progress is given as a percentage.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    v->addWidget(ProgressBar);

    // Made without a parent; addWidget below puts them in the status bar.
    StatusPanel0 = named(new QLabel(QStringLiteral("Articoli totali: -")), "StatusPanel0");
    StatusPanel0->setMinimumWidth(150);
    StatusPanel1 = named(new QLabel(QStringLiteral("Articoli selezionati: -")), "StatusPanel1");
    StatusPanel1->setFixedWidth(200);
    StatusPanel2 = named(new QLabel(), "StatusPanel2");
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1);
    // Stretch 1: the third label takes the width the first two leave.
    statusBar()->addWidget(StatusPanel2, 1);
}

// Lays the bar out for the desktop aspect at fixed coordinates, then fills m_barPlaces with each
// control's desktop geometry and font beside its tablet geometry, for placeToolBar to switch
// between. Each control's desktop place must be set before it is recorded, since the entries copy
// the geometry current at that moment.
void TfrmMain::buildToolBar()
{
    QWidget *bar = ButtonsPanel;
    sbLoad = toolButton(bar, "sbLoad", QStringLiteral("Lettura"), QStringLiteral("Caricamento"), glyphs::load(), 7, 5,
                        48, 63);
    sbReload = toolButton(bar, "sbReload", QStringLiteral("Ripristina"),
                          QStringLiteral("Ripristina tutti gli articoli"), glyphs::reload(), 60, 5, 48, 63);
    sbConfronto = toolButton(bar, "sbConfronto", QStringLiteral("Confronto"),
                             QStringLiteral("Visualizza il modulo di confronto"), glyphs::compare(), 111, 5, 48, 63);
    sbFoto = toolButton(bar, "sbFoto", QStringLiteral("Foto"), QStringLiteral("Visualizza le foto dei prodotti"),
                        glyphs::photo(), 162, 5, 48, 63);

    // Above the release button, which shows only when one article is left.
    sbIndietro = toolButton(bar, "sbIndietro", QStringLiteral("Indietro"),
                            QStringLiteral("Annulla l'ultima scelta della ricerca (Ctrl+Z)"), glyphs::undo(), 224, 3, 84,
                            36);
    // Text beside a 24-pixel icon in an 84 by 36 box, ending at 39 so btnSblocca fits below it at
    // 41.
    sbIndietro->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbIndietro->setIconSize(QSize(24, 24));
    sbIndietro->setEnabled(false);
    // The Ctrl+Z shortcut lives in a separate action added to the window; it and the button both
    // start disabled.
    actIndietro = new QAction(QStringLiteral("Indietro"), this);
    actIndietro->setObjectName(QStringLiteral("actIndietro"));
    actIndietro->setShortcut(QKeySequence::Undo);
    actIndietro->setEnabled(false);
    // An action's shortcut works only once it is added to a widget, here the window rather than a
    // menu; as a child of the window it is also given a window-wide shortcut context in buildMenu.
    addAction(actIndietro);

    btnSblocca = named(new QPushButton(QStringLiteral("Sblocca i parametri di ricerca"), bar), "btnSblocca");
    btnSblocca->setGeometry(224, 41, 154, 25);
    btnSblocca->hide();

    LabelCodice = named(new QLabel(QStringLiteral("-"), bar), "LabelCodice");
    LabelCodice->move(393, 30);
    EditCodice = named(new QLineEdit(bar), "EditCodice");
    EditCodice->setGeometry(390, 44, 179, 21);
    // Icon only: empty caption and hint.
    sbCercaCodice = toolButton(bar, "sbCercaCodice", QString(), QString(), glyphs::search(), 571, 43, 23, 22);
    sbCercaCodice->setToolButtonStyle(Qt::ToolButtonIconOnly);
    sbCercaCodice->setIconSize(QSize(18, 18));
    RBCodiceIniziaPer = named(new QRadioButton(QStringLiteral("Inizia per"), bar), "RBCodiceIniziaPer");
    // This pair lies in the bar itself, while the producer's pair lies in PanelModoProduttore at
    // (714, 7); the tablet places below account for the difference.
    RBCodiceIniziaPer->setGeometry(506, 8, 65, 17);
    RBCodiceContiene = named(new QRadioButton(QStringLiteral("Contiene"), bar), "RBCodiceContiene");
    RBCodiceContiene->setGeometry(506, 25, 65, 17);

    LabelCodiceOriginale = named(new QLabel(QStringLiteral("-"), bar), "LabelCodiceOriginale");
    LabelCodiceOriginale->move(604, 30);
    EditProduttore = named(new QLineEdit(bar), "EditProduttore");
    EditProduttore->setGeometry(600, 44, 179, 21);
    sbCercaProduttore = toolButton(bar, "sbCercaProduttore", QString(), QString(), glyphs::search(), 785, 43, 23, 22);
    sbCercaProduttore->setToolButtonStyle(Qt::ToolButtonIconOnly);
    sbCercaProduttore->setIconSize(QSize(18, 18));
    PanelModoProduttore = named(new QWidget(bar), "PanelModoProduttore");
    PanelModoProduttore->setGeometry(714, 7, 72, 36);
    RBProduttoreIniziaPer =
        named(new QRadioButton(QStringLiteral("Inizia per"), PanelModoProduttore), "RBProduttoreIniziaPer");
    RBProduttoreIniziaPer->setGeometry(3, 1, 65, 17);
    RBProduttoreContiene =
        named(new QRadioButton(QStringLiteral("Contiene"), PanelModoProduttore), "RBProduttoreContiene");
    RBProduttoreContiene->setGeometry(3, 18, 65, 17);
    // Each pair is a group of its own, named as such: grouped by parent alone, the first
    // pair (whose parent holds the second) took the Tab stop away from the second.
    for (auto pair :
         {std::pair{RBCodiceIniziaPer, RBCodiceContiene}, std::pair{RBProduttoreIniziaPer, RBProduttoreContiene}}) {
        auto *group = new QButtonGroup(bar);
        group->addButton(pair.first);
        group->addButton(pair.second);
        // "Inizia per" starts chosen in each pair; the group keeps the two exclusive.
        pair.first->setChecked(true);
    }

    // All three start at 0,0 and hidden: RightEdge moves them to the right edge, and they show
    // with the gallery.
    sbRitornaFoto =
        toolButton(bar, "sbRitornaFoto", QStringLiteral("Ritorno"), QString(), glyphs::back(), 0, 0, 48, 74);
    sbLeft = toolButton(bar, "sbLeft", QStringLiteral("Prec."), QString(), glyphs::left(), 0, 0, 37, 74);
    sbRight = toolButton(bar, "sbRight", QStringLiteral("Succ."), QString(), glyphs::right(), 0, 0, 37, 74);
    for (QToolButton *b : {sbRitornaFoto, sbLeft, sbRight})
        b->hide();
    auto *logo = new ClickableLabel(bar);
    logo->setObjectName(QStringLiteral("ImageLogo"));
    // 67 by 74 pixels: the full height of the desktop bar.
    logo->setPixmap(glyphs::logo(67, 74));
    logo->setGeometry(0, 0, 67, 74);
    logo->setCursor(Qt::PointingHandCursor);
    logo->onClick = [this] { Q_EMIT logoClicked(); };
    ImageLogo = logo;
    // Owned by the bar as its QObject parent.
    new RightEdge(bar, ImageLogo, sbLeft, sbRight, sbRitornaFoto, [this] { fitQuickSearches(); });
    // The arrows come and go with the gallery: the room they leave changes with them.
    new VisibilityWatch({sbLeft}, [this] { fitQuickSearches(); }, this);

    // In the tablet aspect each quick search is a group of two rows a finger high: its
    // title over the field and its button, the two ways one over the other beside them
    // (so the arrows still move between them). `pair`: where the ways' parent lies in the bar.
    const auto group = [](int x, QPoint pair, QWidget *title, QWidget *first, QWidget *second, QWidget *edit,
                          QWidget *go) {
        // Where the two ways go, in their parent's coordinates: for the code group (x 500, parent
        // the bar) that is (708, 4); for the producer group (x 818) it is (1026, 4) minus the
        // panel's own place (1026, 4), so (0, 0) inside PanelModoProduttore.
        const QPoint at = QPoint(x + 208, 4) - pair;
        // Title 204 wide over a 160-wide field and a 40-wide button 4 apart; the ways start 208
        // from x, the second 44 below the first, both 40 high within the 92-high bar.
        return std::vector<fingers::Placed>{{title, title->geometry(), {x, 14, 204, 22}, title->font()},
                                            {first, first->geometry(), {at, QSize(100, 40)}, first->font()},
                                            {second, second->geometry(), {at + QPoint(0, 44), QSize(100, 40)},
                                             second->font()},
                                            {edit, edit->geometry(), {x, 48, 160, 40}, edit->font()},
                                            {go, go->geometry(), {x + 164, 48, 40, 40}, go->font()}};
    };
    // The producer group's tablet x: 500 plus the code group's 208 and its 100-wide ways, then 10
    // pixels between.
    const int second = 818;
    // PanelModoProduttore becomes 100 by 84 at (1026, 4): room for two 40-high ways 44 apart.
    m_barPlaces = {{sbIndietro, sbIndietro->geometry(), {224, 4, 150, 40}, sbIndietro->font()},
                   {btnSblocca, btnSblocca->geometry(), {224, 48, 270, 40}, btnSblocca->font()},
                   {PanelModoProduttore, PanelModoProduttore->geometry(), {second + 208, 4, 100, 84},
                    PanelModoProduttore->font()}};
    for (const auto &g : {group(500, {}, LabelCodice, RBCodiceIniziaPer, RBCodiceContiene, EditCodice, sbCercaCodice),
                          group(second, {second + 208, 4}, LabelCodiceOriginale, RBProduttoreIniziaPer,
                                RBProduttoreContiene, EditProduttore, sbCercaProduttore)})
        m_barPlaces.insert(m_barPlaces.end(), g.begin(), g.end());
    // The gallery's buttons keep to the right edge (RightEdge places them across).
    for (QToolButton *b : {sbLeft, sbRight, sbRitornaFoto}) {
        // The caption's width at the least finger font, plus 10 pixels.
        const int caption = QFontMetrics(fingers::atLeast(b->font())).horizontalAdvance(b->text()) + 10;
        // x and y stay 0 since RightEdge places them; 92 is the tablet bar's height; the width is
        // the largest of the present width, fingers::Size plus 4 and the caption.
        m_barPlaces.push_back({b, b->geometry(), {0, 0, std::max({b->width(), fingers::Size + 4, caption}), 92}, b->font()});
    }
}

void TfrmMain::fitQuickSearches()
{
    // RightEdge calls this on every bar resize; in the desktop aspect the places from buildToolBar
    // stand untouched.
    if (!m_tabletBar)
        return;
    // The two groups as placed for a wide window, or, where the gallery's arrows (the
    // logo while they are hidden) would cover the second, both kept to the left of them,
    // their fields narrowed as needed. Never over "Indietro": on a screen too narrow for
    // both even so, the second runs under the arrows rather than the first over it.
    constexpr int Ways = 100, Gap = 4, Between = 8, LeastEdit = 90, NarrowestEdit = 48;
    // "Indietro" spans 224 to 374 in the tablet aspect, so 380 leaves 6 pixels after it.
    constexpr int AfterIndietro = 380;
    const int go = fingers::Size;
    // RightEdge has already placed the arrows and logo when it calls this; 6 pixels are kept clear
    // of them.
    const int rightLimit = (sbLeft->isHidden() ? ImageLogo->x() : sbLeft->x()) - 6;
    int edit = 160;
    // The tablet places of m_barPlaces, with a 160-wide field.
    int x1 = 500, x2 = 818;
    if (x2 + edit + 2 * Gap + go + Ways > rightLimit) {
        // Worked through, taking go as 40 and rightLimit as 1000: 818+160+8+40+100 = 1126 exceeds
        // 1000, so fits = (1000-380-8)/2 - 148 = 158, edit = 158, width = 306, x2 = max(694, 694)
        // = 694 and x1 = 380.
        const int fits = (rightLimit - AfterIndietro - Between) / 2 - (2 * Gap + go + Ways);
        // The floor is 90 while fits reaches it, dropping to 48 only below that; the ceiling is
        // the 160 of a wide window.
        edit = std::clamp(fits, fits < LeastEdit ? NarrowestEdit : LeastEdit, edit);
        const int width = edit + 2 * Gap + go + Ways;
        // The second bound keeps x1 at 380 or more, so on a very narrow bar the second group runs
        // past rightLimit rather than the first over "Indietro".
        x2 = std::max(rightLimit - width, AfterIndietro + width + Between);
        x1 = x2 - Between - width;
    }
    // `ways`: the panel holding the two ways, or none when they lie in the bar itself.
    const auto group = [&](int x, QWidget *title, QWidget *ways, QWidget *field, QWidget *button) {
        title->setGeometry(x, 14, edit + Gap + go, 22);
        field->setGeometry(x, 48, edit, 40);
        button->setGeometry(x + edit + Gap, 48, go, 40);
        const QPoint at(x + edit + 2 * Gap + go, 4);
        // The producer's ways move with their panel; the code group's lie in the bar and move one
        // by one, 44 apart.
        if (ways) {
            ways->move(at);
        } else {
            RBCodiceIniziaPer->move(at);
            RBCodiceContiene->move(at + QPoint(0, 44));
        }
    };
    group(x1, LabelCodice, nullptr, EditCodice, sbCercaCodice);
    group(x2, LabelCodiceOriginale, PanelModoProduttore, EditProduttore, sbCercaProduttore);
    // Under "Indietro", as wide as the room left of the first group; its text as large as fits.
    const int room = std::max(x1 - 230, 100);
    btnSblocca->setGeometry(224, 48, std::min(270, room), 40);
    QFont f = fingers::atLeast(btnSblocca->font());
    // Shrinks a point at a time until the text plus 16 pixels of margin fits, stopping at 8
    // points.
    while (f.pointSizeF() > 8 && QFontMetrics(f).horizontalAdvance(btnSblocca->text()) + 16 > btnSblocca->width())
        f.setPointSizeF(f.pointSizeF() - 1);
    btnSblocca->setFont(f);
}

void TfrmMain::placeToolBar(bool tablet)
{
    // Set first: fitQuickSearches, reached through the resize below, acts only when it is true.
    m_tabletBar = tablet;
    ButtonsPanel->setFixedHeight(tablet ? 92 : 74);
    ButtonsPanel->resize(ButtonsPanel->width(), tablet ? 92 : 74);
    fingers::place(tablet, m_barPlaces);
    // The logo's neighbours take their places along the right edge again.
    QResizeEvent again(ButtonsPanel->size(), ButtonsPanel->size());
    // Sent by hand and handled at once, so RightEdge runs place() and fitQuickSearches in the new
    // aspect even when the bar's width has not changed.
    QCoreApplication::sendEvent(ButtonsPanel, &again);
}

// Builds File, Visualizza and Aiuti. Of these, "Mostra il numero di articoli", "Leggi il catalogo
// all'avvio", "Uscita dal programma" and "Schermo intero" are left enabled at the end, the rest
// disabled. The last loop reaches every QAction under the window, menu actions and actIndietro
// alike.
void TfrmMain::buildMenu()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuApriCatalogo = mnuFile->addAction(QStringLiteral("Apri catalogo..."));
    mnuApriCatalogo->setObjectName(QStringLiteral("mnuApriCatalogo"));
    mnuApriCatalogo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuConfig = mnuFile->addAction(QStringLiteral("Pannello di configurazione"));
    mnuConfig->setObjectName(QStringLiteral("mnuConfig"));
    mnuConfig->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    mnuConfig->setCheckable(true);
    mnuConfigurazioni = mnuFile->addMenu(QStringLiteral("Configurazioni"));
    mnuConfigurazioni->setObjectName(QStringLiteral("mnuConfigurazioni"));
    mnuCaricaDefault = mnuConfigurazioni->addAction(QStringLiteral("Carica la configurazione di default"));
    mnuCaricaDefault->setObjectName(QStringLiteral("mnuCaricaDefault"));
    mnuSalvaDefault = mnuConfigurazioni->addAction(QStringLiteral("Salva la configurazione di default"));
    mnuSalvaDefault->setObjectName(QStringLiteral("mnuSalvaDefault"));
    mnuSalvaDefault->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuConfigurazioni->addSeparator();
    mnuCaricaConfigurazioneConNome =
        mnuConfigurazioni->addAction(QStringLiteral("Carica una configurazione con nome..."));
    mnuCaricaConfigurazioneConNome->setObjectName(QStringLiteral("mnuCaricaConfigurazioneConNome"));
    mnuSalvaConfigurazioneConNome = mnuConfigurazioni->addAction(QStringLiteral("Salva la configurazione con nome..."));
    mnuSalvaConfigurazioneConNome->setObjectName(QStringLiteral("mnuSalvaConfigurazioneConNome"));
    mnuCreaRegole = mnuFile->addAction(QStringLiteral("Crea il file delle regole..."));
    mnuCreaRegole->setObjectName(QStringLiteral("mnuCreaRegole"));
    mnuEsporta = mnuFile->addAction(QStringLiteral("Esporta articoli selezionati..."));
    mnuEsporta->setObjectName(QStringLiteral("mnuEsporta"));
    mnuFile->addSeparator();
    // What the screen area shows (a product sheet, the comparison, a page of photos).
    mnuStampa = mnuFile->addAction(QStringLiteral("Stampa..."));
    mnuStampa->setObjectName(QStringLiteral("mnuStampa"));
    mnuStampa->setShortcut(QKeySequence::Print);
    mnuSalvaPdf = mnuFile->addAction(QStringLiteral("Salva PDF..."));
    mnuSalvaPdf->setObjectName(QStringLiteral("mnuSalvaPdf"));
    mnuFile->addSeparator();
    mnuMostraNumeroArticoli = mnuFile->addAction(QStringLiteral("Mostra il numero di articoli"));
    mnuMostraNumeroArticoli->setObjectName(QStringLiteral("mnuMostraNumeroArticoli"));
    mnuMostraNumeroArticoli->setCheckable(true);
    // Starts checked.
    mnuMostraNumeroArticoli->setChecked(true);
    mnuLeggiAllAvvio = mnuFile->addAction(QStringLiteral("Leggi il catalogo all'avvio"));
    mnuLeggiAllAvvio->setObjectName(QStringLiteral("mnuLeggiAllAvvio"));
    mnuLeggiAllAvvio->setCheckable(true);
    // The catalogues read last go before it (RecentCatalogues).
    mnuSeparatoreUscita = mnuFile->addSeparator();
    mnuUscita = mnuFile->addAction(QStringLiteral("Uscita dal programma"));
    mnuUscita->setObjectName(QStringLiteral("mnuUscita"));
    mnuUscita->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // Closing goes through closeEvent, which saves the window's place.
    connect(mnuUscita, &QAction::triggered, this, &QWidget::close);

    // For a counter or a kiosk: the options join it when the per-user file is known.
    mnuVisualizza = menuBar()->addMenu(QStringLiteral("Visualizza"));
    mnuVisualizza->setObjectName(QStringLiteral("mnuVisualizza"));
    mnuSchermoIntero = mnuVisualizza->addAction(QStringLiteral("Schermo intero"));
    mnuSchermoIntero->setObjectName(QStringLiteral("mnuSchermoIntero"));
    mnuSchermoIntero->setShortcut(QKeySequence(Qt::Key_F11));
    mnuSchermoIntero->setCheckable(true);
    // changeEvent sets the check mark with signals blocked, so a change made by the window system
    // does not come back here as a toggle.
    connect(mnuSchermoIntero, &QAction::toggled, this, &TfrmMain::setFullScreen);
    mnuVisualizza->addSeparator();

    mnuAiuti = menuBar()->addMenu(QStringLiteral("Aiuti"));
    mnuAiuti->setObjectName(QStringLiteral("mnuAiuti"));
    mnuManuale = mnuAiuti->addAction(QStringLiteral("Manuale del programma"));
    mnuManuale->setObjectName(QStringLiteral("mnuManuale"));
    mnuManuale->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuAiuti->addSeparator();
    mnuControlloAggiornamenti = mnuAiuti->addAction(QStringLiteral("Controllo aggiornamenti"));
    mnuControlloAggiornamenti->setObjectName(QStringLiteral("mnuControlloAggiornamenti"));
    mnuAiuti->addSeparator();
    mnuQuindora = mnuAiuti->addAction(QStringLiteral("Visita il sito Internet di Quindora"));
    mnuQuindora->setObjectName(QStringLiteral("mnuQuindora"));
    mnuMorvane = mnuAiuti->addAction(QStringLiteral("Visita il sito Internet di Morvane Sistemi Informatici"));
    mnuMorvane->setObjectName(QStringLiteral("mnuMorvane"));
    mnuLintravo = mnuAiuti->addAction(QStringLiteral("Visita il sito Internet di Lintravo"));
    mnuLintravo->setObjectName(QStringLiteral("mnuLintravo"));
    mnuAiuti->addSeparator();
    mnuAbout = mnuAiuti->addAction(QStringLiteral("Informazioni su Morvane Quindora"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuAbout->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

    // Commands that their subsystems wire when they are built stay disabled until then.
    for (QAction *a : {mnuApriCatalogo, mnuConfig, mnuCaricaDefault, mnuSalvaDefault, mnuCaricaConfigurazioneConNome,
                       mnuSalvaConfigurazioneConNome, mnuCreaRegole, mnuEsporta, mnuStampa, mnuSalvaPdf, mnuManuale,
                       mnuControlloAggiornamenti,
                       mnuQuindora, mnuMorvane, mnuLintravo, mnuAbout})
        a->setEnabled(false);
    // Shortcuts work from anywhere in the window.
    for (QAction *a : findChildren<QAction *>())
        a->setShortcutContext(Qt::WindowShortcut);
}
