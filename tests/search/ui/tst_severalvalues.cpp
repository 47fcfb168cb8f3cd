// Several values of one parameter, picked in the tablet list (a tap on a row ticks it,
// with or without Ctrl) and with Ctrl+click in the drop-down (which stays open and
// ticks them while Ctrl is held), match any of them; the box shows them joined by
// " o " and keeps them as a list, so that a value holding " o " itself stays whole. A
// Ctrl+click on the value chosen, however spelt, takes it out.
#include "support/mainwindow.h"
#include "selectionfixture.h"

#include "search/ui/tfrmchoose.h"
#include "search/ui/tfrmtabletinput.h"

#include <QListView>
#include <QListWidget>

using namespace fixture;

namespace {

// Returns the fixture rows with the colour of the row at index 5 replaced by "bianco o nero", so
// the catalogue holds a value that contains the " o " separator the boxes use to join several
// values.
QList<QStringList> rowsWithAnO()
{
    QList<QStringList> rows = catalogueRows();
    rows[5][Colore] = QStringLiteral("bianco o nero");
    return rows;
}

} // namespace

// Derives from QObject and brings its own frm, panel and box helpers. The one main window from
// forms::frmMain is shared by every test function until cleanupTestCase destroys it.
class TestSeveralValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void tabletListTaps_data();
    void tabletListTaps();
    void dropDownCtrlClicks_data();
    void dropDownCtrlClicks();
    void ctrlClickTakesOutTheValueHoweverSpelt();
    void releaseDialogShowsAndFreesThem_data();
    void releaseDialogShowsAndFreesThem();

private:
    TfrmMain &frm() { return *forms::frmMain(); }
    ParameterPanel &panel() { return testwin::parameterPanel(frm()); }
    // Looks up the value box of parameter column c afresh on each call.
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
namespace {
// Shared data rows. In "one taken back", the third click on "blu" unticks it and leaves only
// "verde". In "a value holding o", the shown text "bianco o nero o rosso" still stands for two
// values.
void severalValues()
{
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("two values") << QStringList{"blu", "verde"} << "blu o verde" << QStringList{"ab34", "xAB9"};
    QTest::newRow("one taken back") << QStringList{"blu", "verde", "blu"} << "verde" << QStringList{"xAB9"};
    QTest::newRow("a value holding o") << QStringList{"bianco o nero", "rosso"} << "bianco o nero o rosso"
                                       << QStringList{"AB12", "CD01", "EF02"};
}
} // namespace

void TestSeveralValues::tabletListTaps_data()
{
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("ctrl");
    // Holds the same three cases as severalValues. The loop below crosses them with the ctrl flag,
    // giving six rows named, for example, "two values, Ctrl+click".
    const QList<std::tuple<const char *, QStringList, QString, QStringList>> rows{
        {"two values", {"blu", "verde"}, "blu o verde", {"ab34", "xAB9"}},
        {"one taken back", {"blu", "verde", "blu"}, "verde", {"xAB9"}},
        {"a value holding o", {"bianco o nero", "rosso"}, "bianco o nero o rosso", {"AB12", "CD01", "EF02"}},
    };
    for (const bool ctrl : {true, false})
        for (const auto &[name, clicked, shown, codes] : rows)
            QTest::addRow("%s, %s", name, ctrl ? "Ctrl+click" : "tap on the label") << clicked << shown << codes << ctrl;
}

void TestSeveralValues::tabletListTaps()
{
    QFETCH(QStringList, clicked);
    QFETCH(QString, shown);
    QFETCH(QStringList, codes);
    QFETCH(bool, ctrl);
    // Set on every row because the other test functions switch the same shared window back to the
    // drop-down aspect.
    frm().settings().TabletAspect = true;
    // Each row loads the catalogue again, so choices from the row before do not carry into this
    // one.
    load(frm(), rowsWithAnO());
    // The spy is made after the load, so only refreshes caused by the choice are counted.
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    bool answered = false;
    onModal<TfrmTabletInput>([&](TfrmTabletInput *d) {
        for (const QString &value : clicked) {
            // Exact matching must find one row. This proves "bianco o nero" is listed as a single
            // value and not split at its " o ".
            const QList<QListWidgetItem *> items = d->ListValori->findItems(value, Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            // On the value's label, well right of its tick box.
            const QRect row = d->ListValori->visualRect(d->ListValori->indexFromItem(items.first()));
            // The point 60 pixels right of the row's left edge lands on the label. Without Ctrl,
            // the tap must still tick the value.
            QTest::mouseClick(d->ListValori->viewport(), Qt::LeftButton,
                              ctrl ? Qt::ControlModifier : Qt::KeyboardModifiers(), {row.left() + 60, row.center().y()});
        }
        QCOMPARE(d->EditScelta->text(), shown);
        // The arrow keys move along the list and choose nothing.
        d->ListValori->setFocus();
        // Down, Down, Up moves the current row. The following compare checks that this leaves the
        // choice text unchanged.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
            QTest::keyClick(d->ListValori, key);
        QCOMPARE(d->EditScelta->text(), shown);
        d->btnOk->click();
    }, &answered);
    // The tap on Colore's tablet control opens the TfrmTabletInput dialog, which the handler above
    // drives. answered then shows that the handler ran.
    QTest::mouseClick(panel().parameter(Colore).tablet, Qt::LeftButton);
    QVERIFY(answered);
    QCOMPARE(box(Colore)->text(), shown);
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), codes);
}

void TestSeveralValues::dropDownCtrlClicks_data()
{
    severalValues();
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
    // Still open while Ctrl is held, the values chosen ticked.
    const QAbstractItemModel *list = colore->view()->model();
    QVERIFY(colore->view()->isVisible());
    QStringList ticked;
    // Collects the labels of the rows checked in the still-open list. They are compared as sets
    // with chosenValues, so their order does not matter.
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->index(r, 0).data(Qt::CheckStateRole) == Qt::Checked)
            ticked << list->index(r, 0).data().toString();
    const QStringList values = colore->chosenValues();
    QCOMPARE(QSet<QString>(ticked.begin(), ticked.end()), QSet<QString>(values.begin(), values.end()));
    releaseCtrl(colore);
    QCOMPARE(colore->text(), shown);
    // For "one taken back" the kept list is just "verde". In the other two cases clicked has
    // exactly two entries, so mid(0, 2) is the whole list, e.g. {"bianco o nero", "rosso"}.
    QCOMPARE(colore->chosenValues(), shown == QLatin1String("verde") ? QStringList{"verde"} : clicked.mid(0, 2));
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), codes);
}

void TestSeveralValues::ctrlClickTakesOutTheValueHoweverSpelt()
{
    frm().settings().TabletAspect = false;
    load(frm(), rowsWithAnO());
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    ValueBox *colore = box(Colore);
    colore->setFocus();
    // The text is typed in capitals. It still selects the rosso articles AB12 and CD01, and the
    // lower-case Ctrl+click below must take that choice out.
    QTest::keyClicks(colore->lineEdit(), QStringLiteral("ROSSO"));
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "CD01"}));
    // Cleared so that waitRefresh waits for the refresh caused by the removal, not the one already
    // recorded for the typing.
    refreshes.clear();
    ctrlClickInDropDown(colore, QStringLiteral("rosso"));
    releaseCtrl(colore);
    QVERIFY(!colore->isChosen());
    QVERIFY(waitRefresh(refreshes));
    // With the colour freed, the count goes back to the five articles the loaded catalogue
    // selects.
    QCOMPARE(selected(frm()), 5);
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
    // Two values chosen together, and then the code search narrows the grid to xAB9 before the
    // release dialog is opened.
    ctrlClickInDropDown(box(Colore), QStringLiteral("blu"));
    ctrlClickInDropDown(box(Colore), QStringLiteral("verde"));
    releaseCtrl(box(Colore));
    QVERIFY(waitRefresh(refreshes));
    auto *codice = ui::find<QLineEdit>(frm(), "EditCodice");
    QTest::keyClicks(codice, QStringLiteral("xab"));
    QTest::keyClick(codice, Qt::Key_Return);
    QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});

    bool answered = false;
    onModal<TfrmChoose>([&](TfrmChoose *d) {
        // Stays at -1 if no line reads exactly "Colore: blu o verde". The QVERIFY then fails,
        // which shows that the dialog lists the two values joined on one line.
        int line = -1;
        for (int i = 0; i < d->ListParametri->count(); ++i)
            if (d->ListParametri->item(i)->text() == QLatin1String("Colore: blu o verde"))
                line = i;
        QVERIFY(line >= 0);
        if (!keep) {
            d->ListParametri->setCurrentRow(line);
            // Space toggles the current line, marking the colour to be freed. In the kept case no
            // line is touched.
            QTest::keyClick(d->ListParametri, Qt::Key_Space);
        }
        QTest::mouseClick(d->btnConferma, Qt::LeftButton);
    }, &answered);
    // Cleared before "Sblocca" so the refresh awaited below is the release's.
    refreshes.clear();
    QTest::mouseClick(ui::find<QPushButton>(frm(), "btnSblocca"), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(waitRefresh(refreshes));
    if (keep) {
        // The kept choice comes back as two separate values, not as the single text "blu o verde".
        QCOMPARE(box(Colore)->chosenValues(), (QStringList{"blu", "verde"}));
        QCOMPARE(box(Colore)->text(), QStringLiteral("blu o verde"));
    } else {
        QVERIFY(box(Colore)->chosenValues().isEmpty());
        QVERIFY(!box(Colore)->isChosen());
    }
}

QTEST_MAIN(TestSeveralValues)
#include "tst_severalvalues.moc"
