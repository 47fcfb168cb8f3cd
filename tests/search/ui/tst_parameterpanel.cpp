// The parameter panel on the real main window: layout numbers of both display
// modes and aspects, what a build creates and discards, and the states the
// refresh and the user's picks give a parameter.
#include "support/mainwindow.h"
#include "searchfixture.h"
#include "catalogue/ui/cataloguegrid.h"
#include "comparison/ui/comparison.h"
#include <QTimer>

#include "catalogue/ui/loadsequence.h"
#include "comparison/core/comparisongrids.h"
#include "search/ui/linklabel.h"
#include "search/ui/valuebox.h"
#include "settings/ui/configpanel.h"
#include "widgets/messageboxes.h"
#include "widgets/screenarea.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Fills both file fields of the configuration panel and presses the load tool button, as a user
// would; exactly one `loaded` signal must have come by the time the click returns, so the load has
// to finish within the click.
void lettura(TfrmMain &w, const QString &catalogue, const QString &rules)
{
    testwin::configPanel(w).FilenameEdit1->setText(catalogue);
    testwin::configPanel(w).FilenameEdit2->setText(rules);
    // The spy is made before the click so that a signal sent during the click is counted.
    QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);
    QTest::mouseClick(ui::find<QToolButton>(w, "sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.count(), 1);
}

// Maps the part's top-left corner into the ScreenPanelContainer and keeps its size, so a part
// nested at any depth comes back in the container's own coordinates.
QRect inArea(const TfrmMain &w, const QWidget *part)
{
    return QRect(part->mapTo(ui::find<ScreenArea>(w, "ScreenPanelContainer"), QPoint(0, 0)), part->size());
}

// Moves a scroll bar as a user would until `span` (panel coordinates) is in the view.
void scrollTo(QScrollBar *bar, int first, int last, int view)
{
    // Example: a view of 300, the bar at 0 and a span of 350..400; 400 >= 300, so the bar goes to
    // 101 and shows 101..400. The first check then sees 350 >= 101 and leaves it. When the span is
    // longer than the view, the second check wins and its start shows.
    if (last >= bar->value() + view)
        bar->setValue(last - view + 1);
    // Run after the end check on purpose: of the two edges, the start is the one left in sight.
    if (first < bar->value())
        bar->setValue(first);
}

// Every title and value box lies whole on the panel and, scrolled to when the area
// has no room for it, whole in the area's view. Returns the first column that is not.
int firstUnreachable(TfrmMain &w)
{
    const ParameterPanel &p = testwin::parameterPanel(w);
    const QWidget *view = ui::find<QScrollArea>(w, "ScreenPanelScroll")->viewport();
    // Columns run from 0 to MaxItems inclusive, the range a build can give parameters; columns
    // without one are skipped.
    for (int c = 0; c <= MaxItems; ++c) {
        if (!p.hasParameter(c))
            continue;
        // Both the title and the value box of the column must pass.
        for (QWidget *part : std::initializer_list<QWidget *>{p.parameter(c).title, p.parameter(c).box}) {
            const QRect r = part->geometry();
            // A part that hangs off ScreenPanel's own rectangle fails here, before any scrolling
            // is tried.
            if (!ui::find<QWidget>(w, "ScreenPanel")->rect().contains(r))
                return c;
            // Each axis is scrolled on its own, so a part out of view in both directions is
            // brought in on both.
            scrollTo(ui::find<QScrollArea>(w, "ScreenPanelScroll")->horizontalScrollBar(), r.left(), r.right(),
                     view->width());
            scrollTo(ui::find<QScrollArea>(w, "ScreenPanelScroll")->verticalScrollBar(), r.top(), r.bottom(),
                     view->height());
            // After scrolling, the part is mapped into the viewport and must lie whole in it; a
            // part wider or taller than the view fails here.
            if (!view->rect().contains(QRect(part->mapTo(view, QPoint(0, 0)), part->size())))
                return c;
        }
    }
    // -1 stands for "every part reachable", the value the tests compare against.
    return -1;
}

// The same without scrolling: every parameter in sight.
int firstOutOfSight(const TfrmMain &w)
{
    // Nothing is scrolled here: each part is measured against the container as things stand,
    // through inArea, so every parameter must already be in sight.
    const ParameterPanel &p = testwin::parameterPanel(w);
    for (int c = 0; c <= MaxItems; ++c) {
        if (!p.hasParameter(c))
            continue;
        for (const QWidget *part : std::initializer_list<const QWidget *>{p.parameter(c).title, p.parameter(c).box})
            if (!ui::find<ScreenArea>(w, "ScreenPanelContainer")->rect().contains(inArea(w, part)))
                return c;
    }
    return -1;
}
} // namespace

// Each test builds its own main window on the stack, so no layout or selection carries from one
// test to the next; only the process-wide message hook and the environment are set in init.
class TestParameterPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this before each test function, data rows included.
    void init();
    void sideBySideFillsColumnsTopToBottom();
    void stackedStartsNewColumnNearTheBottom();
    void tabletButtonBesideNarrowerBox_data();
    void tabletButtonBesideNarrowerBox();
    void markersAndComparisonTitles();
    void unknownDisplayModeLaysOutNothing();
    void columnsBeyondTheArraysGetNoParameter();
    void secondBuildLeavesNoControlOfTheFirst();
    void refreshStates();
    void pickingChoosesAndCancClears();
    void programTextsRaiseNoChange();
    void burstOfChangesGivesOneRefresh();
    void ripristinaClearsEveryChoice();
    void letturaWithTheConfigurationPanelOpen_data();
    void letturaWithTheConfigurationPanelOpen();
    void wideCatalogueInASmallWindowScrolls_data();
    void longTitleEndsInAnEllipsis();
    void wideCatalogueInASmallWindowScrolls();

private:
    // Replaced in each init; the previous directory is deleted along with the old pointer.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestParameterPanel::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    // Points the per-user configuration location at an empty directory for each test, on platforms
    // that read XDG_CONFIG_HOME, so settings saved by one test cannot reach the next.
    qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
    // Every message, whatever its kind and text, goes to a hook that answers false; set before
    // each test, so every window built afterwards meets it.
    msg::setHook([](msg::Kind, const QString &) { return false; });
}

void TestParameterPanel::sideBySideFillsColumnsTopToBottom()
{
    TfrmMain w;
    w.show();
    // Side by side, desktop aspect, four columns.
    useLayout(w, Affiancato, false, 4);
    installCatalogue(w, wideCatalogue(25, 10));
    const LayoutSet &ws = w.settings().Working;
    // With 25 parameters in four columns, a column holds seven, so the panel is seven row steps
    // high plus the top margin and 20 pixels.
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->height(), 7 * ws.yStep + ws.yStart + 20);
    const int LabelWidth = w.settings().LabelWidth;
    // The width left after both outer margins and four boxes with their gaps, shared among four
    // titles; e.g. with a panel 1000 wide, xStart 10, ItemWidth 180 and xGap 10: (1000 - 20 - 760)
    // / 4 = 55.
    QCOMPARE(LabelWidth,
             (ui::find<QWidget>(w, "ScreenPanel")->width() - 2 * ws.xStart - (ws.ItemWidth + ws.xGap) * 4) / 4);
    ParameterPanel &p = testwin::parameterPanel(w);
    QMap<int, int> perColumn;
    for (int c = 0; c < 25; ++c) {
        // c / 7 picks the column and c % 7 the row: c = 24 gives column 3, row 3, so the last
        // column holds 21..24, four parameters.
        const int col = c / 7;
        // One column step is title plus box plus 5 pixels.
        const int x = ws.xStart + col * (LabelWidth + ws.ItemWidth + 5);
        const int y = ws.yStart + (c % 7) * ws.yStep;
        // Titles sit 5 pixels below their row's top, which the box starts on.
        QCOMPARE(p.parameter(c).title->geometry().topLeft(), QPoint(x, y + 5));
        QCOMPARE(p.parameter(c).title->width(), LabelWidth);
        QCOMPARE(p.parameter(c).box->pos(), QPoint(x + LabelWidth + ws.xGap, y));
        QCOMPARE(p.parameter(c).box->width(), ws.ItemWidth);
        // The clear link ends where the box ends.
        QCOMPARE(p.parameter(c).clear->x() + p.parameter(c).clear->width(), x + LabelWidth + ws.xGap + ws.ItemWidth);
        // The range link ends where the title's room ends, just before the gap.
        QCOMPARE(p.parameter(c).range->x() + p.parameter(c).range->width(), x + LabelWidth);
        QCOMPARE(p.parameter(c).range->text(), QStringLiteral("(R)"));
        QVERIFY(p.parameter(c).title->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
        ++perColumn[col];
    }
    // QMap gives its values in key order, columns 0 to 3.
    QCOMPARE(perColumn.values(), (QList<int>{7, 7, 7, 4}));
}

void TestParameterPanel::stackedStartsNewColumnNearTheBottom()
{
    TfrmMain w;
    w.show();
    useLayout(w, Sovrapposto, false);
    // Read before the build to show that stacking leaves LabelWidth as it was.
    const int widthBefore = w.settings().LabelWidth;
    installCatalogue(w, wideCatalogue(40, 5));
    const LayoutSet &ws = w.settings().Working; // 10, 10, 10, 15, 42, 180
    // A stacked panel is exactly as high as its container.
    const int H = ui::find<QWidget>(w, "ScreenPanel")->height();
    QCOMPARE(H, ui::find<ScreenArea>(w, "ScreenPanelContainer")->height());
    QCOMPARE(w.settings().LabelWidth, widthBefore);
    ParameterPanel &p = testwin::parameterPanel(w);
    int columns = 1;
    QCOMPARE(p.parameter(0).title->pos(), QPoint(ws.xStart, ws.yStart));
    for (int c = 0; c < 40; ++c) {
        const int x = p.parameter(c).title->x();
        const int y = p.parameter(c).title->y();
        // A column change shows as a change of the title's x.
        if (c > 0 && x != p.parameter(c - 1).title->x()) {
            // A new column: the next top would have been 80 pixels or less above the bottom.
            QCOMPARE(x, p.parameter(c - 1).title->x() + ws.ItemWidth + ws.xGap);
            // A column is closed once the next top would come within 80 pixels of the bottom.
            QVERIFY(p.parameter(c - 1).title->y() + ws.yStep >= H - 80);
            QCOMPARE(y, ws.yStart);
            ++columns;
        } else if (c > 0) {
            // Inside a column each title is one row step below the one before, and every top stays
            // above H - 80.
            QCOMPARE(y, p.parameter(c - 1).title->y() + ws.yStep);
            QVERIFY(y < H - 80);
        }
        // The box hangs yGap below its title, at the same x.
        QCOMPARE(p.parameter(c).box->pos(), QPoint(x, y + ws.yGap));
        // Here the range link follows the title on its line, 5 pixels after it, and reads "Range"
        // rather than "(R)".
        QCOMPARE(p.parameter(c).range->pos(), QPoint(x + p.parameter(c).title->width() + 5, y));
        QCOMPARE(p.parameter(c).clear->x() + p.parameter(c).clear->width(), x + p.parameter(c).box->width());
        QCOMPARE(p.parameter(c).range->text(), QStringLiteral("Range"));
    }
    // Forty parameters must overflow at least one column of this area, or the branch above was
    // never tested.
    QVERIFY(columns > 1);
}

void TestParameterPanel::tabletButtonBesideNarrowerBox_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("side by side") << int(Affiancato);
    QTest::newRow("stacked") << int(Sovrapposto);
}

void TestParameterPanel::tabletButtonBesideNarrowerBox()
{
    QFETCH(int, mode);
    TfrmMain w;
    w.show();
    // Tablet aspect on, in the mode of this data row.
    useLayout(w, mode, true);
    installCatalogue(w, wideCatalogue(6, 5));
    ParameterPanel &p = testwin::parameterPanel(w);
    for (int c = 0; c < 6; ++c) {
        const ValueBox *box = p.parameter(c).box;
        const QToolButton *b = p.parameter(c).tablet;
        QVERIFY(box->simpleStyle());
        // A finger wide and high, beside a box as high.
        QCOMPARE(box->width(), w.settings().Working.ItemWidth - 45);
        QCOMPARE(b->size(), QSize(40, 40));
        QCOMPARE(box->height(), 40);
        QCOMPARE(b->pos(), QPoint(box->x() + box->width() + 1, box->y()));
        // An unchosen parameter's button shows the list face; a choice turns it to Clear, as
        // ripristinaClearsEveryChoice checks.
        QCOMPARE(p.tabletFace(c), ParameterPanel::TabletFace::List);
        QVERIFY(b->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
    }
    // The simple style opens no list of its own: the tablet button does.
    p.parameter(0).box->showPopup();
    // showPopup on a simple-style box must leave its own list view hidden.
    QVERIFY(!p.parameter(0).box->view()->isVisible());
}

void TestParameterPanel::markersAndComparisonTitles()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, false);
    // "!" makes a column that gets no parameter and no comparison title; "#" makes one that keeps
    // its parameter, its title without the marker.
    installCatalogue(w, makeCatalogue({"Codice", "!Note", "#Interno", "Colore"},
                                      {{"a1", "n", "i1", "red"}, {"a2", "n", "i2", "blue"}}));
    ParameterPanel &p = testwin::parameterPanel(w);
    QVERIFY(!p.hasParameter(1));
    QVERIFY(p.hasParameter(2));
    QCOMPARE(p.parameter(2).title->text(), QStringLiteral("Interno"));
    QCOMPARE(ParameterPanel::columnOf(p.parameter(3).box), 3);
    QCOMPARE(ParameterPanel::columnOf(p.parameter(3).clear), 3);
    const ComparisonGrids &cg = testwin::comparison(w).grids();
    // One comparison row per catalogue column, four in all.
    QCOMPARE(cg.SGConfronto.rowCount(), 4);
    QCOMPARE(cg.SGConfrontoDB.rowCount(), 4);
    QCOMPARE(cg.SGConfronto.cell(0, 1), QString());
    QCOMPARE(cg.SGConfronto.cell(0, 2), QStringLiteral("Interno"));
    QCOMPARE(cg.SGConfrontoDB.cell(0, 3), QStringLiteral("Colore"));
    QCOMPARE(cg.fixedRows, 2);
    // Hidden in the grid, searched all the same.
    QVERIFY(ui::find<QTableView>(w, "SG")->isColumnHidden(1));
    QVERIFY(ui::find<QTableView>(w, "SG")->isColumnHidden(2));
    QVERIFY(!ui::find<QTableView>(w, "SG")->isColumnHidden(3));
    QCOMPARE(p.parameter(2).box->items(), (QStringList{"i1", "i2"}));
}

void TestParameterPanel::unknownDisplayModeLaysOutNothing()
{
    TfrmMain w;
    w.show();
    // Mode 0 is neither layout; LabelWidth is preset to 77 to show that the build leaves it
    // untouched.
    useLayout(w, 0, false);
    w.settings().LabelWidth = 77;
    const QRect before = ui::find<QWidget>(w, "ScreenPanel")->geometry();
    installCatalogue(w, wideCatalogue(5, 3));
    ParameterPanel &p = testwin::parameterPanel(w);
    // The parameters are created all the same, only never placed or shown.
    QVERIFY(p.hasParameter(4));
    for (int c = 0; c < 5; ++c) {
        QVERIFY(!p.parameter(c).title->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
        QVERIFY(!p.parameter(c).box->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
    }
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->size(), before.size());
    QCOMPARE(w.settings().LabelWidth, 77);
}

void TestParameterPanel::columnsBeyondTheArraysGetNoParameter()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, false, 0); // NumColumn below 1 lays out one column
    // 150 catalogue columns, more than there are parameter slots.
    installCatalogue(w, wideCatalogue(150, 20));
    ParameterPanel &p = testwin::parameterPanel(w);
    QVERIFY(p.hasParameter(MaxItems));
    // One box per slot, 0 to MaxItems; the columns beyond get none, while the grid below keeps all
    // 150.
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<ValueBox *>().size(), MaxItems + 1);
    QCOMPARE(w.catalogue().SG.colCount(), 150);
    QCOMPARE(testwin::catalogueGrid(w).model()->columnCount(), 150);
    QVERIFY(w.settings().LabelWidth > 0);
}

void TestParameterPanel::secondBuildLeavesNoControlOfTheFirst()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, true);
    installCatalogue(w, wideCatalogue(20, 5));
    // A second build of a different kind: stacked, without tablet buttons, three columns.
    useLayout(w, Sovrapposto, false);
    installCatalogue(w, wideCatalogue(3, 5));
    // Runs pending deferred deletions first, so the counts see only live children; controls of the
    // first build released with deleteLater would otherwise still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<ValueBox *>().size(), 3);
    // Nine labels, three for each of the three parameters.
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<QLabel *>().size(), 3 * 3);
    // Tablet aspect is off now, so not one tool button may be left from the first build.
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<QToolButton *>().size(), 0);
    ParameterPanel &p = testwin::parameterPanel(w);
    QVERIFY(!p.hasParameter(3));
    // The tablet pointer of a desktop build is null.
    QVERIFY(!p.parameter(0).tablet);
}

void TestParameterPanel::refreshStates()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, false);
    // Vuoto holds only "-", Unico one value, +Peso three different values, +Due two.
    installCatalogue(
        w, makeCatalogue({"Codice", "Vuoto", "Unico", "+Peso", "+Due"},
                         {{"a1", "-", "x", "1", "1"}, {"a2", "-", "x", "2", "2"}, {"a3", "-", "x", "3", "1"}}));
    ParameterPanel &p = testwin::parameterPanel(w);
    // "-" only: empty, disabled box and title.
    QCOMPARE(p.parameter(1).box->text(), QString());
    QVERIFY(!p.parameter(1).box->isEnabled());
    QVERIFY(!p.parameter(1).title->isEnabled());
    // The empty parameter takes the unique-value colour although it is disabled.
    QCOMPARE(p.parameter(1).box->color(), ColorUnique());
    // One value: shown, box disabled, title enabled.
    QCOMPARE(p.parameter(2).box->text(), QStringLiteral("x"));
    QVERIFY(!p.parameter(2).box->isEnabled());
    QVERIFY(p.parameter(2).title->isEnabled());
    // Several: enabled, window colour, empty text; range link from three values on.
    QVERIFY(p.parameter(3).box->isEnabled());
    QCOMPARE(p.parameter(3).box->color(), ColorWindow());
    // From three values on the range link shows and the title shrinks by the link's width and one
    // gap.
    QVERIFY(p.parameter(3).range->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
    QCOMPARE(p.parameter(3).title->width(),
             w.settings().LabelWidth - p.parameter(3).range->width() - w.settings().Working.xGap);
    // Two values are not enough for a range link, so the title keeps the whole label width.
    QVERIFY(!p.parameter(4).range->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
    QCOMPARE(p.parameter(4).title->width(), w.settings().LabelWidth);
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel0")->text(), QStringLiteral("Articoli totali: 3"));
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 3"));
}

void TestParameterPanel::pickingChoosesAndCancClears()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, false);
    installCatalogue(w, makeCatalogue({"Codice", "Colore", "Taglia"},
                                      {{"a1", "red", "S"}, {"a2", "blue", "M"}, {"a3", "red", "L"}}));
    ParameterPanel &p = testwin::parameterPanel(w);
    ValueBox *box = p.parameter(1).box;
    QSignalSpy refreshed(&testwin::searchController(w), &SearchController::refreshed);
    // Setting the index alone is no pick (see programTextsRaiseNoChange); emitting activated
    // stands for the user's choice.
    box->setCurrentIndex(box->findText(QStringLiteral("red")));
    Q_EMIT box->activated(box->currentIndex()); // the user's pick
    QCOMPARE(box->color(), ColorChoose);
    QVERIFY(p.parameter(1).clear->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
    // While chosen, the box gives up the clear link's width and one gap.
    QCOMPARE(box->width(), w.settings().Working.ItemWidth - p.parameter(1).clear->width() - w.settings().Working.xGap);
    // The grid has one row more than there are articles: 3 articles give 4 rows, the two red ones
    // give 3.
    QCOMPARE(w.catalogue().SG.rowCount(), 4); // the whole catalogue until the refresh
    QVERIFY(refreshed.wait(2000));
    QCOMPARE(w.catalogue().SG.rowCount(), 3);
    QCOMPARE(ui::find<QLabel>(w, "StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 2"));
    // Taglia now offers only the sizes of red articles, sorted: S and L.
    QCOMPARE(p.parameter(2).box->items(), (QStringList{"L", "S"}));
    QCOMPARE(box->items(), (QStringList{"blue", "red"})); // a chosen box keeps its list

    // The click changes colour and link at once; the grid follows only at the next refresh.
    QTest::mouseClick(p.parameter(1).clear, Qt::LeftButton);
    QCOMPARE(box->color(), ColorWindow());
    QVERIFY(!p.parameter(1).clear->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")));
    QCOMPARE(box->width(), w.settings().Working.ItemWidth);
    QVERIFY(refreshed.wait(2000));
    QCOMPARE(w.catalogue().SG.rowCount(), 4);
    QCOMPARE(box->text(), QString());
    QCOMPARE(p.parameter(2).box->items(), (QStringList{"L", "M", "S"}));

    // Typing chooses at the first letter; deleting every letter clears.
    box->lineEdit()->setFocus();
    // The first letter typed already makes a choice; the box turns to the choice colour before any
    // refresh.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("bl"));
    QCOMPARE(box->color(), ColorChoose);
    QVERIFY(refreshed.wait(2000));
    // One row means no article at all.
    QCOMPARE(w.catalogue().SG.rowCount(), 1); // "bl" is no value: no article
    // Two backspaces empty the text, and an empty box counts as cleared, with the focus still in
    // it.
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(box->color(), ColorWindow());
    QVERIFY(box->lineEdit()->hasFocus());
    QVERIFY(refreshed.wait(2000));
    QCOMPARE(w.catalogue().SG.rowCount(), 4);
}

void TestParameterPanel::programTextsRaiseNoChange()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, false);
    installCatalogue(w, makeCatalogue({"Colore"}, {{"red"}, {"blue"}}));
    ValueBox *box = testwin::parameterPanel(w).parameter(0).box;
    QSignalSpy changes(box, &ValueBox::changedByUser);
    // Text, items and index set by code, and a refresh called directly: none of these may send
    // changedByUser, colour the box or start the deferred refresh.
    box->setText(QStringLiteral("red"));
    box->setItems({QStringLiteral("a"), QStringLiteral("b")});
    box->setCurrentIndex(1);
    testwin::searchController(w).Aggiorna();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(box->color(), ColorWindow());
    QVERIFY(!testwin::searchController(w).deferredRefresh().isActive());
}

void TestParameterPanel::burstOfChangesGivesOneRefresh()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, false);
    // Only the first and fourth rows have 1, x and p, so the final grid holds two articles, three
    // rows.
    installCatalogue(
        w, makeCatalogue({"A", "B", "C"}, {{"1", "x", "p"}, {"1", "y", "p"}, {"2", "x", "q"}, {"1", "x", "p"}}));
    ParameterPanel &p = testwin::parameterPanel(w);
    QSignalSpy refreshed(&testwin::searchController(w), &SearchController::refreshed);
    QElapsedTimer clock;
    clock.start();
    const QStringList picks = {"1", "x", "p"};
    for (int c = 0; c < 3; ++c) {
        p.parameter(c).box->setCurrentIndex(p.parameter(c).box->findText(picks[c]));
        Q_EMIT p.parameter(c).box->activated(p.parameter(c).box->currentIndex());
        // 100 ms between picks, about 300 ms in all, well inside the 500 ms delay.
        QTest::qWait(100);
        // Still the whole catalogue, four articles and one row more, and no refresh yet.
        QCOMPARE(w.catalogue().SG.rowCount(), 5);
        QCOMPARE(refreshed.count(), 0);
    }
    QVERIFY(refreshed.wait(2000));
    // 500 ms after the first change; a busy machine may only be late, never early.
    QVERIFY2(clock.elapsed() >= 495 && clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(w.catalogue().SG.rowCount(), 3); // all three choices in the one refresh
    // Long enough for a second refresh to show if the later picks had restarted the delay.
    QTest::qWait(700);
    QCOMPARE(refreshed.count(), 1);
}

void TestParameterPanel::ripristinaClearsEveryChoice()
{
    TfrmMain w;
    w.show();
    useLayout(w, Affiancato, true);
    installCatalogue(w, makeCatalogue({"Codice", "Colore"}, {{"a1", "red"}, {"a2", "blue"}, {"b3", "red"}}));
    ParameterPanel &p = testwin::parameterPanel(w);
    // Typing a value chooses it and turns the tablet button to Clear.
    QTest::keyClicks(p.parameter(1).box->lineEdit(), QStringLiteral("red"));
    QCOMPARE(p.tabletFace(1), ParameterPanel::TabletFace::Clear);
    ui::find<QLineEdit>(w, "EditCodice")->setText(QStringLiteral("a"));
    // Enabled by hand first, so the click cannot be dropped by a disabled button.
    ui::find<QToolButton>(w, "sbReload")->setEnabled(true);
    ui::find<QToolButton>(w, "sbReload")->click();
    // The reload empties the quick-search text, clears the choice, gives the button back its list
    // face and shows all articles again.
    QCOMPARE(ui::find<QLineEdit>(w, "EditCodice")->text(), QString());
    QCOMPARE(p.parameter(1).box->color(), ColorWindow());
    QCOMPARE(p.tabletFace(1), ParameterPanel::TabletFace::List);
    QCOMPARE(p.parameter(1).box->items(), (QStringList{"blue", "red"}));
    QCOMPARE(w.catalogue().SG.rowCount(), 4);
}

void TestParameterPanel::letturaWithTheConfigurationPanelOpen_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("tablet");
    QTest::newRow("side by side, tablet") << int(Affiancato) << true;
    QTest::newRow("side by side, desktop") << int(Affiancato) << false;
    QTest::newRow("stacked, tablet") << int(Sovrapposto) << true;
    QTest::newRow("stacked, desktop") << int(Sovrapposto) << false;
}

void TestParameterPanel::letturaWithTheConfigurationPanelOpen()
{
    QFETCH(int, mode);
    QFETCH(bool, tablet);
    const QString example = QStringLiteral(QUINDORA_BIN_DIR "/Example.xlsx");
    const QString config = QStringLiteral(QUINDORA_BIN_DIR "/Config.xlsx");
    // Skips, rather than fails, when the sample workbook is not there.
    if (!QFileInfo::exists(example))
        QSKIP("the sample catalogue is not in the program folder");
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    useLayout(w, mode, tablet);
    // A file changed in the configuration panel and "Lettura" pressed, nothing saved.
    QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(testwin::configPanel(w).isVisible());
    lettura(w, example, config);
    const int parameters = ui::find<QWidget>(w, "ScreenPanel")->findChildren<ValueBox *>().size();
    // More than 20 parameters in an area under 200 pixels high: they cannot all show, but each
    // must be reachable by scrolling.
    QVERIFY(parameters > 20);
    QVERIFY(ui::find<ScreenArea>(w, "ScreenPanelContainer")->height() < 200);
    QCOMPARE(firstUnreachable(w), -1);

    // The configuration panel closed: the whole area is the parameters', all in sight.
    QTest::mouseClick(testwin::configPanel(w).btnChiudiVisualizzazione, Qt::LeftButton);
    QVERIFY(testwin::configPanel(w).isHidden());
    // Polled, since the new layout follows the close through the event loop.
    QTRY_COMPARE(firstOutOfSight(w), -1);
    QTRY_VERIFY(!ui::find<QScrollArea>(w, "ScreenPanelScroll")->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!ui::find<QScrollArea>(w, "ScreenPanelScroll")->verticalScrollBar()->isVisible());
    // Laid out as a load in this area lays it out.
    const LayoutSet &ws = w.settings().Working;
    const ParameterPanel &p = testwin::parameterPanel(w);
    if (mode == Affiancato) {
        // The sample lays out three side-by-side columns.
        QCOMPARE(w.settings().LabelWidth, (ui::find<ScreenArea>(w, "ScreenPanelContainer")->width() - 2 * ws.xStart -
                                           (ws.ItemWidth + ws.xGap) * 3) /
                                              3);
        // The panel is centred in the container: a container 600 high and a panel 400 high give a
        // top of 100.
        QCOMPARE(inArea(w, ui::find<QWidget>(w, "ScreenPanel")).top(),
                 (ui::find<ScreenArea>(w, "ScreenPanelContainer")->height() -
                  ui::find<QWidget>(w, "ScreenPanel")->height()) /
                     2);
    } else {
        QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->height(),
                 ui::find<ScreenArea>(w, "ScreenPanelContainer")->height());
        QCOMPARE(p.parameter(0).title->pos(), QPoint(ws.xStart, ws.yStart));
    }
    // What the refresh and the user did to a parameter survives the new layout: a
    // title narrowed for its range link stays narrowed.
    for (int c = 0; c <= MaxItems; ++c)
        if (mode == Affiancato && p.hasParameter(c)
            && p.parameter(c).range->isVisibleTo(ui::find<QWidget>(w, "ScreenPanel")))
            QCOMPARE(p.parameter(c).title->width(), w.settings().LabelWidth - p.parameter(c).range->width() - ws.xGap);
}

void TestParameterPanel::wideCatalogueInASmallWindowScrolls_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("side by side") << int(Affiancato);
    QTest::newRow("stacked") << int(Sovrapposto);
}

void TestParameterPanel::wideCatalogueInASmallWindowScrolls()
{
    QFETCH(int, mode);
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Six columns side by side, then the smallest window the form allows.
    useLayout(w, mode, false, 6);
    w.resize(w.minimumSize());
    // A copy: "Lettura" writes rules beside a catalogue that has none configured.
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("larga_150.xlsx"));
    QVERIFY(QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/search/larga_150.xlsx"), catalogue));
    lettura(w, catalogue, QString());
    // From 150 columns, one box for each slot.
    QCOMPARE(ui::find<QWidget>(w, "ScreenPanel")->findChildren<ValueBox *>().size(), MaxItems + 1);
    // The bar along which the panel grows: down for side by side, whose column count is fixed, and
    // sideways for stacked, which adds columns.
    QScrollBar *bar = mode == Affiancato ? ui::find<QScrollArea>(w, "ScreenPanelScroll")->verticalScrollBar()
                                         : ui::find<QScrollArea>(w, "ScreenPanelScroll")->horizontalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(firstUnreachable(w), -1);
    // Six columns side by side do not fit 1024 pixels with readable titles: sideways too.
    if (mode == Affiancato) {
        QTRY_VERIFY(ui::find<QScrollArea>(w, "ScreenPanelScroll")->horizontalScrollBar()->isVisible());
        QVERIFY(w.settings().LabelWidth > 0);
    }

    // Grown, the same parameters take the room there is.
    w.resize(1330, 900);
    QTRY_COMPARE(ui::find<ScreenArea>(w, "ScreenPanelContainer")->width(), 1330);
    QCOMPARE(firstUnreachable(w), -1);
}

void TestParameterPanel::longTitleEndsInAnEllipsis()
{
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Three columns in a 1024-pixel window, narrow enough to cut the long title.
    useLayout(w, Affiancato, false, 3);
    w.resize(1024, w.height());
    const QString longTitle = QStringLiteral("Temperatura di esercizio ammessa (°C)");
    installCatalogue(w, makeCatalogue({"Codice", longTitle}, {{"a", "1"}, {"b", "2"}}));
    const ParameterPanel &p = testwin::parameterPanel(w);
    // Checks first that the title really does not fit, or the lines below would prove nothing.
    QVERIFY(p.parameter(1).title->fontMetrics().horizontalAdvance(longTitle) > p.parameter(1).title->width());
    // Shown cut at its end, whole in its tool tip; its text stays the title.
    QCOMPARE(p.parameter(1).title->text(), longTitle);
    QCOMPARE(p.parameter(1).title->toolTip(), longTitle);
    // A title that fits gets no tool tip.
    QCOMPARE(p.parameter(0).title->toolTip(), QString());
    // With room enough it shows whole and needs no tip.
    w.resize(1600, w.height());
    // Polled, as the new layout follows the resize through the event loop; the tip must then go.
    QTRY_VERIFY(p.parameter(1).title->width() >= p.parameter(1).title->fontMetrics().horizontalAdvance(longTitle));
    QCOMPARE(p.parameter(1).title->toolTip(), QString());
}

QTEST_MAIN(TestParameterPanel)
#include "tst_parameterpanel.moc"
