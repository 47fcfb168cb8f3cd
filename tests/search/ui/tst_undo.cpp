// The way back through the real main window: Ctrl+Z and "Indietro" take back the
// last choice, range or quick search one step at a time down to the catalogue as
// loaded, each step bringing back the grid's rows and the boxes' texts; a typed text
// that leaves no article says so in the status bar and offers Ctrl+Z; "Ripristina"
// and "Lettura" leave nothing to take back. Several values picked together come back
// as they were, after another choice and after "Sblocca".
#include "support/mainwindow.h"
#include "selectionfixture.h"

#include "search/ui/tfrmchoose.h"
#include "search/ui/tfrmrange.h"
#include "settings/ui/configpanel.h"

#include <QComboBox>

using namespace fixture;

namespace {

// What a step leaves: the codes shown, the texts of the chosen boxes, the code field.
struct Step
{
    QStringList codes;
    QString peso;   // chosen text, or empty when the box is not chosen
    QString colore; // likewise
    QString codice; // EditCodice
};

} // namespace

class TestUndo : public fixture::OnMainWindow
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void threeStepsBackWithCtrlZ();
    void theButtonTakesBackLikeCtrlZ();
    void ctrlZInAValueBoxIsTheSearchs();
    void ripristinaAndLetturaLeaveNothingToTakeBack_data();
    void ripristinaAndLetturaLeaveNothingToTakeBack();
    void severalValuesComeBack_data();
    void severalValuesComeBack();

private:
    // The steps: a range on Peso, a colour typed, a code search that leaves nothing.
    void chooseRange(const QString &from, const QString &to);
    void searchCode(const QString &text);
    void typeValue(int col, const QString &text);
    void ctrlZ();
    void compareStep(const Step &s);

    QSignalSpy *m_refreshes = nullptr;
};

void TestUndo::initTestCase()
{
    frm().settings().TabletAspect = false;
    frm().show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm()));
}

void TestUndo::cleanupTestCase()
{
    forms::destroyAll();
}

void TestUndo::init()
{
    // The catalogue as "Lettura" hands it over, steps of the test before forgotten.
    load(frm(), catalogueRows());
    SearchController &search = testwin::searchController(frm());
    search.catalogueLoaded();
    search.RestoreGrid();
    search.Aggiorna();
    QVERIFY(!ctl<QToolButton>("sbIndietro")->isEnabled());
}

void TestUndo::chooseRange(const QString &from, const QString &to)
{
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    bool answered = false;
    onModal<TfrmRange>([&](TfrmRange *d) {
        d->ComboDa->setEditText(from);
        d->ComboA->setEditText(to);
        d->ComboA->setFocus();
        QTest::keyClick(d->ComboA, Qt::Key_Return);
    }, &answered);
    QTest::mouseClick(panel().parameter(Peso).range, Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(waitRefresh(refreshes));
    // The keys go to the main window again once the dialog has gone.
    frm().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frm()));
}

void TestUndo::searchCode(const QString &text)
{
    QLineEdit *edit = ctl<QLineEdit>("EditCodice");
    edit->setFocus();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void TestUndo::typeValue(int col, const QString &text)
{
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    box(col)->setFocus();
    QTest::keyClicks(box(col)->lineEdit(), text);
    QVERIFY(waitRefresh(refreshes));
}

void TestUndo::ctrlZ()
{
    QTest::keyClick(frm().focusWidget() ? frm().focusWidget() : &frm(), Qt::Key_Z, Qt::ControlModifier);
}

void TestUndo::compareStep(const Step &s)
{
    QCOMPARE(shownCodes(frm()), s.codes);
    const auto chosenText = [this](int c) { return box(c)->isChosen() ? box(c)->text() : QString(); };
    QCOMPARE(chosenText(Peso), s.peso);
    QCOMPARE(chosenText(Colore), s.colore);
    QCOMPARE(ctl<QLineEdit>("EditCodice")->text(), s.codice);
}

namespace {
const Step Loaded{{"AB12", "ab34", "xAB9", "CD01", "EF02"}, "", "", ""};
const Step Ranged{{"AB12", "ab34"}, "5<>200", "", ""};
const Step Coloured{{"AB12"}, "5<>200", "rosso", ""};
const Step Nothing{{}, "5<>200", "rosso", "ab3"};
} // namespace

void TestUndo::threeStepsBackWithCtrlZ()
{
    chooseRange(QStringLiteral("5"), QStringLiteral("200"));
    compareStep(Ranged);
    typeValue(Colore, QStringLiteral("rosso"));
    compareStep(Coloured);
    QCOMPARE(ctl<QLabel>("StatusPanel2")->text(), QString());
    searchCode(QStringLiteral("ab3"));
    compareStep(Nothing);
    QCOMPARE(ctl<QLabel>("StatusPanel2")->text(),
             QStringLiteral("Nessun articolo con Codice che inizia per ab3 (Ctrl+Z per tornare indietro)"));
    QVERIFY(ctl<QToolButton>("sbIndietro")->isEnabled());

    // The focus is still in the code's field: Ctrl+Z there is the search's too.
    QCOMPARE(QApplication::focusWidget(), ctl<QLineEdit>("EditCodice"));
    for (const Step *s : {&Coloured, &Ranged, &Loaded}) {
        ctrlZ();
        compareStep(*s);
        QCOMPARE(ctl<QLabel>("StatusPanel2")->text(), QString());
    }
    QVERIFY(!ctl<QToolButton>("sbIndietro")->isEnabled());
    // Nothing further back: the catalogue as loaded stays.
    ctrlZ();
    compareStep(Loaded);
}

void TestUndo::theButtonTakesBackLikeCtrlZ()
{
    typeValue(Colore, QStringLiteral("viola"));
    QCOMPARE(shownCodes(frm()), QStringList());
    QCOMPARE(ctl<QLabel>("StatusPanel2")->text(),
             QStringLiteral("Nessun articolo con Colore = viola (Ctrl+Z per tornare indietro)"));
    QTest::mouseClick(ctl<QToolButton>("sbIndietro"), Qt::LeftButton);
    compareStep(Loaded);
    QCOMPARE(ctl<QLabel>("StatusPanel2")->text(), QString());
}

void TestUndo::ctrlZInAValueBoxIsTheSearchs()
{
    // Typed and taken back before its refresh came: the typing is the step taken back.
    chooseRange(QStringLiteral("5"), QStringLiteral("200"));
    box(Colore)->setFocus();
    QTest::keyClicks(box(Colore)->lineEdit(), QStringLiteral("ros"));
    QVERIFY(testwin::searchController(frm()).deferredRefresh().isActive());
    ctrlZ();
    compareStep(Ranged);
    QVERIFY(!testwin::searchController(frm()).deferredRefresh().isActive());
}

void TestUndo::ripristinaAndLetturaLeaveNothingToTakeBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("Ripristina") << QStringLiteral("sbReload") << Loaded.codes;
    QTest::newRow("Lettura") << QStringLiteral("sbLoad")
                             << QStringList{"AB12", "AB13", "XAB1", "CD20", "CD21", "EF30"};
}

void TestUndo::ripristinaAndLetturaLeaveNothingToTakeBack()
{
    QFETCH(QString, command);
    QFETCH(QStringList, codes);
    testwin::configPanel(frm()).FilenameEdit1->setText(QStringLiteral(QUINDORA_FIXTURES "/search/colori.xlsx"));
    testwin::configPanel(frm()).FilenameEdit2->setText(
        QStringLiteral(QUINDORA_FIXTURES "/search/colori_regole.xlsx"));
    chooseRange(QStringLiteral("5"), QStringLiteral("200"));
    searchCode(QStringLiteral("AB"));
    QVERIFY(ctl<QToolButton>("sbIndietro")->isEnabled());
    QTest::mouseClick(ctl<QToolButton>(qPrintable(command)), Qt::LeftButton);
    QCOMPARE(shownCodes(frm()), codes);
    QVERIFY(!ctl<QToolButton>("sbIndietro")->isEnabled());
    QVERIFY(!ctl<QAction>("actIndietro")->isEnabled());
    ctrlZ();
    QCOMPARE(shownCodes(frm()), codes);
    QCOMPARE(ctl<QLineEdit>("EditCodice")->text(), QString());
}

void TestUndo::severalValuesComeBack_data()
{
    QTest::addColumn<bool>("sblocca");
    QTest::newRow("after another choice") << false;
    QTest::newRow("after Sblocca") << true;
}

void TestUndo::severalValuesComeBack()
{
    QFETCH(bool, sblocca);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    ctrlClickInDropDown(box(Colore), QStringLiteral("blu"));
    ctrlClickInDropDown(box(Colore), QStringLiteral("verde"));
    releaseCtrl(box(Colore));
    QVERIFY(waitRefresh(refreshes));
    const Step several{{"ab34", "xAB9"}, "", "blu o verde", ""};
    compareStep(several);
    const auto counts = [this] {
        QList<int> n;
        for (qsizetype i = 0; i < box(Colore)->offered().size(); ++i)
            n << box(Colore)->offered().count(i);
        return n;
    };
    const QList<int> countsThen = counts();
    QCOMPARE(countsThen, (QList<int>{1, 2, 1}));

    if (sblocca) {
        searchCode(QStringLiteral("xab"));
        QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});
        bool answered = false;
        onModal<TfrmChoose>([](TfrmChoose *d) { QTest::mouseClick(d->btnConferma, Qt::LeftButton); }, &answered);
        refreshes.clear();
        QTest::mouseClick(ctl<QPushButton>("btnSblocca"), Qt::LeftButton);
        QVERIFY(answered);
        QVERIFY(waitRefresh(refreshes));
        QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});
        QCOMPARE(box(Colore)->chosenValues(), (QStringList{"blu", "verde"}));
        frm().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frm()));
        ctrlZ();
        compareStep({{"xAB9"}, "", "blu o verde", "xab"});
    } else {
        chooseRange(QStringLiteral("5"), QStringLiteral("200"));
        compareStep({{"ab34"}, "5<>200", "blu o verde", ""});
        QCOMPARE(counts(), (QList<int>{1, 1, 0}));
    }
    ctrlZ();
    compareStep(several);
    QCOMPARE(box(Colore)->chosenValues(), (QStringList{"blu", "verde"}));
    QCOMPARE(counts(), countsThen);
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
