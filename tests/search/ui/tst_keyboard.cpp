// The search by keyboard alone: Tab reaches the range link "(R)", the clear link
// "Canc" and both pairs of "Inizia per"/"Contiene"; Enter, Return or Space presses
// a link as a click does.
#include "support/mainwindow.h"
#include "selectionfixture.h"

#include "search/ui/tfrmrange.h"

#include <QComboBox>
#include <QPushButton>

using namespace fixture;

class TestKeyboard : public fixture::OnMainWindow
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void linksByKeyboard_data();
    void linksByKeyboard();
    void tabReachesBothQuickSearchPairs();

};

namespace {
// Presses Tab from the focused control until `target` has the focus; false when the
// chain comes round without reaching it. `passed` lists what the focus went through.
bool tabTo(QWidget *target, QList<QWidget *> *passed = nullptr)
{
    for (int i = 0; i < 200; ++i) {
        QWidget *now = QApplication::focusWidget();
        if (now == target)
            return true;
        if (passed)
            *passed << now;
        QTest::keyClick(now, Qt::Key_Tab);
    }
    return false;
}
} // namespace

void TestKeyboard::initTestCase()
{
    frm().show();
    QVERIFY(QTest::qWaitForWindowActive(&frm()));
}

void TestKeyboard::cleanupTestCase()
{
    forms::destroyAll();
}

void TestKeyboard::linksByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestKeyboard::linksByKeyboard()
{
    QFETCH(int, key);
    frm().settings().TabletAspect = false;
    load(frm(), catalogueRows());
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    LinkLabel *range = panel().parameter(Peso).range;
    QVERIFY(range->isVisible());

    // From the value box before it, Tab comes to "(R)".
    box(Colore)->setFocus();
    QVERIFY(tabTo(range));
    bool answered = false;
    onModal<TfrmRange>([](TfrmRange *d) { QTest::mouseClick(d->BtnImposta, Qt::LeftButton); }, &answered);
    QTest::keyClick(range, Qt::Key(key));
    QVERIFY(answered);
    QCOMPARE(box(Peso)->text(), QStringLiteral("2,5<>100"));
    // Back from the dialog (the offscreen platform gives the activation back only
    // when asked, as a window manager would), the focus is where the user left it.
    frm().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frm()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(range));
    QVERIFY(waitRefresh(refreshes));

    // "Canc" is now shown beside the chosen value, and Tab comes to it too.
    LinkLabel *clear = panel().parameter(Peso).clear;
    QVERIFY(clear->isVisible());
    box(Colore)->setFocus();
    QVERIFY(tabTo(clear));
    refreshes.clear();
    QTest::keyClick(clear, Qt::Key(key));
    QCOMPARE(box(Peso)->color(), ColorWindow());
    QVERIFY(!clear->isVisible());
    // The focus stays with the parameter just cleared.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box(Peso)));
    QVERIFY(waitRefresh(refreshes));
    QVERIFY(box(Peso)->text().isEmpty());
    QCOMPARE(selected(frm()), 5);
}

void TestKeyboard::tabReachesBothQuickSearchPairs()
{
    frm().settings().TabletAspect = false;
    load(frm(), catalogueRows());
    ctl<QLineEdit>("EditCodice")->setFocus();
    QList<QWidget *> passed;
    QVERIFY(tabTo(ctl<QLineEdit>("EditProduttore"), &passed));
    QVERIFY(passed.contains(ctl<QRadioButton>("RBCodiceIniziaPer")));
    // The second pair follows the field it belongs to.
    passed.clear();
    QVERIFY(tabTo(ctl<QRadioButton>("RBProduttoreIniziaPer"), &passed));
    QVERIFY2(passed.size() <= 2, qPrintable(QString::number(passed.size())));
    // Within a pair the arrows move the choice, as in any group of radio buttons.
    QTest::keyClick(ctl<QRadioButton>("RBProduttoreIniziaPer"), Qt::Key_Down);
    QVERIFY(ctl<QRadioButton>("RBProduttoreContiene")->isChecked());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ctl<QRadioButton>("RBProduttoreContiene")));
    ctl<QRadioButton>("RBProduttoreIniziaPer")->setChecked(true);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
