// Speed of the presentation on a 200,000-article catalogue of 25 columns: paging the
// gallery, opening a sheet and adding to the comparison must feel instant (well
// under the 100 ms a user perceives as a delay).
#include "support/mainwindow.h"
#include "testcatalogue.h"

#include "comparison/ui/comparison.h"
#include "presentation/ui/gallery.h"
#include "widgets/picturebox.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int Articles = 200000;
constexpr int Columns = 25;
constexpr int Pictures = 120;
constexpr double Instant = 100.0; // ms

void report(const char *what, double msPerAction)
{
    qInfo("%-34s %8.3f ms per action = %.4f of the %g ms limit", what, msPerAction, msPerAction / Instant, Instant);
}
} // namespace

class TestPresentationSpeed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void paging();
    void sheet();
    void addToComparison();
    void paintDoesNotRescale();
    void cameraPhotos();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TfrmMain> m_frm;
    // A control of the window, by its name.
    template <typename T = QWidget>
    T *ctl(const char *name) const { return ui::find<T>(*m_frm, name); }

};

void TestPresentationSpeed::initTestCase()
{
    msg::setHook([](msg::Kind, const QString &) { return true; });
    const QString d = m_dir.path();
    for (int i = 0; i < Pictures; ++i)
        testcat::drawPicture(d + QStringLiteral("/p%1.jpg").arg(i), QString::number(i),
                             QColor::fromHsv(i * 3 % 360, 150, 200), QSize(640, 480));
    testcat::drawPlaceholder(d);
    m_frm = std::make_unique<TfrmMain>();
    m_frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
    ColumnStore &db = m_frm->catalogue().SGDB;
    db.setSize(Columns, Articles + 1);
    // Values repeat as in a real catalogue (shared text), codes are all different.
    QStringList pool;
    for (int v = 0; v < 50; ++v)
        pool << QStringLiteral("valore %1").arg(v);
    for (int c = 0; c < Columns; ++c) {
        db.setCell(c, 0, QStringLiteral("Campo %1").arg(c));
        for (int r = 1; r <= Articles; ++r)
            db.setCell(c, r, c == 0 ? QStringLiteral("ART%1").arg(r)
                           : c == 2 ? QStringLiteral("p%1.jpg").arg(r % Pictures)
                                    : pool[(r * (c + 1)) % pool.size()]);
    }
    testcat::prepare(*m_frm, d, 2);
    QCOMPARE(m_frm->catalogue().SG.rowCount(), Articles + 1);
}

void TestPresentationSpeed::cleanupTestCase()
{
    // Closed first, as a user closes it: the grid's model reads the catalogue while it hides.
    m_frm->close();
    m_frm.reset();
    msg::setHook({});
}

void TestPresentationSpeed::paging()
{
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 100; ++i) {
        QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
        QApplication::processEvents(); // the page is painted
    }
    const double ms = double(t.nsecsElapsed()) / 1e6 / 100;
    QCOMPARE(testwin::gallery(*m_frm).imgShowed, 601);
    QCOMPARE(testwin::gallery(*m_frm).cells[1].LabelCnt->text(), QStringLiteral("601/200000"));
    report("paging (\"Succ.\", 6 pictures)", ms);
    QVERIFY(ms < Instant);
    // Far into the catalogue, the last page.
    testwin::gallery(*m_frm).imgShowed = Articles - 3;
    t.restart();
    QTest::mouseClick(ctl<QToolButton>("sbLeft"), Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    report("paging at the end of the catalogue", double(t.nsecsElapsed()) / 1e6 / 2);
    QVERIFY(!ctl<QToolButton>("sbRight")->isEnabled());
}

void TestPresentationSpeed::sheet()
{
    for (int mode : {int(GridMode), int(PanelMode)}) {
        m_frm->settings().DataSheetMode = mode;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 20; ++i) {
            testwin::productSheet(*m_frm).MakeSheetPanel(150000 + i);
            ctl("SheetPanel")->show();
            QApplication::processEvents();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6 / 20;
        report(mode == GridMode ? "MakeSheetPanel, grid mode" : "MakeSheetPanel, panel mode", ms);
        QVERIFY(ms < Instant);
    }
    ctl("SheetPanel")->hide();
}

void TestPresentationSpeed::addToComparison()
{
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < 8; ++k) {
        testwin::comparison(*m_frm).AddProdotto(199990 - k * 1000);
    }
    const double ms = double(t.nsecsElapsed()) / 1e6 / 8;
    report("AddProdotto", ms);
    QVERIFY(ms < Instant);
    QVERIFY(testwin::comparison(*m_frm).grids().SGConfronto.cell(8, 0).startsWith(QLatin1String("ART")));
    t.restart();
    testwin::comparison(*m_frm).Clear(4);
    report("Clear", double(t.nsecsElapsed()) / 1e6);
}

void TestPresentationSpeed::paintDoesNotRescale()
{
    // A cell painted again costs a copy of the scaled picture; scaling at every paint
    // would cost a smooth scale of the whole picture each time.
    QVERIFY(testcat::picturesIn(*m_frm));
    PictureBox *p = testwin::gallery(*m_frm).cells[1].ImageArt;
    QVERIFY(!p->image().isNull());
    p->resize(400, 300);
    p->grab();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 50; ++i)
        p->grab();
    const double cached = double(t.nsecsElapsed()) / 1e6 / 50;
    t.restart();
    for (int i = 0; i < 50; ++i) {
        p->resize(400 + (i % 2), 300);
        p->grab();
    }
    const double rescaled = double(t.nsecsElapsed()) / 1e6 / 50;
    qInfo("paint of a cell: %.3f ms cached, %.3f ms when scaled each time (%.1f x)", cached, rescaled,
          rescaled / cached);
    QVERIFY(cached < rescaled);
}

void TestPresentationSpeed::cameraPhotos()
{
    // Six 4000 x 3000 photos on a page: read at the cell's limit, against read whole.
    const QString d = m_dir.path();
    for (int i = 0; i < 6; ++i)
        testcat::drawPicture(d + QStringLiteral("/big%1.jpg").arg(i), QStringLiteral("Foto %1").arg(i),
                             QColor::fromHsv(i * 50, 150, 200), QSize(4000, 3000));
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 6; ++i)
        QCOMPARE(readPicture(d + QStringLiteral("/big%1.jpg").arg(i), CellReadLimit).width(), 1000);
    const double limited = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    for (int i = 0; i < 6; ++i)
        QCOMPARE(readPicture(d + QStringLiteral("/big%1.jpg").arg(i)).width(), 4000);
    const double whole = double(t.nsecsElapsed()) / 1e6;
    report("a page of six 4000 x 3000 photos", limited);
    qInfo("read at the cell's limit: %.1f ms, read whole: %.1f ms (%.1f x)", limited, whole, whole / limited);
    QVERIFY(limited < whole);
}

QTEST_MAIN(TestPresentationSpeed)
#include "tst_presentationspeed.moc"
