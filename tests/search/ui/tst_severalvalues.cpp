// Several values of one parameter, picked with Ctrl+click in the tablet list and in
// the drop-down, match any of them; the box shows them joined by " o " and keeps them
// as a list, so that a value holding " o " itself stays whole.
#include "support/mainwindow.h"
#include "selectionfixture.h"

#include "search/ui/tfrmchoose.h"
#include "search/ui/tfrmtabletinput.h"

#include <QListView>
#include <QListWidget>

using namespace fixture;

namespace {

QList<QStringList> rowsWithAnO()
{
    QList<QStringList> rows = catalogueRows();
    rows[5][Colore] = QStringLiteral("bianco o nero");
    return rows;
}

} // namespace

class TestSeveralValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void tabletListCtrlClicks_data();
    void tabletListCtrlClicks();
    void dropDownCtrlClicks_data();
    void dropDownCtrlClicks();
    void releaseDialogShowsAndFreesThem_data();
    void releaseDialogShowsAndFreesThem();

private:
    void ctrlClickInDropDown(ValueBox *box, const QString &value);
    TfrmMain &frm() { return *forms::frmMain(); }
    ParameterPanel &panel() { return testwin::parameterPanel(frm()); }
    ValueBox *box(int c) { return panel().parameter(c).box; }
};

void TestSeveralValues::initTestCase()
{
    frm().show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm()));
}

void TestSeveralValues::cleanupTestCase()
{
    forms::destroyAll();
}

// Values Ctrl+clicked in turn, the text the box shows, the articles left.
void TestSeveralValues::tabletListCtrlClicks_data()
{
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("two values") << QStringList{"blu", "verde"} << "blu o verde" << QStringList{"ab34", "xAB9"};
    QTest::newRow("one taken back") << QStringList{"blu", "verde", "blu"} << "verde" << QStringList{"xAB9"};
    QTest::newRow("a value holding o") << QStringList{"bianco o nero", "rosso"} << "bianco o nero o rosso"
                                       << QStringList{"AB12", "CD01", "EF02"};
}

void TestSeveralValues::tabletListCtrlClicks()
{
    QFETCH(QStringList, clicked);
    QFETCH(QString, shown);
    QFETCH(QStringList, codes);
    frm().settings().TabletAspect = true;
    load(frm(), rowsWithAnO());
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    bool answered = false;
    onModal<TfrmTabletInput>([&](TfrmTabletInput *d) {
        for (const QString &value : clicked) {
            const QList<QListWidgetItem *> items = d->ListValori->findItems(value, Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            const QModelIndex at = d->ListValori->indexFromItem(items.first());
            QTest::mouseClick(d->ListValori->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              d->ListValori->visualRect(at).center());
        }
        QCOMPARE(d->EditScelta->text(), shown);
        d->btnOk->click();
    }, &answered);
    QTest::mouseClick(panel().parameter(Colore).tablet, Qt::LeftButton);
    QVERIFY(answered);
    QCOMPARE(box(Colore)->text(), shown);
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), codes);
}

void TestSeveralValues::dropDownCtrlClicks_data()
{
    tabletListCtrlClicks_data();
}

void TestSeveralValues::dropDownCtrlClicks()
{
    QFETCH(QStringList, clicked);
    QFETCH(QString, shown);
    QFETCH(QStringList, codes);
    frm().settings().TabletAspect = false;
    load(frm(), rowsWithAnO());
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    ValueBox *colore = box(Colore);
    for (const QString &value : clicked)
        ctrlClickInDropDown(colore, value);
    QCOMPARE(colore->text(), shown);
    QCOMPARE(colore->chosenValues(), shown == QLatin1String("verde") ? QStringList{"verde"} : clicked.mid(0, 2));
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), codes);
}

void TestSeveralValues::ctrlClickInDropDown(ValueBox *box, const QString &value)
{
    box->showPopup();
    QAbstractItemView *list = box->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndexList at = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, value, 1, Qt::MatchExactly);
    QCOMPARE(at.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(at.first()).center());
    QTRY_VERIFY(!list->isVisible());
}

void TestSeveralValues::releaseDialogShowsAndFreesThem_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept") << true;
    QTest::newRow("freed") << false;
}

void TestSeveralValues::releaseDialogShowsAndFreesThem()
{
    QFETCH(bool, keep);
    frm().settings().TabletAspect = false;
    load(frm(), rowsWithAnO());
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    ctrlClickInDropDown(box(Colore), QStringLiteral("blu"));
    ctrlClickInDropDown(box(Colore), QStringLiteral("verde"));
    QVERIFY(waitRefresh(refreshes));
    auto *codice = ui::find<QLineEdit>(frm(), "EditCodice");
    QTest::keyClicks(codice, QStringLiteral("xab"));
    QTest::keyClick(codice, Qt::Key_Return);
    QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});

    bool answered = false;
    onModal<TfrmChoose>([&](TfrmChoose *d) {
        int line = -1;
        for (int i = 0; i < d->ListParametri->count(); ++i)
            if (d->ListParametri->item(i)->text() == QLatin1String("Colore: blu o verde"))
                line = i;
        QVERIFY(line >= 0);
        if (!keep) {
            d->ListParametri->setCurrentRow(line);
            QTest::keyClick(d->ListParametri, Qt::Key_Space);
        }
        QTest::mouseClick(d->btnConferma, Qt::LeftButton);
    }, &answered);
    refreshes.clear();
    QTest::mouseClick(ui::find<QPushButton>(frm(), "btnSblocca"), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(waitRefresh(refreshes));
    if (keep) {
        QCOMPARE(box(Colore)->chosenValues(), (QStringList{"blu", "verde"}));
        QCOMPARE(box(Colore)->text(), QStringLiteral("blu o verde"));
    } else {
        QVERIFY(box(Colore)->chosenValues().isEmpty());
        QVERIFY(!box(Colore)->isChosen());
    }
}

QTEST_MAIN(TestSeveralValues)
#include "tst_severalvalues.moc"
