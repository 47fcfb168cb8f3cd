// The product sheet on the real main window, in both modes.
#include "support/mainwindow.h"
#include "testcatalogue.h"
#include "widgets/screensplitter.h"

#include "comparison/ui/comparison.h"
#include "presentation/ui/gallery.h"
#include "presentation/ui/sheetgridmodel.h"
#include "widgets/picturebox.h"
#include "widgets/screenarea.h"
#include "widgets/shownpicture.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QResizeEvent>
#include <QTest>

namespace {
const QStringList Titles{"Codice", "Codice produttore", "Foto", "Descrizione", "Marca", "Trattino", "Vuoto",
                         "Zero", "!Interno", "#Nascosto", " note ", "#NOTE", "Colore"};
const QList<QStringList> Rows{
    {"a1", "p1", "a1.png", "Vite à testa", "Acme", "-", "   ", "0", "segreto", "h1", "fragile", "n1", "Rosso"},
    {"b2", "p2", "manca.png", "Dado", "Acme", "x", "y", "0,0", "s", "", "", "", "Blu"}};
} // namespace

class TestProductSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void gridMode();
    void gridModeNoteOfSeveralLines();
    void panelMode();
    void twentyFiveValuesInSixGridColumns();
    void missingPictureHidesFrame();
    void closingReturnsToTheGalleryItCameFrom();
    void sheetOfEmptyGalleryCell();
    void addFromSheet();
    void unreadablePictureShowsThePlaceholder_data();
    void unreadablePictureShowsThePlaceholder();
    void panelModeSheetIsTheScreenArea_data();
    void panelModeSheetIsTheScreenArea();
    void gridModeSheetFollowsTheScreenArea();
    void gridModeSheetScrollsToItsLastField();
    void panelModeLongTextStaysInItsColumn();

private:
    void doubleClickRow(int sgRow);
    QStringList gridColumn(int col) const;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_frm;
    // A control of the window, by its name.
    template <typename T = QWidget>
    T *ctl(const char *name) const { return ui::find<T>(*m_frm, name); }

    QStringList m_boxes;
};

void TestProductSheet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_frm = testcat::showRecordingBoxes(m_boxes);
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
    testcat::drawPlaceholder(m_dir->path());
    testcat::drawPicture(m_dir->path() + "/a1.png", "A1", Qt::darkCyan);
    testcat::load(*m_frm, Titles, Rows, m_dir->path(), 2);
}

void TestProductSheet::cleanup()
{
    testcat::closeViewers();
    // Closed first, as a user closes it: the grid's model reads the catalogue while it hides.
    m_frm->close();
    m_frm.reset();
    msg::setHook({});
}

void TestProductSheet::doubleClickRow(int sgRow)
{
    QTableView *sg = ctl<QTableView>("SG");
    const QRect r = sg->visualRect(sg->model()->index(sgRow - 1, 0));
    QVERIFY(r.isValid());
    // A double click is a press and release, then the second press.
    QTest::mousePress(sg->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(sg->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(sg->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(sg->currentIndex().row(), sgRow - 1);
}

QStringList TestProductSheet::gridColumn(int col) const
{
    QStringList out;
    const StringGrid &g = testwin::productSheet(*m_frm).sheetGrid->grid();
    for (int r = 0; r < g.rowCount(); ++r)
        if (!g.cell(col, r).isEmpty())
            out << g.cell(col, r);
    return out;
}

void TestProductSheet::gridMode()
{
    m_frm->settings().DataSheetMode = GridMode;
    doubleClickRow(1);
    ProductSheet *ps = &testwin::productSheet(*m_frm);
    QVERIFY(ctl("SheetPanel")->isVisible());
    QCOMPARE(testwin::productSheet(*m_frm).RowSelected, 1);
    QVERIFY(ps->SGSheetPanel->isVisible());
    // "-", blank, "0" (made "-" at load) and "!" left out; "#" shown with its marker; the note apart.
    QCOMPARE(gridColumn(0), (QStringList{"Codice: ", "Codice produttore: ", "Foto: ", "Descrizione: ", "Marca: ",
                                         "#Nascosto: ", "#NOTE: ", "Colore: "}));
    QCOMPARE(gridColumn(1), (QStringList{"A1", "P1", "A1.PNG", "VITE à TESTA", "ACME", "H1", "N1", "ROSSO"}));
    QVERIFY(ps->PanelNota->isVisible());
    QCOMPARE(ps->LabelNota->text(), QStringLiteral(" note :  "));
    QCOMPARE(ps->LabelData->text(), QStringLiteral("FRAGILE"));
    QCOMPARE(ps->PanelNota->geometry().bottom(), ctl("SheetPanel")->height() - 1);
    QCOMPARE(ps->SGSheetPanel->columnWidth(0), 120);
    QCOMPARE(ps->SGSheetPanel->columnWidth(1), 300);
    // The picture, its entry 15 and the viewer from it.
    QVERIFY(ps->PanelImageSheet->isVisible());
    QCOMPARE(testwin::productSheet(*m_frm).pictureSlot().image, m_dir->path() + "/a1.png");
    QCOMPARE(testwin::productSheet(*m_frm).pictureSlot().codes, (std::array<QString, 3>{"a1", "p1", "Acme"}));
    QTest::mouseClick(ps->ImageSheet, Qt::LeftButton);
    QCOMPARE(testcat::viewers().size(), 1);
    // The sheet's buttons and frame stay at the right edge.
    QCOMPARE(ps->sbExit->geometry().right(), ctl("SheetPanel")->width() - 11);
    QCOMPARE(ps->sbAdd->geometry().right(), ps->sbExit->x() - 11);
    QCOMPARE(ps->PanelImageSheet->geometry().right(), ctl("SheetPanel")->width() - 6);
    QCOMPARE(ps->sbExit->y(), 15);
    // The second article has no note: the strip goes.
    doubleClickRow(2);
    QVERIFY(!ps->PanelNota->isVisible());
    QCOMPARE(gridColumn(1), (QStringList{"B2", "P2", "MANCA.PNG", "DADO", "ACME", "X", "Y", "0,0", "BLU"}));
    // Once the grid mode has run, the sheet fills the screen area for good.
    m_frm->settings().DataSheetMode = PanelMode;
    m_frm->resize(m_frm->width() - 40, m_frm->height());
    QApplication::processEvents();
    QCOMPARE(ctl("SheetPanel")->geometry(), ctl<ScreenArea>("ScreenPanelContainer")->rect());
}

namespace {
// The first start's tablet aspect gives the tool bar two rows a finger high: the window
// grows by what they take, so that the screen area is the one these sheets were laid
// out for.
void roomOfTheDesignedBar(QWidget &window)
{
    const int extra = ui::find<QWidget>(window, "ButtonsPanel")->height() - 74;
    window.resize(window.width(), window.height() + extra);
    QTest::qWait(20);
}
} // namespace

void TestProductSheet::panelMode()
{
    roomOfTheDesignedBar(*m_frm);
    m_frm->settings().DataSheetMode = PanelMode;
    doubleClickRow(1);
    ProductSheet *ps = &testwin::productSheet(*m_frm);
    QVERIFY(!ps->SGSheetPanel->isVisible());
    // Opened from the grid before any grid-mode sheet, the sheet spans the screen area.
    QCOMPARE(ctl("SheetPanel")->size(), ctl<ScreenArea>("ScreenPanelContainer")->size());
    auto shown = [&](int c) { return ps->ArLSP[size_t(c)]->isVisible() && ps->ArLSPV[size_t(c)]->isVisible(); };
    for (int c : {5, 6, 7, 8})
        QVERIFY2(!shown(c), qPrintable(Titles[c]));
    for (int c : {0, 1, 3, 9, 10, 11, 12})
        QVERIFY2(shown(c), qPrintable(Titles[c]));
    QCOMPARE(ps->ArLSP[9]->text(), QStringLiteral("Nascosto"));
    QCOMPARE(ps->ArLSPV[3]->text(), QStringLiteral("VITE à TESTA"));
    QVERIFY(ps->ArLSPV[3]->font().bold());
    QVERIFY(!ps->ArLSP[3]->font().bold());
    const LayoutSet &L = m_frm->settings().TwinSovrapposto;
    // Value under title; the next field one step lower.
    QCOMPARE(ps->ArLSP[0]->pos(), QPoint(L.xStart, L.yStart + 15));
    QCOMPARE(ps->ArLSPV[0]->y(), ps->ArLSP[0]->y() + ps->ArLSP[0]->height() + 5);
    QCOMPARE(ps->ArLSP[1]->pos(), QPoint(L.xStart, L.yStart + 15 + L.yStep));
    // The note beside its value near the bottom.
    QCOMPARE(ps->ArLSP[10]->pos(), QPoint(L.xStart + 420, ctl("SheetPanel")->height() - 90));
    QCOMPARE(ps->ArLSP[10]->text(), QStringLiteral("note"));
    QCOMPARE(ps->ArLSPV[10]->x(), ps->ArLSP[10]->x() + ps->ArLSP[10]->width() + 10);
    QCOMPARE(ps->ArLSPV[10]->text(), QStringLiteral("FRAGILE"));
    // The sheet is the screen area, wherever the parameter panel stands.
    ctl("ScreenPanel")->move(30, 40);
    // The window centres it again at its next resize.
    QResizeEvent resized(m_frm->size(), m_frm->size());
    QApplication::sendEvent(m_frm.get(), &resized);
    QCOMPARE(ctl("SheetPanel")->geometry(), ctl<ScreenArea>("ScreenPanelContainer")->rect());
    // The second article hides what it lacks and shows what the first hid.
    doubleClickRow(2);
    QVERIFY(!shown(9) && !shown(10) && shown(5) && shown(7));
    // Switched to the grid mode in the same session, no label of the panel mode stays.
    m_frm->settings().DataSheetMode = GridMode;
    doubleClickRow(1);
    QVERIFY(ps->SGSheetPanel->isVisible());
    for (int c : {0, 1, 3, 5, 7, 9, 10})
        QVERIFY2(!ps->ArLSP[size_t(c)]->isVisible() && !ps->ArLSPV[size_t(c)]->isVisible(), qPrintable(Titles[c]));
}

void TestProductSheet::twentyFiveValuesInSixGridColumns()
{
    QStringList titles, values;
    for (int c = 1; c <= 25; ++c) {
        titles << QStringLiteral("Campo %1").arg(c);
        values << QStringLiteral("v%1").arg(c);
    }
    testcat::load(*m_frm, titles, {values}, m_dir->path(), 0);
    m_frm->settings().DataSheetMode = GridMode;
    // A screen area 270 high gives a grid 260 high: 10 values per pair.
    const QList<int> sizes = ctl<ScreenSplitter>("ScreenSplitter")->sizes();
    ctl<ScreenSplitter>("ScreenSplitter")->setSizes({270, sizes[0] + sizes[1] - 270});
    QApplication::processEvents();
    QCOMPARE(ctl<ScreenArea>("ScreenPanelContainer")->height(), 270);
    doubleClickRow(1);
    QCOMPARE(testwin::productSheet(*m_frm).SGSheetPanel->height(), 260);
    const StringGrid &g = testwin::productSheet(*m_frm).sheetGrid->grid();
    QCOMPARE(g.colCount(), 6);
    QCOMPARE(g.rowCount(), 10);
    QCOMPARE(testwin::productSheet(*m_frm).SGSheetPanel->model()->columnCount(), 6);
    QCOMPARE(gridColumn(1).size(), 10);
    QCOMPARE(gridColumn(3).first(), QStringLiteral("V11"));
    QCOMPARE(gridColumn(5), (QStringList{"V21", "V22", "V23", "V24", "V25"}));
}

void TestProductSheet::missingPictureHidesFrame()
{
    m_frm->settings().DataSheetMode = GridMode;
    doubleClickRow(1);
    doubleClickRow(2);
    QVERIFY(!testwin::productSheet(*m_frm).PanelImageSheet->isVisible());
    // Entry 15 keeps the previous picture.
    QCOMPARE(testwin::productSheet(*m_frm).pictureSlot().image, m_dir->path() + "/a1.png");
    QVERIFY(!gridColumn(1).isEmpty());
}

void TestProductSheet::closingReturnsToTheGalleryItCameFrom()
{
    testcat::load(*m_frm, testcat::standardTitles(), testcat::standardRows(14, m_dir->path()), m_dir->path(), 2);
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[2].sbScheda, Qt::LeftButton);
    QCOMPARE(testwin::productSheet(*m_frm).RowSelected, 8);
    QVERIFY(ctl("SheetPanel")->isVisible() && !ctl("PanelShowArticoli")->isVisible());
    QVERIFY(!ctl<QToolButton>("sbLeft")->isVisible() && !ctl<QToolButton>("sbRight")->isVisible());
    QTest::mouseClick(testwin::productSheet(*m_frm).sbExit, Qt::LeftButton);
    QVERIFY(!ctl("SheetPanel")->isVisible());
    QVERIFY(ctl("PanelShowArticoli")->isVisible() && ctl<QToolButton>("sbLeft")->isVisible()
            && ctl<QToolButton>("sbRight")->isVisible());
    QCOMPARE(testwin::gallery(*m_frm).cells[1].LabelCnt->text(), QStringLiteral("7/14"));

    // A gallery sheet left without its "Chiudi", then a sheet from the grid: its
    // "Chiudi" does not bring the gallery back.
    QTest::mouseClick(testwin::gallery(*m_frm).cells[1].sbScheda, Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).sbExit3, Qt::LeftButton);
    testwin::gallery(*m_frm).FotoOff();
    doubleClickRow(3);
    QTest::mouseClick(testwin::productSheet(*m_frm).sbExit, Qt::LeftButton);
    QVERIFY(!ctl("PanelShowArticoli")->isVisible());
    QVERIFY(!ctl<QToolButton>("sbLeft")->isVisible());
}

void TestProductSheet::sheetOfEmptyGalleryCell()
{
    testcat::load(*m_frm, testcat::standardTitles(), testcat::standardRows(8, m_dir->path()), m_dir->path(), 2);
    m_frm->settings().DataSheetMode = GridMode;
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[4].sbScheda, Qt::LeftButton);
    QCOMPARE(testwin::productSheet(*m_frm).RowSelected, 10);
    QVERIFY(ctl("SheetPanel")->isVisible());
    QVERIFY(gridColumn(0).isEmpty());
    QVERIFY(!testwin::productSheet(*m_frm).PanelImageSheet->isVisible());
    QVERIFY(m_boxes.isEmpty());
    // There is no article to add.
    QTest::mouseClick(testwin::productSheet(*m_frm).sbAdd, Qt::LeftButton);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(testwin::comparison(*m_frm).grids().SGConfronto.cell(1, 0).isEmpty());
}

void TestProductSheet::addFromSheet()
{
    doubleClickRow(2);
    QTest::mouseClick(testwin::productSheet(*m_frm).sbAdd, Qt::LeftButton);
    QCOMPARE(m_boxes, QStringList{"Il codice B2 è stato inserito nel modulo di confronto."});
    QCOMPARE(testwin::comparison(*m_frm).grids().SGConfronto.cell(1, 0), QStringLiteral("b2"));
}

void TestProductSheet::unreadablePictureShowsThePlaceholder_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("grid mode") << int(GridMode);
    QTest::newRow("panel mode") << int(PanelMode);
}

void TestProductSheet::unreadablePictureShowsThePlaceholder()
{
    QFETCH(int, mode);
    const QString work = m_dir->path() + "/programma";
    const QString foto = testcat::pictureFolder(work, false);
    QVERIFY(testcat::lettura(*m_frm, testcat::pictureFixture("immagini_miste.xlsx"),
                             testcat::pictureFixture("regole_foto.xlsx"), work));
    m_frm->settings().DataSheetMode = mode;
    ProductSheet *ps = &testwin::productSheet(*m_frm);
    doubleClickRow(1);
    QCOMPARE(testwin::productSheet(*m_frm).pictureSlot().image, foto + "/buona1.png");
    // The damaged JPEG, then the text file: the placeholder, never the previous picture.
    for (int row : {2, 4}) {
        doubleClickRow(row);
        QVERIFY(ps->PanelImageSheet->isVisible());
        QVERIFY(ps->ImageSheet->image() == pictures::builtInPlaceholder());
        QVERIFY(testwin::productSheet(*m_frm).pictureSlot().image.isEmpty());
        QTest::mouseClick(ps->ImageSheet, Qt::LeftButton);
        QCOMPARE(testcat::viewers().size(), 0);
    }
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(testcat::logLinesWith(*m_frm, foto + "/testo.png]"), 1);
}

void TestProductSheet::panelModeSheetIsTheScreenArea_data()
{
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<bool>("scrolls"); // the fields are wider than the sheet
    QTest::newRow("side by side") << int(Affiancato) << true;
    QTest::newRow("stacked") << int(Sovrapposto) << false;
}

void TestProductSheet::panelModeSheetIsTheScreenArea()
{
    QFETCH(int, displayMode);
    QFETCH(bool, scrolls);
    roomOfTheDesignedBar(*m_frm);
    m_frm->settings().DisplayMode = displayMode;
    m_frm->settings().chooseWorkingSet();
    const QString work = m_dir->path() + "/programma";
    testcat::pictureFolder(work, false);
    // 61 fields with a note: the parameter panel is taller than the screen area.
    QVERIFY(testcat::lettura(*m_frm, testcat::pictureFixture("scheda_61_colonne.xlsx"),
                             testcat::pictureFixture("regole_foto.xlsx"), work));
    m_frm->settings().DataSheetMode = PanelMode;
    doubleClickRow(1);
    ProductSheet *ps = &testwin::productSheet(*m_frm);
    QWidget *sheet = ctl("SheetPanel");
    QCOMPARE(sheet->geometry(), ctl<ScreenArea>("ScreenPanelContainer")->rect());
    // Its buttons and picture lie inside it, and the window.
    const QRect inWindow(ctl<ScreenArea>("ScreenPanelContainer")->mapTo(m_frm.get(), QPoint(0, 0)), sheet->size());
    QVERIFY(m_frm->rect().contains(inWindow));
    for (QWidget *w : std::initializer_list<QWidget *>{ps->sbExit, ps->sbAdd, ps->PanelImageSheet})
        QVERIFY2(sheet->rect().contains(w->geometry()), qPrintable(w->objectName()));
    // The fields scroll; the note and the last field can be brought into sight.
    QScrollArea *scroll = ps->SheetScroll;
    auto inSight = [&](QLabel *l) {
        const QRect r(l->mapTo(scroll->viewport(), QPoint(0, 0)), l->size());
        return l->isVisible() && scroll->viewport()->rect().contains(r);
    };
    QCOMPARE(scroll->horizontalScrollBar()->maximum() > 0, scrolls);
    QVERIFY(inSight(ps->ArLSP[60]));
    QCOMPARE(ps->ArLSPV[60]->text(), QStringLiteral("FUORI PRODUZIONE"));
    QCOMPARE(inSight(ps->ArLSPV[59]), !scrolls);
    scroll->ensureWidgetVisible(ps->ArLSPV[59]);
    QVERIFY(inSight(ps->ArLSPV[59]));
    QVERIFY(!ps->ArLSPV[59]->geometry().intersects(ps->ArLSP[60]->geometry()));
    // Both buttons work.
    QTest::mouseClick(ps->sbAdd, Qt::LeftButton);
    QCOMPARE(m_boxes, QStringList{"Il codice PW1 è stato inserito nel modulo di confronto."});
    QTest::mouseClick(ps->sbExit, Qt::LeftButton);
    QVERIFY(!sheet->isVisible());
}

// A note of several lines is shown whole: the strip grows upwards from the bottom.
void TestProductSheet::gridModeNoteOfSeveralLines()
{
    m_frm->settings().DataSheetMode = GridMode;
    m_frm->catalogue().SGDB.setCell(int(Titles.indexOf(" note ")), 1, QStringLiteral("fragile$maneggiare$con cura"));
    doubleClickRow(1);
    ProductSheet *ps = &testwin::productSheet(*m_frm);
    QVERIFY(ps->PanelNota->isVisible());
    QVERIFY2(ps->LabelData->height() > 2 * ps->LabelData->fontMetrics().height(),
             qPrintable(QString::number(ps->LabelData->height())));
    QVERIFY(ps->PanelNota->rect().contains(ps->LabelData->geometry()));
    QCOMPARE(ps->PanelNota->geometry().bottom(), ctl("SheetPanel")->height() - 1);
}

void TestProductSheet::gridModeSheetFollowsTheScreenArea()
{
    // Opened while the configuration panel leaves the screen area a strip, the sheet
    // spreads its fields over several column pairs; once the panel closes, every field
    // is back in the first pair, inside the sheet.
    m_frm->settings().DataSheetMode = GridMode;
    ctl<QAction>("mnuConfig")->trigger();
    QVERIFY(testwin::configPanel(*m_frm).isVisible());
    QApplication::processEvents();
    doubleClickRow(1);
    ProductSheet *ps = &testwin::productSheet(*m_frm);
    QVERIFY(ps->SGSheetPanel->isVisible());
    QVERIFY2(ps->SGSheetPanel->height() / 25 < 8, "the configuration panel should leave room for fewer than 8 rows");
    ctl<QAction>("mnuConfig")->trigger();
    QVERIFY(!testwin::configPanel(*m_frm).isVisible());
    QApplication::processEvents();
    QVERIFY(ps->SGSheetPanel->height() / 25 >= 8);
    QCOMPARE(testwin::productSheet(*m_frm).RowSelected, 1);
    QCOMPARE(gridColumn(0), (QStringList{"Codice: ", "Codice produttore: ", "Foto: ", "Descrizione: ", "Marca: ",
                                         "#Nascosto: ", "#NOTE: ", "Colore: "}));
    QCOMPARE(gridColumn(1), (QStringList{"A1", "P1", "A1.PNG", "VITE à TESTA", "ACME", "H1", "N1", "ROSSO"}));
    QCOMPARE(ps->sheetGrid->grid().colCount(), 2);
    QCOMPARE(ps->sheetGrid->grid().rowCount(), ps->SGSheetPanel->height() / 25);
    // The picture is the same article's.
    QCOMPARE(testwin::productSheet(*m_frm).pictureSlot().image, m_dir->path() + "/a1.png");
}

void TestProductSheet::gridModeSheetScrollsToItsLastField()
{
    // A laptop screen: the window at 1024 x 768 and 25 fields, 10 to a column pair. The
    // pairs are wider than the sheet; the user scrolls to the last one.
    QStringList titles, values;
    for (int c = 1; c <= 25; ++c) {
        titles << QStringLiteral("Campo %1").arg(c);
        values << QStringLiteral("v%1").arg(c);
    }
    m_frm->resize(1024, 768);
    testcat::load(*m_frm, titles, {values}, m_dir->path(), 0);
    m_frm->settings().DataSheetMode = GridMode;
    const QList<int> sizes = ctl<ScreenSplitter>("ScreenSplitter")->sizes();
    ctl<ScreenSplitter>("ScreenSplitter")->setSizes({270, sizes[0] + sizes[1] - 270});
    QApplication::processEvents();
    doubleClickRow(1);
    QTableView *grid = testwin::productSheet(*m_frm).SGSheetPanel;
    QCOMPARE(grid->model()->columnCount(), 6);
    QVERIFY(grid->horizontalScrollBar()->isVisible());
    QScrollBar *bar = grid->horizontalScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
    for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i)
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
    QCOMPARE(bar->value(), bar->maximum());
    const QRect last = grid->visualRect(grid->model()->index(4, 5));
    QVERIFY2(grid->viewport()->rect().contains(last), "the last field is out of sight");
}

void TestProductSheet::panelModeLongTextStaysInItsColumn()
{
    // The sample's descriptions are wider than a column: without a limit the first
    // column's value ran into the second column's ("... 3000 K120").
    QStringList titles, values;
    for (int c = 1; c <= 25; ++c) {
        titles << QStringLiteral("Campo %1").arg(c);
        values << QStringLiteral("v%1").arg(c);
    }
    titles[0] = QStringLiteral("Titolo di un campo molto più lungo della colonna");
    values[0] = QStringLiteral("Campana industriale 200 W 3000 K per capannoni alti");
    testcat::load(*m_frm, titles, {values}, m_dir->path(), 0);
    m_frm->settings().DataSheetMode = PanelMode;
    doubleClickRow(1);
    ProductSheet *ps = &testwin::productSheet(*m_frm);
    QList<QLabel *> shown;
    for (int c = 0; c < 25; ++c)
        shown << ps->ArLSP[size_t(c)] << ps->ArLSPV[size_t(c)];
    QVERIFY2(ps->ArLSP[24]->x() > ps->ArLSP[0]->x(), "the fields should take more than one column");
    for (QLabel *a : shown)
        for (QLabel *b : shown)
            QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                     qPrintable(a->text() + QStringLiteral(" over ") + b->text()));
    QCOMPARE(ps->ArLSPV[0]->toolTip(), QStringLiteral("CAMPANA INDUSTRIALE 200 W 3000 K PER CAPANNONI ALTI"));
    QCOMPARE(ps->ArLSP[0]->toolTip(), titles[0]);
    QVERIFY(ps->ArLSPV[0]->text().endsWith(QChar(0x2026)));
    QCOMPARE(ps->ArLSPV[1]->toolTip(), QString());
    QCOMPARE(ps->ArLSPV[1]->text(), QStringLiteral("V2"));
}

QTEST_MAIN(TestProductSheet)
#include "tst_productsheet.moc"
