// The grid ordered by a click on a column title, through the real main window over a
// workbook read by "Lettura": the click cycle and its indicator, the order kept by
// every refresh and dropped by a new load, and the views that pick articles by their
// place in the grid (gallery pages, the sheet, the comparison) following it.
#include "support/mainwindow.h"
#include "support/gridtitles.h"

#include "search/ui/valuebox.h"
#include "widgets/messageboxes.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum Col { Codice = 0, Produttore = 1, Colore = 2 };

const QStringList CatalogueOrder{"A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08", "A09"};
const QStringList ByColour{"A08", "A02", "A04", "A09", "A06", "A01", "A07", "A03", "A05"};
const QStringList ByColourDown{"A03", "A01", "A07", "A06", "A02", "A04", "A09", "A08", "A05"};
const QStringList ByProducer{"A02", "A05", "A08", "A01", "A04", "A07", "A03", "A06", "A09"};

} // namespace

class TestGridOrderViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void titleClicks_data();
    void titleClicks();
    void orderSurvivesRefreshes();
    void newLetturaReturnsToCatalogueOrder();
    void galleryPagesFollowTheOrder();
    void sheetAndComparisonTakeTheArticleShown();
    void openSheetKeepsItsArticle();

private:
    template <typename T = QWidget>
    T *ctl(const char *name) { return ui::find<T>(*m_frm, name); }
    // A copy of the catalogue: a Lettura without rules writes its drafted rules beside it.
    QTemporaryDir m_dir;
    void lettura();
    void clickTitle(int col, int times = 1);
    QStringList shownCodes() const;
    QStringList galleryCodes() const;
    QString comparedCode(int slot) const;
    void doubleClickRow(int sgRow);
    // The user drags the grid panel up from under a view that took its room.
    void dragGridOpen() { ctl<ScreenSplitter>("ScreenSplitter")->setGridHeight(200); }

    std::unique_ptr<TfrmMain> m_frm;
    QStringList m_boxes;
};

void TestGridOrderViews::init()
{
    testwin::keepBoxes(m_boxes, true);
    m_frm = testwin::desktopWindow();
    m_frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
    lettura();
}

void TestGridOrderViews::cleanup()
{
    m_frm->close();
    m_frm.reset();
    msg::setHook({});
}

void TestGridOrderViews::lettura()
{
    const QString catalogue = m_dir.filePath(QStringLiteral("ordine.xlsx"));
    if (!QFileInfo::exists(catalogue))
        QVERIFY(QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/search/ordine.xlsx"), catalogue));
    testwin::configPanel(*m_frm).FilenameEdit1->setText(catalogue);
    testwin::configPanel(*m_frm).FilenameEdit2->clear();
    QSignalSpy loaded(&testwin::loadSequence(*m_frm), &LoadSequence::loaded);
    QTest::mouseClick(ctl<QToolButton>("sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(shownCodes(), CatalogueOrder);
}

void TestGridOrderViews::clickTitle(int col, int times)
{
    testgrid::clickTitle(ctl<QTableView>("SG"), col, times);
}

// The codes as the grid on screen lists them, top to bottom.
QStringList TestGridOrderViews::shownCodes() const
{
    const QAbstractItemModel *model = ui::find<QTableView>(*m_frm, "SG")->model();
    QStringList codes;
    for (int r = 0; r < model->rowCount(); ++r)
        codes << model->index(r, Codice).data().toString();
    return codes;
}

QStringList TestGridOrderViews::galleryCodes() const
{
    QStringList codes;
    for (int k = 1; k <= gallery::Cells; ++k)
        codes << testwin::gallery(*m_frm).cells[size_t(k)].LabelArt->text();
    return codes;
}

QString TestGridOrderViews::comparedCode(int slot) const
{
    return testwin::comparison(*m_frm).grids().SGConfronto.cell(slot, 0);
}

void TestGridOrderViews::doubleClickRow(int sgRow)
{
    QTableView *sg = ctl<QTableView>("SG");
    const QRect r = sg->visualRect(sg->model()->index(sgRow - 1, 0));
    QTest::mousePress(sg->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(sg->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(sg->viewport(), Qt::LeftButton, {}, r.center());
}

void TestGridOrderViews::titleClicks_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("indicator"); // the section marked, -1 none
    QTest::addColumn<Qt::SortOrder>("direction");
    QTest::newRow("once: ascending, blank last") << int(Colore) << 1 << ByColour << int(Colore) << Qt::AscendingOrder;
    QTest::newRow("twice: descending, blank still last")
        << int(Colore) << 2 << ByColourDown << int(Colore) << Qt::DescendingOrder;
    QTest::newRow("three times: the catalogue's order") << int(Colore) << 3 << CatalogueOrder << -1
                                                        << Qt::AscendingOrder;
    QTest::newRow("another column") << int(Produttore) << 1 << ByProducer << int(Produttore) << Qt::AscendingOrder;
}

void TestGridOrderViews::titleClicks()
{
    QFETCH(int, col);
    QFETCH(int, clicks);
    QFETCH(QStringList, codes);
    QFETCH(int, indicator);
    QFETCH(Qt::SortOrder, direction);
    clickTitle(col, clicks);
    QCOMPARE(shownCodes(), codes);
    const QHeaderView *header = ctl<QTableView>("SG")->horizontalHeader();
    QCOMPARE(header->sortIndicatorSection(), indicator);
    if (indicator >= 0)
        QCOMPARE(header->sortIndicatorOrder(), direction);
}

void TestGridOrderViews::orderSurvivesRefreshes()
{
    clickTitle(Colore, 2);
    QSignalSpy refreshes(&testwin::searchController(*m_frm), &SearchController::refreshed);
    ValueBox *producer = testwin::parameterPanel(*m_frm).parameter(Produttore).box;
    producer->setFocus();
    QTest::keyClicks(producer->lineEdit(), QStringLiteral("Lumen"));
    // Until the refresh the whole catalogue shows, already in the grid's order.
    QCOMPARE(shownCodes(), ByColourDown);
    QVERIFY(refreshes.wait(2000));
    QCOMPARE(shownCodes(), (QStringList{"A01", "A07", "A04"}));

    // "Ripristina" drops the choices, not the order.
    QTest::mouseClick(ctl<QToolButton>("sbReload"), Qt::LeftButton);
    QCOMPARE(shownCodes(), ByColourDown);
    QCOMPARE(ctl<QTableView>("SG")->horizontalHeader()->sortIndicatorSection(), int(Colore));
}

void TestGridOrderViews::newLetturaReturnsToCatalogueOrder()
{
    clickTitle(Colore);
    QCOMPARE(shownCodes(), ByColour);
    lettura();
    QCOMPARE(ctl<QTableView>("SG")->horizontalHeader()->sortIndicatorSection(), -1);
    // The next click starts the cycle again.
    clickTitle(Colore);
    QCOMPARE(shownCodes(), ByColour);
}

void TestGridOrderViews::galleryPagesFollowTheOrder()
{
    clickTitle(Colore);
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QCOMPARE(galleryCodes(), ByColour.mid(0, 6));
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    QCOMPARE(galleryCodes(), (ByColour.mid(6) << "-" << "-" << "-"));
    QTest::mouseClick(ctl<QToolButton>("sbLeft"), Qt::LeftButton);
    QCOMPARE(galleryCodes(), ByColour.mid(0, 6));

    // The order changes under an open gallery (its grid dragged open): its page starts
    // again from the first article of the new order.
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    dragGridOpen();
    clickTitle(Colore);
    QCOMPARE(galleryCodes(), ByColourDown.mid(0, 6));
}

void TestGridOrderViews::sheetAndComparisonTakeTheArticleShown()
{
    clickTitle(Colore, 2);
    // From the grid: the sheet of its first row, added to the comparison.
    doubleClickRow(1);
    QVERIFY(ctl("SheetPanel")->isVisible());
    QTest::mouseClick(testwin::productSheet(*m_frm).sbAdd, Qt::LeftButton);
    QCOMPARE(comparedCode(1), ByColourDown[0]);

    // From the gallery's second page: the sheet of its cell, then the cell's own button.
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[2].sbScheda, Qt::LeftButton);
    QTest::mouseClick(testwin::productSheet(*m_frm).sbAdd, Qt::LeftButton);
    QCOMPARE(comparedCode(2), ByColourDown[7]);
    QTest::mouseClick(testwin::productSheet(*m_frm).sbExit, Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[3].sbSel, Qt::LeftButton);
    QCOMPARE(comparedCode(3), ByColourDown[8]);
    QCOMPARE(m_boxes.size(), 3);
}

void TestGridOrderViews::openSheetKeepsItsArticle()
{
    doubleClickRow(2);
    QVERIFY(ctl("SheetPanel")->isVisible());
    clickTitle(Colore, 2);
    QVERIFY(ctl("SheetPanel")->isVisible());
    QTest::mouseClick(testwin::productSheet(*m_frm).sbAdd, Qt::LeftButton);
    QCOMPARE(comparedCode(1), CatalogueOrder[1]);

    // A sheet opened from the gallery: the order changes behind it; back in the
    // gallery, the page shows the new order and its buttons take what they show.
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[1].sbScheda, Qt::LeftButton);
    dragGridOpen();
    clickTitle(Colore); // the third click: the catalogue's order
    QTest::mouseClick(testwin::productSheet(*m_frm).sbAdd, Qt::LeftButton);
    QCOMPARE(comparedCode(2), ByColourDown[6]);
    QTest::mouseClick(testwin::productSheet(*m_frm).sbExit, Qt::LeftButton);
    QCOMPARE(galleryCodes(), CatalogueOrder.mid(0, 6));
    QTest::mouseClick(testwin::gallery(*m_frm).cells[4].sbSel, Qt::LeftButton);
    QCOMPARE(comparedCode(3), CatalogueOrder[3]);
    QCOMPARE(m_boxes.size(), 3);
}

QTEST_MAIN(TestGridOrderViews)
#include "tst_gridorderviews.moc"
