// Corners of the window's layout that a small or scaled screen reaches: long titles in
// the stacked parameter panel, and the tool bar of a 1920 x 1080 screen at scale 2
// (960 x 540 of room). The whole test runs at that scale.
#include "support/mainwindow.h"
#include "search/ui/searchfixture.h"

#include "search/ui/parametertitle.h"
#include "search/ui/linklabel.h"

#include <QRadioButton>
#include <QScreen>
#include <QTest>

class TestLayoutCorners : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void longTitlesKeepToTheirColumn_data();
    void longTitlesKeepToTheirColumn();
    void quickSearchLeavesIndietroFree();
};

void TestLayoutCorners::longTitlesKeepToTheirColumn_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::newRow("desktop") << false;
    QTest::newRow("tablet") << true;
}

void TestLayoutCorners::longTitlesKeepToTheirColumn()
{
    QFETCH(bool, tablet);
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    useLayout(w, Sovrapposto, tablet);
    ColumnStore g = wideCatalogue(40, 6);
    for (int c = 0; c < 40; ++c)
        g.setCell(c, 0, QStringLiteral("Caratteristica tecnica del prodotto n. %1").arg(c));
    installCatalogue(w, std::move(g));
    const LayoutSet &ws = w.settings().Working;
    ParameterPanel &p = testwin::parameterPanel(w);
    int columns = 1;
    for (int c = 0; c < 40; ++c) {
        const Parameter &par = p.parameter(c);
        const int x = par.title->x();
        columns += c > 0 && x != p.parameter(c - 1).title->x() ? 1 : 0;
        // The next column starts at x + ItemWidth + xGap: the title and its range link end before.
        const QString where = QStringLiteral("column %1").arg(c);
        QVERIFY2(par.title->geometry().right() < par.range->x(), qPrintable(where));
        QVERIFY2(par.range->geometry().right() < x + ws.ItemWidth + ws.xGap, qPrintable(where));
        QVERIFY2(par.title->cut(), qPrintable(par.title->text()));
        QVERIFY(par.title->toolTip().contains(QStringLiteral("Caratteristica tecnica del prodotto n. %1").arg(c)));
    }
    QVERIFY(columns > 1);
}

void TestLayoutCorners::quickSearchLeavesIndietroFree()
{
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.screen()->geometry().size(), QSize(960, 540));
    QWidget *bar = ui::find<QWidget>(w, "ButtonsPanel");
    const auto covering = [&] {
        const QRect indietro = ui::find<QToolButton>(w, "sbIndietro")->geometry();
        QStringList over;
        for (const char *name : {"LabelCodice", "EditCodice", "RBCodiceIniziaPer", "RBCodiceContiene",
                                 "sbCercaCodice", "LabelCodiceOriginale", "EditProduttore", "PanelModoProduttore",
                                 "sbCercaProduttore"}) {
            QWidget *c = ui::find<QWidget>(w, name);
            if (c->isVisible() && QRect(c->mapTo(bar, QPoint(0, 0)), c->size()).intersects(indietro))
                over << QString::fromLatin1(name);
        }
        return over.join(QStringLiteral(", "));
    };
    QCOMPARE(covering(), QString());
    // With the gallery's arrows beside the logo there is less room still.
    ui::find<QToolButton>(w, "sbLeft")->show();
    ui::find<QToolButton>(w, "sbRight")->show();
    QCOMPARE(covering(), QString());
}

int main(int argc, char **argv)
{
    // A 1920 x 1080 screen (the tests' own) at scale 2.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestLayoutCorners test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layoutcorners.moc"
