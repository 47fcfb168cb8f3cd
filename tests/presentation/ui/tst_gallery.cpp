// The photo gallery, the photo viewer and the layout handlers on the real main window.
#include "support/mainwindow.h"
#include "widgets/caption.h"
#include "widgets/screensplitter.h"
#include "testcatalogue.h"

#include "comparison/ui/comparison.h"
#include "presentation/ui/gallery.h"
#include "widgets/picturebox.h"
#include "widgets/shownpicture.h"

#include <QAction>
#include <QImageWriter>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QScrollArea>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

// Each test slot gets a fresh temporary folder and a fresh main window from init, and cleanup
// closes the viewers and the window and removes the message-box hook. The texts of the boxes the
// window raises collect in m_boxes, and every box is answered Yes.
class TestGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    // The columns are the number of articles, the clicks on "Succ.", the six counters expected,
    // and whether "Prec." and "Succ." end up enabled. For example, 23 articles and 3 clicks reach
    // the page that starts at 19, so the cells read 19/23 to 23/23 and the sixth cell is "-".
    void paging_data();
    void paging();
    void addFromCell4OfPageAtRow13();
    void everyPagingClickCounts();
    void widePicturesLeaveCodeAndCounterFree_data();
    void widePicturesLeaveCodeAndCounterFree();
    void pictureKindsPlaceholderAndEmptyName();
    void mixedPicturesFillEveryPage_data();
    void mixedPicturesFillEveryPage();
    void closingRestoresGridHeight();
    void viewerOpenedTwiceGivesTwoWindows();
    void viewerOfUnreadablePictureIsNotShown();
    void viewerReadsALargePhotoAtTheSizeItShows();
    void closingTheMainWindowEndsTheProgram_data();
    void closingTheMainWindowEndsTheProgram();
    void pictureScaledOncePerSize();
    void layoutHandlers();

private:
    // Builds the standard catalogue of `articles` rows with a picture each in the temporary
    // folder, opens the gallery with "sbFoto", and waits until the page's pictures have been read.
    void open(int articles);
    // The counter labels of the six cells, which are indexed from 1 to 6.
    QStringList counters() const;
    // Holds the pictures and the placeholder for the whole test; it is deleted, with its files,
    // when init replaces it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_frm;
    // A control of the window, by its name.
    template <typename T = QWidget>
    T *ctl(const char *name) const { return ui::find<T>(*m_frm, name); }

    // Cleared by showRecordingBoxes at each init and filled by its hook, which holds a reference
    // to this member.
    QStringList m_boxes;
};

void TestGallery::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_frm = testcat::showRecordingBoxes(m_boxes);
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
    // NoImg.jpg goes into the same folder that open passes to load as the media folder.
    testcat::drawPlaceholder(m_dir->path());
}

void TestGallery::cleanup()
{
    // viewers() counts every visible top-level viewer, not only this window's, so they are closed
    // and their deferred deletes are flushed before the next test starts.
    testcat::closeViewers();
    // Closed first, as a user closes it: the grid's model reads the catalogue while it hides.
    m_frm->close();
    m_frm.reset();
    // Without this, the hook would keep a reference into this test object after the window is
    // gone.
    msg::setHook({});
}

void TestGallery::open(int articles)
{
    // Media index 2 is the "Foto" column of standardTitles (0 "Codice", 1 "#Codice produttore", 2
    // "Foto").
    testcat::load(*m_frm, testcat::standardTitles(), testcat::standardRows(articles, m_dir->path()), m_dir->path(),
                  2);
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QVERIFY(testcat::picturesIn(*m_frm));
}

QStringList TestGallery::counters() const
{
    QStringList out;
    for (int k = 1; k <= 6; ++k)
        out << testwin::gallery(*m_frm).cells[size_t(k)].LabelCnt->text();
    return out;
}

void TestGallery::paging_data()
{
    QTest::addColumn<int>("articles");
    QTest::addColumn<int>("nextClicks");
    QTest::addColumn<QStringList>("counters");
    QTest::addColumn<bool>("prec");
    QTest::addColumn<bool>("succ");

    // Eight articles fill the first page's six cells and leave two more, so only "Succ." is
    // enabled.
    QTest::newRow("8, page 1") << 8 << 0 << QStringList{"1/8", "2/8", "3/8", "4/8", "5/8", "6/8"} << false << true;
    QTest::newRow("8, page 2") << 8 << 1 << QStringList{"7/8", "8/8", "-", "-", "-", "-"} << true << false;
    QTest::newRow("6") << 6 << 0 << QStringList{"1/6", "2/6", "3/6", "4/6", "5/6", "6/6"} << false << false;
    QTest::newRow("7") << 7 << 0 << QStringList{"1/7", "2/7", "3/7", "4/7", "5/7", "6/7"} << false << true;
    // An empty catalogue leaves every cell at "-" and both buttons disabled.
    QTest::newRow("none") << 0 << 0 << QStringList{"-", "-", "-", "-", "-", "-"} << false << false;
    QTest::newRow("23, page 2") << 23 << 1 << QStringList{"7/23", "8/23", "9/23", "10/23", "11/23", "12/23"} << true
                                << true;
    QTest::newRow("23, last page") << 23 << 3 << QStringList{"19/23", "20/23", "21/23", "22/23", "23/23", "-"}
                                   << true << false;
}

void TestGallery::paging()
{
    QFETCH(int, articles);
    QFETCH(int, nextClicks);
    QFETCH(QStringList, counters);
    QFETCH(bool, prec);
    QFETCH(bool, succ);
    open(articles);
    for (int i = 0; i < nextClicks; ++i)
        QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    // Each page change starts a new read off the window's thread, so the test waits again before
    // it looks at the cells.
    QVERIFY(testcat::picturesIn(*m_frm));
    QCOMPARE(this->counters(), counters);
    QCOMPARE(ctl<QToolButton>("sbLeft")->isEnabled(), prec);
    QCOMPARE(ctl<QToolButton>("sbRight")->isEnabled(), succ);
    QVERIFY(ctl("PanelShowArticoli")->isVisible());
    QVERIFY(ctl<QToolButton>("sbLeft")->isVisible() && ctl<QToolButton>("sbRight")->isVisible()
            && !ctl<QToolButton>("sbRitornaFoto")->isVisible());
    for (int k = 1; k <= 6; ++k) {
        const Gallery::Cell &c = testwin::gallery(*m_frm).cells[size_t(k)];
        const bool filled = counters[k - 1] != QLatin1String("-");
        QCOMPARE(c.ImageArt->isVisible(), filled);
        QCOMPARE(c.sbSel->isEnabled(), filled);
        // The number before the slash is the article's row: "7/23" gives 7 and the code "A07". An
        // empty cell's "-" gives 0, which is never used because `filled` is false for that cell.
        const int row = counters[k - 1].section('/', 0, 0).toInt();
        QCOMPARE(c.LabelArt->text(),
                 filled ? QStringLiteral("A%1").arg(row, 2, 10, QLatin1Char('0')) : QStringLiteral("-"));
        // An empty cell keeps no picture path in its slot.
        QCOMPARE(testwin::gallery(*m_frm).pictureSlot(k).image.isEmpty(), !filled);
    }
    // Going back one page makes imgShowed the first article of the previous page. For example, 3
    // clicks then "Prec." give 1 + 6 * 2 = 13.
    if (nextClicks > 0) {
        QTest::mouseClick(ctl<QToolButton>("sbLeft"), Qt::LeftButton);
        QCOMPARE(testwin::gallery(*m_frm).imgShowed, 1 + 6 * (nextClicks - 1));
    }
}

void TestGallery::addFromCell4OfPageAtRow13()
{
    open(23);
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    // Two pages on from article 1 puts article 13 first, so cell 4 shows article 16. Its code is
    // A16, and it sits in SG row 16 because row 0 holds the titles.
    QCOMPARE(testwin::gallery(*m_frm).imgShowed, 13);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[4].sbSel, Qt::LeftButton);
    QCOMPARE(testwin::comparison(*m_frm).grids().slotRows[1], 16);
    QCOMPARE(m_boxes, QStringList{"Il codice A16 è stato inserito nel modulo di confronto."});
    QCOMPARE(testwin::comparison(*m_frm).grids().SGConfronto.cell(1, 0), QStringLiteral("A16"));
}

// Trace: page 2 (article 7), then three "Succ." clicks reach article 25. The queued "Prec." runs
// only when events are next processed, so it takes the gallery back to 19, not to 1.
void TestGallery::everyPagingClickCounts()
{
    open(40);
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    // "Prec." pressed while the next page's pictures are read: it counts too, after it.
    QMetaObject::invokeMethod(&testwin::gallery(*m_frm), &Gallery::sbLeftClick, Qt::QueuedConnection);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    // The page is there at once, its pictures on their way.
    QCOMPARE(counters(), (QStringList{"25/40", "26/40", "27/40", "28/40", "29/40", "30/40"}));
    // The counters change at once, but the pictures for the page are still being read.
    QVERIFY(testwin::gallery(*m_frm).picturesPending());
    QApplication::processEvents();
    // By now the queued "Prec." has run: 25 - 6 = 19.
    QCOMPARE(testwin::gallery(*m_frm).imgShowed, 19);
    QVERIFY(testcat::picturesIn(*m_frm));
    QCOMPARE(counters(), (QStringList{"19/40", "20/40", "21/40", "22/40", "23/40", "24/40"}));
    for (int k = 1; k <= 6; ++k) {
        // standardRows names each picture after the lower-cased code, so the article in cell k is
        // a(18+k).png.
        QCOMPARE(testwin::gallery(*m_frm).pictureSlot(k).image, m_dir->filePath(QStringLiteral("a%1.png").arg(18 + k)));
        // 320 x 240 is drawPicture's default size, which the picture keeps in the cell.
        QCOMPARE(testwin::gallery(*m_frm).cells[size_t(k)].ImageArt->image().size(), QSize(320, 240));
    }
}

void TestGallery::widePicturesLeaveCodeAndCounterFree_data()
{
    // A value of 0 makes the picture just wider than the cell's own proportion: the cell's width
    // over its height, plus one pixel on the width.
    QTest::addColumn<double>("aspect"); // width by height; 0: the cell's own
    QTest::newRow("4:3") << 4.0 / 3;
    QTest::newRow("16:9") << 16.0 / 9;
    QTest::newRow("as wide as the cell") << 0.0;
    QTest::newRow("4:1") << 4.0;
}

void TestGallery::widePicturesLeaveCodeAndCounterFree()
{
    QFETCH(double, aspect);
    const QString d = m_dir->path();
    // An empty catalogue opens the gallery only to measure the first cell's picture box before any
    // picture is in it.
    const QRect cell = [&] {
        testcat::load(*m_frm, testcat::standardTitles(), {}, d, 2);
        QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
        return testwin::gallery(*m_frm).cells[1].ImageArt->geometry();
    }();
    const int height = 300;
    // With a height of 300, the 16:9 row gives int(533.3) = 533. The cell row, for a 200 x 150
    // box, gives 300 * 200 / 150 + 1 = 401.
    const int width = aspect > 0 ? int(height * aspect) : height * cell.width() / cell.height() + 1;
    testcat::drawPicture(d + "/larga.png", "LARGA", Qt::darkGreen, QSize(width, height));
    // The row has five fields for eight titles; load reads the missing ones through value(c),
    // which gives empty strings.
    testcat::load(*m_frm, testcat::standardTitles(), {{"W1", "p", "larga.png", "", "Acme"}}, d, 2);
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QVERIFY(testcat::picturesIn(*m_frm));
    const Gallery::Cell &c = testwin::gallery(*m_frm).cells[1];
    QCOMPARE(c.ImageArt->geometry(), cell);
    // pictureRect is in the box's own coordinates, so it is moved by the box's position into the
    // cell's coordinates, where the two labels lie.
    const QRect drawn = c.ImageArt->pictureRect().translated(c.ImageArt->pos());
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(!drawn.intersects(c.LabelArt->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
    QVERIFY(!drawn.intersects(c.LabelCnt->geometry()));
}

void TestGallery::pictureKindsPlaceholderAndEmptyName()
{
    const QString d = m_dir->path();
    // drawPicture writes the format that the suffix names, so this file is a JPEG and e.bmp is a
    // BMP.
    testcat::drawPicture(d + "/b.jpg", "JPG", Qt::red);
    // Qt reads GIF but does not write it.
    QVERIFY(QFile::copy(QUINDORA_FIXTURES "/pictures/small.gif", d + "/c.gif"));
    testcat::drawPicture(d + "/e.bmp", "BMP", Qt::blue);
    // B3 names a file that does not exist and B4 a name of spaces only. Neither of them may raise
    // a box.
    QList<QStringList> rows{{"B1", "p", "b.jpg"}, {"B2", "p", "c.gif"}, {"B3", "p", "missing.png"},
                            {"B4", "p", "  "},   {"B5", "p", "e.bmp"}};
    testcat::load(*m_frm, testcat::standardTitles(), rows, d, 2);
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QVERIFY(testcat::picturesIn(*m_frm));
    QVERIFY(m_boxes.isEmpty());
    const auto &cells = testwin::gallery(*m_frm).cells;
    QCOMPARE(cells[1].ImageArt->image().size(), QSize(320, 240));
    QCOMPARE(testwin::gallery(*m_frm).pictureSlot(2).image, d + "/c.gif");
    // The GIF keeps the size of the fixture it was copied from.
    QCOMPARE(cells[2].ImageArt->image().size(), QSize(160, 120));
    QCOMPARE(testwin::gallery(*m_frm).pictureSlot(5).image, d + "/e.bmp");
    QCOMPARE(testwin::gallery(*m_frm).pictureSlot(5).codes[0], QStringLiteral("B5"));
    // The missing file and the empty name show the placeholder and open no viewer,
    // but keep their code, counter and add button.
    for (int k : {3, 4}) {
        QVERIFY(testwin::gallery(*m_frm).pictureSlot(k).image.isEmpty());
        QVERIFY(cells[size_t(k)].ImageArt->isVisible());
        QVERIFY(!cells[size_t(k)].ImageArt->image().isNull());
        // A placeholder slot keeps no code, unlike B5's slot, so a click on it has no article to
        // show.
        QCOMPARE(testwin::gallery(*m_frm).pictureSlot(k).codes[0], QString());
        QCOMPARE(cells[size_t(k)].LabelArt->text(), QStringLiteral("B%1").arg(k));
        QCOMPARE(cells[size_t(k)].LabelCnt->text(), QStringLiteral("%1/5").arg(k));
        QVERIFY(cells[size_t(k)].sbSel->isEnabled());
        // Each click should open nothing; the count of viewers at the end checks all of these
        // clicks together.
        QTest::mouseClick(cells[size_t(k)].ImageArt, Qt::LeftButton);
    }
    // The empty sixth cell does nothing either.
    QTest::mouseClick(cells[6].ImageArt, Qt::LeftButton);
    QCOMPARE(testcat::viewers().size(), 0);
}

void TestGallery::mixedPicturesFillEveryPage_data()
{
    // "good" draws a readable NoImg.jpg in the rules' picture folder, "none" leaves it out, and
    // "damaged" copies an unreadable fixture under that name.
    QTest::addColumn<QString>("noImg"); // the picture folder's own "NoImg.jpg"
    QTest::newRow("NoImg.jpg in the folder") << "good";
    QTest::newRow("no NoImg.jpg") << "none";
    QTest::newRow("NoImg.jpg damaged") << "damaged";
}

void TestGallery::mixedPicturesFillEveryPage()
{
    QFETCH(QString, noImg);
    const QString work = m_dir->path() + "/programma";
    const QString foto = testcat::pictureFolder(work, noImg == "good");
    if (noImg == "damaged")
        QVERIFY(QFile::copy(testcat::pictureFixture("testo.png"), foto + "/NoImg.jpg"));
    // Runs the real "Lettura" with the two workbooks, with the work folder as the program folder;
    // it returns true only when `loaded` was emitted exactly once.
    QVERIFY(testcat::lettura(*m_frm, testcat::pictureFixture("immagini_miste.xlsx"),
                             testcat::pictureFixture("regole_foto.xlsx"), work));
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QVERIFY(testcat::picturesIn(*m_frm));
    // No box: the page fills completely, bad pictures and all.
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
    QCOMPARE(counters(), (QStringList{"1/9", "2/9", "3/9", "4/9", "5/9", "6/9"}));
    QVERIFY(!ctl<QToolButton>("sbLeft")->isEnabled() && ctl<QToolButton>("sbRight")->isEnabled());
    const auto &cells = testwin::gallery(*m_frm).cells;
    // A readable NoImg.jpg in the folder is the expected placeholder. Both when it is absent and
    // when it is damaged, the built-in placeholder is expected instead.
    const QImage placeholder = noImg == "good" ? readPicture(foto + "/NoImg.jpg", CellReadLimit)
                                               : pictures::builtInPlaceholder();
    QVERIFY(!placeholder.isNull());
    // P01 and P06 have their pictures; the damaged JPEG, the missing file, the text
    // file and the empty name show the placeholder and open no viewer.
    const QStringList own{"buona1.png", "", "", "", "", "buona2.jpg"};
    for (int k = 1; k <= 6; ++k) {
        const Gallery::Cell &c = cells[size_t(k)];
        QCOMPARE(c.LabelArt->text(), QStringLiteral("P0%1").arg(k));
        QVERIFY(c.ImageArt->isVisible() && c.sbSel->isEnabled());
        const QString path = own[k - 1].isEmpty() ? QString() : foto + "/" + own[k - 1];
        QCOMPARE(testwin::gallery(*m_frm).pictureSlot(k).image, path);
        if (path.isEmpty())
            QVERIFY2(c.ImageArt->image() == placeholder, qPrintable(QString::number(k)));
        else
            QCOMPARE(c.ImageArt->image().size(), QSize(320, 240));
    }
    // Cells 2 and 4 show the placeholder, so clicking them must open no viewer.
    QTest::mouseClick(cells[2].ImageArt, Qt::LeftButton);
    QTest::mouseClick(cells[4].ImageArt, Qt::LeftButton);
    QCOMPARE(testcat::viewers().size(), 0);

    // Page 2: the second damaged cell, then the empty cells; both buttons keep working.
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    QVERIFY(testcat::picturesIn(*m_frm));
    // Nine articles leave three on page 2 and three empty cells.
    QCOMPARE(counters(), (QStringList{"7/9", "8/9", "9/9", "-", "-", "-"}));
    QVERIFY(ctl<QToolButton>("sbLeft")->isEnabled() && !ctl<QToolButton>("sbRight")->isEnabled());
    QCOMPARE(cells[1].LabelArt->text(), QStringLiteral("P07"));
    QVERIFY(cells[1].ImageArt->image() == placeholder);
    QCOMPARE(testwin::gallery(*m_frm).pictureSlot(2).image, foto + "/buona3.png");
    for (int k = 4; k <= 6; ++k)
        QVERIFY(!cells[size_t(k)].ImageArt->isVisible() && !cells[size_t(k)].sbSel->isEnabled());
    // The damaged cell's buttons act on its own article.
    QTest::mouseClick(cells[1].sbSel, Qt::LeftButton);
    // The list must hold this single box, which also shows that no earlier step raised one.
    QCOMPARE(m_boxes, QStringList{"Il codice P07 è stato inserito nel modulo di confronto."});
    QTest::mouseClick(ctl<QToolButton>("sbLeft"), Qt::LeftButton);
    QVERIFY(testcat::picturesIn(*m_frm));
    QCOMPARE(counters(), (QStringList{"1/9", "2/9", "3/9", "4/9", "5/9", "6/9"}));

    // Each unreadable file is in the message log once, however many cells and pages show it.
    QCOMPARE(testcat::logLinesWith(*m_frm, foto + "/rotta.jpg]"), 1);
    QCOMPARE(testcat::logLinesWith(*m_frm, foto + "/testo.png]"), 1);
    // NoImg.jpg is logged only when it exists and cannot be read.
    QCOMPARE(testcat::logLinesWith(*m_frm, foto + "/NoImg.jpg]"), noImg == "damaged" ? 1 : 0);
    // A missing file is not logged at all.
    QCOMPARE(testcat::logLinesWith(*m_frm, "manca.jpg"), 0);
    QVERIFY(testcat::logLinesWith(*m_frm, "Impossibile caricare l'immagine [" + foto + "/rotta.jpg]: ") == 1);
}

void TestGallery::closingRestoresGridHeight()
{
    // The height is set and the events processed first, so that `before` is a height the splitter
    // has really applied.
    ctl<ScreenSplitter>("ScreenSplitter")->setGridHeight(300);
    QApplication::processEvents();
    const int before = ctl<ScreenSplitter>("ScreenSplitter")->gridHeight();
    open(8);
    // The gallery shrinks the grid to 1 pixel and remembers the earlier height, which sbExit3 then
    // restores.
    QCOMPARE(ctl<ScreenSplitter>("ScreenSplitter")->gridHeight(), 1);
    QCOMPARE(ctl<ScreenSplitter>("ScreenSplitter")->rememberedGridHeight(), before);
    QTest::mouseClick(testwin::gallery(*m_frm).sbExit3, Qt::LeftButton);
    QCOMPARE(ctl<ScreenSplitter>("ScreenSplitter")->gridHeight(), before);
    QVERIFY(!ctl("PanelShowArticoli")->isVisible());
    QVERIFY(!ctl<QToolButton>("sbLeft")->isVisible() && !ctl<QToolButton>("sbRight")->isVisible());
}

void TestGallery::viewerOpenedTwiceGivesTwoWindows()
{
    open(3);
    PictureBox *first = testwin::gallery(*m_frm).cells[1].ImageArt;
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(first, Qt::LeftButton);
    // Two clicks on the same cell give two separate windows, neither of them reused.
    const auto open = testcat::viewers();
    QCOMPARE(open.size(), 2);
    QVERIFY(open[0] != open[1]);
    TfrmVisualizzatoreFoto *v = open[0];
    QCOMPARE(v->windowTitle(), ProgramCaption);
    // Each viewer is a top-level window with no parent and deletes itself when it is closed.
    QVERIFY(!v->parent());
    QVERIFY(v->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(v->LabelTitoloCodice1->text(), QStringLiteral("Codice"));
    QCOMPARE(v->LabelCodice1->text(), QStringLiteral("A01"));
    QCOMPARE(v->LabelTitoloCodice2->text(), QStringLiteral("Codice produttore")); // stored as "#Codice produttore"
    QCOMPARE(v->LabelCodice2->text(), QStringLiteral("P-1"));
    QCOMPARE(v->LabelMarca->text(), QStringLiteral("Acme"));
    QCOMPARE(v->LabelMarca->pos(), QPoint(16, 16));
    QCOMPARE(v->LabelTitoloCodice1->geometry().right() + 1, 92);
    QCOMPARE(v->PanelCodici->height(), 41);
    QCOMPARE(v->minimumSize(), QSize(590, 120));
    // This is the distance from the exit button to the panel's right edge, which must stay the
    // same at any window size.
    const int fromRight = v->PanelCodici->width() - v->sbExit->geometry().right();
    v->resize(1000, 700);
    QApplication::processEvents();
    QCOMPARE(v->PanelCodici->width() - v->sbExit->geometry().right(), fromRight);
    v->resize(100, 50);
    QApplication::processEvents();
    // A resize below the minimum size is held at 590 x 120.
    QVERIFY(v->width() >= 590 && v->height() >= 120);
    QTest::mouseClick(v->sbExit, Qt::LeftButton);
    // The exit button closes only its own viewer.
    QCOMPARE(testcat::viewers().size(), 1);
}

void TestGallery::viewerOfUnreadablePictureIsNotShown()
{
    QFile bad(m_dir->path() + "/bad.png");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The file's content is not a readable picture, although its name ends in .png.
    bad.write("\x89PNG broken");
    bad.close();
    // Both an unreadable file and a missing one make ShowPanelArticolo throw PictureError instead
    // of showing a window.
    QVERIFY_THROWS_EXCEPTION(PictureError, ShowPanelArticolo(nullptr, bad.fileName(), "a", "b", "c", "d", "e"));
    QVERIFY_THROWS_EXCEPTION(PictureError,
                             ShowPanelArticolo(nullptr, m_dir->path() + "/none.png", "a", "b", "c", "d", "e"));
    QCOMPARE(testcat::viewers().size(), 0);
}

void TestGallery::viewerReadsALargePhotoAtTheSizeItShows()
{
    // An 8000 x 6000 colour JPEG: read whole it takes 183 MiB, past the toolkit's limit.
    // Drawn with a palette of two colours, it costs the test a quarter of that.
    const QString path = m_dir->path() + "/grande.jpg";
    {
        // In Format_Indexed8 each pixel is one byte, an index into the two-entry colour table.
        QImage img(8000, 6000, QImage::Format_Indexed8);
        img.setColorTable({qRgb(200, 120, 40), qRgb(30, 60, 200)});
        img.fill(0);
        // Rows 1500 to 4499, columns 2000 to 5999: a central 4000 x 3000 block set to colour 1.
        for (int y = 1500; y < 4500; ++y)
            memset(img.scanLine(y) + 2000, 1, 4000);
        QImageWriter w(path);
        w.setQuality(40);
        QVERIFY2(w.write(img), qPrintable(w.errorString()));
    }
    TfrmVisualizzatoreFoto *v = nullptr;
    QVERIFY_THROWS_NO_EXCEPTION(
        v = ShowPanelArticolo(nullptr, path, "Codice", "G1", "Codice produttore", "PG1", "Acme"));
    QVERIFY(v && v->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(v));
    PictureBox *box = v->Image;
    const qreal dpr = box->devicePixelRatioF();
    // The screen and the box are compared in device pixels, so both sizes are multiplied by the
    // device pixel ratio.
    const QSize screen = (QSizeF(box->screen()->virtualSize()) * dpr).toSize();
    auto fits = [&](QSize area) {
        const QSize img = box->image().size();
        // The full size is fitted into the area, bounded by the screen, keeping 4:3. For an 800 x
        // 500 area this gives 666 x 500; a 2-pixel tolerance is allowed.
        const QSize want = QSize(8000, 6000).scaled(area.boundedTo(screen), Qt::KeepAspectRatio);
        return qAbs(img.width() - want.width()) <= 2 && qAbs(img.height() - want.height()) <= 2;
    };
    const QSize first = box->image().size();
    QVERIFY2(fits((QSizeF(box->size()) * dpr).toSize()),
             qPrintable(QStringLiteral("%1x%2").arg(first.width()).arg(first.height())));
    // The limit is 8000 * 6000 * 4 / 20 = 9,600,000 bytes, a twentieth of the photo read whole at
    // 4 bytes a pixel.
    QVERIFY(box->image().sizeInBytes() < 8000LL * 6000 * 4 / 20);
    // A larger window reads it again at the size it now shows, never past the screen.
    QSignalSpy refitted(box, &PictureBox::refitted);
    v->resize(v->width() + 400, v->height() + 300);
    QVERIFY(refitted.wait(3000));
    QVERIFY(box->image().width() > first.width());
    QVERIFY(fits((QSizeF(box->size()) * dpr).toSize()));
    // Smaller again, it keeps what it has.
    v->resize(v->minimumSize());
    // Shrinking must not start a new read; 400 ms with no `refitted` signal counts as none.
    QVERIFY(!refitted.wait(400));
}

void TestGallery::closingTheMainWindowEndsTheProgram_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Uscita dal programma") << true;
    QTest::newRow("the window closed") << false;
}

void TestGallery::closingTheMainWindowEndsTheProgram()
{
    QFETCH(bool, fromMenu);
    open(2);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[1].ImageArt, Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[2].ImageArt, Qt::LeftButton);
    QCOMPARE(testcat::viewers().size(), 2);
    // The program's own loop runs, and the main window is closed while two viewers are open.
    QTimer::singleShot(0, m_frm.get(), [&] {
        if (fromMenu)
            ctl<QAction>("mnuUscita")->trigger();
        else
            m_frm->close();
    });
    bool stillRunning = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the loop is still running after 5 s, it is ended with code 1 and the test fails instead
    // of hanging.
    connect(&watchdog, &QTimer::timeout, qApp, [&] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    const int rc = QCoreApplication::exec();
    watchdog.stop();
    QVERIFY2(!stillRunning, "the program went on running after its main window closed");
    // Only a loop that ended by itself returns 0, because the watchdog ends it with 1.
    QCOMPARE(rc, 0);
    QCOMPARE(testcat::viewers().size(), 0);
}

void TestGallery::pictureScaledOncePerSize()
{
    open(1);
    PictureBox *p = testwin::gallery(*m_frm).cells[1].ImageArt;
    // grab paints the box, which scales the picture to the box's size.
    p->grab();
    const int once = p->scaleCount();
    p->grab();
    p->repaint();
    // Painting again at the same size reuses the scaled picture.
    QCOMPARE(p->scaleCount(), once);
    p->resize(p->width() - 10, p->height());
    p->grab();
    // A new size scales the picture exactly once more.
    QCOMPARE(p->scaleCount(), once + 1);
}

void TestGallery::layoutHandlers()
{
    // Two window sizes check that the handlers lay the controls out again on every resize.
    for (QSize s : {QSize(1100, 800), QSize(1330, 900)}) {
        m_frm->resize(s);
        QApplication::processEvents();
        const QLabel *wait = ctl<QLabel>("LabelWait");
        const QWidget *panel = ctl("PanelSG");
        // LabelWait is centred in PanelSG using integer halves.
        QCOMPARE(wait->x(), panel->width() / 2 - wait->width() / 2);
        QCOMPARE(wait->y(), panel->height() / 2 - wait->height() / 2);
        // From the right edge: the logo, "Succ.", "Prec.".
        QCOMPARE(ctl<QToolButton>("sbRight")->geometry().right() + 1, ctl<QLabel>("ImageLogo")->x());
        // "Prec." sits 5 pixels to the left of "Succ.".
        QCOMPARE(ctl<QToolButton>("sbLeft")->x() + ctl<QToolButton>("sbLeft")->width() + 5,
                 ctl<QToolButton>("sbRight")->x());
        // "sbRitornaFoto" takes the same x as "Succ.".
        QCOMPARE(ctl<QToolButton>("sbRitornaFoto")->x(), ctl<QToolButton>("sbRight")->x());
    }
}

// The moc output is included because TestGallery declares Q_OBJECT in this .cpp file.
QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
