// A value box acts only when its text really changes: moving the focus away after
// typing a listed value runs no second choice, so the grid keeps the row the user
// clicked and the next command acts on it. On the real main window.
#include "support/mainwindow.h"
#include "selectionfixture.h"
#include "presentation/ui/productsheet.h"

#include "search/ui/tfrmchoose.h"

#include <QPushButton>

using namespace fixture;

class TestValueBoxFocus : public fixture::OnMainWindow
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void leavingTheBoxChangesNothing_data();
    void leavingTheBoxChangesNothing();
    void firstClickOnSbloccaOpensTheDialog();
    void pickingTheShownValueAgainChangesNothing();

private:
    // Types `value` into the colour box and waits for its refresh.
    void choose(const QString &value, QSignalSpy &refreshes);
    QPoint rowCentre(int viewRow) const;
};

void TestValueBoxFocus::initTestCase()
{
    frm().settings().TabletAspect = false;
    frm().show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm()));
    frm().activateWindow();
}

void TestValueBoxFocus::cleanupTestCase()
{
    forms::destroyAll();
}

void TestValueBoxFocus::choose(const QString &value, QSignalSpy &refreshes)
{
    load(frm(), catalogueRows());
    frm().activateWindow();
    ValueBox *colore = box(Colore);
    colore->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(colore));
    QTest::keyClicks(colore->lineEdit(), value);
    QVERIFY(waitRefresh(refreshes));
    QTest::qWait(testwin::searchController(frm()).deferredRefresh().interval() + 100);
    refreshes.clear();
}

QPoint TestValueBoxFocus::rowCentre(int viewRow) const
{
    QTableView *SG = ui::find<QTableView>(*forms::frmMain(), "SG");
    return SG->visualRect(SG->model()->index(viewRow, Codice)).center();
}

void TestValueBoxFocus::leavingTheBoxChangesNothing_data()
{
    QTest::addColumn<QString>("move"); // "tab", "click", "double click"
    QTest::newRow("Tab") << "tab";
    QTest::newRow("click on a grid row") << "click";
    QTest::newRow("double click on a grid row") << "double click";
}

void TestValueBoxFocus::leavingTheBoxChangesNothing()
{
    QFETCH(QString, move);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    choose(QStringLiteral("rosso"), refreshes);
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "CD01"}));

    QTableView *SG = ctl<QTableView>("SG");
    if (move == QLatin1String("tab"))
        QTest::keyClick(box(Colore)->lineEdit(), Qt::Key_Tab);
    else if (move == QLatin1String("click"))
        QTest::mouseClick(SG->viewport(), Qt::LeftButton, {}, rowCentre(1));
    else {
        // A double click reaches the grid as a click, then the double click.
        QTest::mouseClick(SG->viewport(), Qt::LeftButton, {}, rowCentre(1));
        QTest::mouseDClick(SG->viewport(), Qt::LeftButton, {}, rowCentre(1));
    }
    QVERIFY(QApplication::focusWidget() != box(Colore));

    QVERIFY(noRefresh(frm(), refreshes));
    QCOMPARE(box(Colore)->text(), QStringLiteral("rosso"));
    QCOMPARE(box(Colore)->color(), ColorChoose);
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "CD01"}));
    if (move == QLatin1String("tab"))
        return;
    // The row clicked stays the current one, and the sheet shows its article.
    QCOMPARE(SG->currentIndex().row(), 1);
    if (move == QLatin1String("double click")) {
        QVERIFY(ctl("SheetPanel")->isVisible());
        QCOMPARE(frm().catalogue().SG.cell(Codice, testwin::productSheet(frm()).RowSelected), QStringLiteral("CD01"));
    }
}

void TestValueBoxFocus::firstClickOnSbloccaOpensTheDialog()
{
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    choose(QStringLiteral("verde"), refreshes);
    QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});
    QVERIFY(ctl<QPushButton>("btnSblocca")->isVisible());

    bool answered = false;
    onModal<TfrmChoose>([](TfrmChoose *d) { QTest::mouseClick(d->btnCancel, Qt::LeftButton); }, &answered);
    QTest::mouseClick(ctl<QPushButton>("btnSblocca"), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(noRefresh(frm(), refreshes));
    QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});
}

void TestValueBoxFocus::pickingTheShownValueAgainChangesNothing()
{
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    choose(QStringLiteral("blu"), refreshes);
    // The list of a chosen box still holds the value: picking it again is no change,
    // picking another one is.
    ValueBox *colore = box(Colore);
    QSignalSpy changes(colore, &ValueBox::changedByUser);
    Q_EMIT colore->activated(colore->findText(QStringLiteral("blu")));
    QCOMPARE(changes.size(), 0);
    QVERIFY(noRefresh(frm(), refreshes));

    colore->setCurrentIndex(colore->findText(QStringLiteral("verde")));
    Q_EMIT colore->activated(colore->currentIndex());
    QCOMPARE(changes.size(), 1);
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});

    // "Canc" drops the choice; the same value picked again before the refresh is a
    // choice again.
    refreshes.clear();
    QTest::mouseClick(panel().parameter(Colore).clear, Qt::LeftButton);
    QCOMPARE(colore->color(), ColorWindow());
    Q_EMIT colore->activated(colore->findText(QStringLiteral("verde")));
    QCOMPARE(changes.size(), 2);
    QCOMPARE(colore->color(), ColorChoose);
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});
}

QTEST_MAIN(TestValueBoxFocus)
#include "tst_valueboxfocus.moc"
