// The presentation and the comparison end to end with the sample catalogue, loaded
// through "Lettura" as a new user would.
#include "support/mainwindow.h"
#include "testcatalogue.h"
#include "widgets/screensplitter.h"

#include "comparison/ui/comparison.h"
#include "presentation/ui/gallery.h"
#include "presentation/ui/sheetgridmodel.h"
#include "settings/core/usersettings.h"
#include "settings/ui/configpanel.h"
#include "widgets/picturebox.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

class TestSampleCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void galleryToSheetToComparison();
    void gridDoubleClickOpensTheRowsSheet();

private:
    bool sampleBuilt() const;
    bool loadSample();
    std::unique_ptr<TfrmMain> m_frm;
    // A control of the window, by its name.
    template <typename T = QWidget>
    T *ctl(const char *name) const { return ui::find<T>(*m_frm, name); }

    QStringList m_boxes;
};

void TestSampleCatalogue::init()
{
    // A new user's start, with the default configuration: no catalogue read before (the
    // window would show the one read last, found here under the program folder each test
    // gives it only after the start).
    QFile::remove(UserSettings::fileOf(folders::roamingDir(folders::appDataDir())));
    m_frm = testcat::showRecordingBoxes(m_boxes, true);
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
}

void TestSampleCatalogue::cleanup()
{
    testcat::closeViewers();
    // Closed first, as a user closes it: the grid's model reads the catalogue while it hides.
    m_frm->close();
    m_frm.reset();
    msg::setHook({});
}

bool TestSampleCatalogue::sampleBuilt() const
{
    return QFileInfo::exists(QStringLiteral(QUINDORA_BIN_DIR "/Example.xlsx"));
}

// Built but not loading is a failure; not built yet is a skip.
#define LOAD_SAMPLE()                                                                                   \
    do {                                                                                                \
        if (!sampleBuilt())                                                                             \
            QSKIP("the sample catalogue is not built");                                                \
        QVERIFY2(loadSample(), "Lettura of the sample catalogue shows no article");                     \
    } while (false)

bool TestSampleCatalogue::loadSample()
{
    const QString bin = QStringLiteral(QUINDORA_BIN_DIR);
    // The tests run from a folder of their own: the window is given the program's, where
    // the default configuration's workbooks and the pictures' folder are found.
    m_frm->catalogue().WorkDir = bin;
    if (testwin::configPanel(*m_frm).FilenameEdit1->text() != QLatin1String("Example.xlsx"))
        return false;
    QTest::mouseClick(ctl<QToolButton>("sbLoad"), Qt::LeftButton);
    return QTest::qWaitFor(
        [&] { return m_frm->catalogue().SG.rowCount() > 8 && ctl<QToolButton>("sbFoto")->isEnabled(); }, 5000);
}

void TestSampleCatalogue::galleryToSheetToComparison()
{
    LOAD_SAMPLE();
    const FilteredGrid &SG = m_frm->catalogue().SG;
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QVERIFY(ctl("PanelShowArticoli")->isVisible());
    QVERIFY(testcat::picturesIn(*m_frm));
    QCOMPARE(testwin::gallery(*m_frm).cells[1].LabelCnt->text(), QStringLiteral("1/%1").arg(SG.rowCount() - 1));
    // The sample's pictures are there.
    QVERIFY2(QFileInfo(testwin::gallery(*m_frm).pictureSlot(1).image).isFile(),
             qPrintable(testwin::gallery(*m_frm).pictureSlot(1).image));
    QVERIFY(!testwin::gallery(*m_frm).cells[1].ImageArt->image().isNull());
    QCOMPARE(testwin::gallery(*m_frm).cells[1].LabelArt->text(), util::Trim(SG.cell(m_frm->catalogue().TheCode1, 1)));

    // A sheet from cell 2, added to the comparison, then back to the gallery.
    m_frm->settings().DataSheetMode = GridMode;
    QTest::mouseClick(testwin::gallery(*m_frm).cells[2].sbScheda, Qt::LeftButton);
    QVERIFY(ctl("SheetPanel")->isVisible());
    QVERIFY(testwin::productSheet(*m_frm).sheetGrid->grid().colCount() >= 2);
    QTest::mouseClick(testwin::productSheet(*m_frm).sbAdd, Qt::LeftButton);
    QTest::mouseClick(testwin::productSheet(*m_frm).sbExit, Qt::LeftButton);
    QVERIFY(ctl("PanelShowArticoli")->isVisible());
    for (int k : {1, 3, 4})
        QTest::mouseClick(testwin::gallery(*m_frm).cells[size_t(k)].sbSel, Qt::LeftButton);
    QCOMPARE(m_boxes.size(), 4);
    for (const QString &b : m_boxes)
        QVERIFY2(b.startsWith("I: Il codice "), qPrintable(b));
    QStringList codes;
    for (int r : {2, 1, 3, 4})
        codes << util::UpperAZ(SG.cell(m_frm->catalogue().TheCode1, r));
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), codes.join(", "));

    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    QVERIFY(ctl<QScrollArea>("ScrollBoxConfronto")->isVisible());
    QVERIFY(!ctl("PanelShowArticoli")->isVisible());
    QCOMPARE(ctl<ScreenSplitter>("ScreenSplitter")->gridHeight(), 1);
    for (int k = 1; k <= 4; ++k)
        QVERIFY(testwin::comparison(*m_frm).ImageC[size_t(k)]->isVisible());
    QTest::mouseClick(testwin::comparison(*m_frm).ImageC[1], Qt::LeftButton);
    QCOMPARE(testcat::viewers().size(), testwin::comparison(*m_frm).pictureSlot(1).image.isEmpty() ? 0 : 1);
}

void TestSampleCatalogue::gridDoubleClickOpensTheRowsSheet()
{
    LOAD_SAMPLE();
    QTableView *sg = ctl<QTableView>("SG");
    QTRY_VERIFY(sg->model() && sg->model()->rowCount() > 3);
    const QRect r = sg->visualRect(sg->model()->index(2, 0));
    QTest::mousePress(sg->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(sg->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(sg->viewport(), Qt::LeftButton, {}, r.center());
    QVERIFY(ctl("SheetPanel")->isVisible());
    // The third article in the grid is SG row 3.
    QCOMPARE(testwin::productSheet(*m_frm).RowSelected, 3);
    QCOMPARE(sg->model()->index(2, 0).data().toString(), m_frm->catalogue().SG.cell(0, 3));
}

QTEST_MAIN(TestSampleCatalogue)
#include "tst_samplecatalogue.moc"
