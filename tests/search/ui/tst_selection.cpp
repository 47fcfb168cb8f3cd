// Choosing values on the desktop and through the tablet list dialog, ranges, and
// the mouse wheel, on the real main window.
#include "support/mainwindow.h"
#include "selectionfixture.h"
#include "widgets/screensplitter.h"

#include "search/ui/tfrmrange.h"
#include "search/ui/tfrmtabletinput.h"
#include "widgets/screenarea.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

using namespace fixture;

// Checks choosing values in the desktop boxes, in the tablet list dialog and in the range dialog,
// and checks that the mouse wheel leaves value boxes alone. Each test reloads the catalogue
// through loadAs in the aspect it needs.
class TestSelection : public fixture::OnMainWindow
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void typingRefreshesOnceWithTheTextOfThatMoment();
    void emptyingAChosenBoxClearsIt();
    void tabletDialogPicksAndTheButtonClears();
    void tabletDialogAnswers_data();
    void tabletDialogAnswers();
    void rangeDialogProposesTheExtremes();
    void rangeDialogCancelled();
    void rangeDialogTakesWhatIsTyped_data();
    void rangeDialogTakesWhatIsTyped();
    void wheelNeverChangesAValueBox();
    void aValueLookingLikeARangeIsPickedAsOne_data();
    void aValueLookingLikeARangeIsPickedAsOne();

private:
    void loadAs(bool tablet, const QList<QStringList> &rows = catalogueRows());
};

void TestSelection::initTestCase()
{
    frm().show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm()));
}

void TestSelection::cleanupTestCase()
{
    forms::destroyAll();
}

// The aspect is set before the load so the panel is built in that aspect. Row 0 of rows is the
// title row, so the 5 articles of the sample give selected == 5.
void TestSelection::loadAs(bool tablet, const QList<QStringList> &rows)
{
    frm().settings().TabletAspect = tablet;
    load(frm(), rows);
    QCOMPARE(selected(frm()), rows.size() - 1);
}

void TestSelection::typingRefreshesOnceWithTheTextOfThatMoment()
{
    loadAs(false);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    ValueBox *colore = box(Colore);
    colore->setFocus();
    QTest::keyClicks(colore->lineEdit(), QStringLiteral("ros"));
    // Chosen from the first letter; the whole catalogue shows until the refresh.
    QCOMPARE(colore->color(), ColorChoose);
    QVERIFY(panel().parameter(Colore).clear->isVisible());
    QVERIFY(testwin::searchController(frm()).deferredRefresh().isActive());
    QCOMPARE(selected(frm()), 5);

    QVERIFY(waitRefresh(refreshes));
    // Waiting another 700 ms and still counting one refresh shows that the three keystrokes cause
    // a single refresh, not one per letter.
    QTest::qWait(700);
    QCOMPARE(refreshes.size(), 1);
    // An exact column: "ros" is no article's colour.
    QCOMPARE(selected(frm()), 0);

    // Typing "so" completes the text to "rosso", and the refresh keeps AB12 and CD01.
    QTest::keyClicks(colore->lineEdit(), QStringLiteral("so"));
    refreshes.clear();
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "CD01"}));
    QCOMPARE(colore->text(), QStringLiteral("rosso"));
}

void TestSelection::emptyingAChosenBoxClearsIt()
{
    loadAs(false);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    ValueBox *colore = box(Colore);
    colore->setFocus();
    QTest::keyClicks(colore->lineEdit(), QStringLiteral("blu"));
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), QStringList{"ab34"});

    refreshes.clear();
    // Ctrl+A and Backspace empty the box. It loses the chosen colour and hides its clear button at
    // once, before the refresh that brings back all five articles and the three colours.
    QTest::keyClick(colore->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(colore->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(colore->color(), ColorWindow());
    QVERIFY(!panel().parameter(Colore).clear->isVisible());
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(selected(frm()), 5);
    QCOMPARE(colore->items(), (QStringList{"blu", "rosso", "verde"}));
    QVERIFY(colore->isEnabled());
}

void TestSelection::tabletDialogPicksAndTheButtonClears()
{
    loadAs(true);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    QToolButton *button = panel().parameter(Colore).tablet;
    // The List face means the tablet button opens the list dialog. After a choice the button turns
    // to the Clear face, and a click on it then drops the choice.
    QCOMPARE(panel().tabletFace(Colore), ParameterPanel::TabletFace::List);

    bool answered = false;
    // While the dialog is modal, OK stays disabled until a value is ticked, the screen panel
    // container is disabled, and the list offers exactly the box's items.
    onModal<TfrmTabletInput>([this](TfrmTabletInput *d) {
        QCOMPARE(d->LabelTitolo->text(), QStringLiteral("Colore:"));
        QVERIFY(!d->btnOk->isEnabled());
        QVERIFY(d->EditScelta->text().isEmpty());
        QVERIFY(!ctl<ScreenArea>("ScreenPanelContainer")->isEnabled());
        QStringList listed;
        for (int i = 0; i < d->ListValori->count(); ++i)
            listed << d->ListValori->item(i)->text();
        QCOMPARE(listed, box(Colore)->items());

        // Row 1 of the list is "rosso" and row 2 is "verde", following the order blu, rosso, verde
        // checked above.
        clickItem(d->ListValori, d->ListValori->model()->index(1, 0));
        QCOMPARE(d->EditScelta->text(), QStringLiteral("rosso"));
        QVERIFY(d->btnOk->isEnabled());
        // A second tap takes the tick away again.
        clickItem(d->ListValori, d->ListValori->model()->index(1, 0));
        QCOMPARE(d->EditScelta->text(), QString());
        QVERIFY(!d->btnOk->isEnabled());
        // A double click confirms at once: the first click ticks, the second confirms.
        const QModelIndex verde = d->ListValori->model()->index(2, 0);
        clickItem(d->ListValori, verde);
        QTest::mouseDClick(d->ListValori->viewport(), Qt::LeftButton, {}, d->ListValori->visualRect(verde).center());
    }, &answered);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(answered);

    // Once the dialog closes, the screen panel container is enabled again and verde is chosen,
    // which leaves only xAB9.
    QVERIFY(ctl<ScreenArea>("ScreenPanelContainer")->isEnabled());
    QCOMPARE(box(Colore)->text(), QStringLiteral("verde"));
    QCOMPARE(box(Colore)->color(), ColorChoose);
    QCOMPARE(panel().tabletFace(Colore), ParameterPanel::TabletFace::Clear);
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});

    // The clear face drops the choice; the refresh offers the values again.
    refreshes.clear();
    // The same button, now showing the Clear face, drops the choice on a single click.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(panel().tabletFace(Colore), ParameterPanel::TabletFace::List);
    QCOMPARE(box(Colore)->color(), ColorWindow());
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(selected(frm()), 5);
    QCOMPARE(box(Colore)->items(), (QStringList{"blu", "rosso", "verde"}));
}

void TestSelection::tabletDialogAnswers_data()
{
    QTest::addColumn<QString>("typed");      // replaces EditScelta's text after a click on "rosso"
    QTest::addColumn<QString>("close");      // "Conferma", "Enter" in the text, "Uscita"
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QStringList>("codes");

    // "viola" is no article's colour, so it is chosen and the grid empties.
    QTest::newRow("edited text is the choice") << "viola" << "Conferma" << true << QStringList{};
    QTest::newRow("Enter confirms the edited text") << "blu" << "Enter" << true << QStringList{"ab34"};
    // An emptied text is still a choice, and it keeps the one article with a blank colour, EF02.
    QTest::newRow("empty text matches blank cells") << "" << "Conferma" << true << QStringList{"EF02"};
    // Uscita closes the dialog without a choice, even after the text was edited.
    QTest::newRow("Uscita changes nothing") << "viola" << "Uscita" << false
                                            << QStringList{"AB12", "ab34", "xAB9", "CD01", "EF02"};
}

void TestSelection::tabletDialogAnswers()
{
    QFETCH(QString, typed);
    QFETCH(QString, close);
    QFETCH(bool, chosen);
    QFETCH(QStringList, codes);
    loadAs(true);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);

    bool answered = false;
    // Every row first ticks "rosso" and then replaces EditScelta's text with the typed one. The
    // box must therefore end up with the typed text, not with the ticked item.
    onModal<TfrmTabletInput>([&](TfrmTabletInput *d) {
        clickItem(d->ListValori, d->ListValori->model()->index(1, 0));
        d->EditScelta->setFocus();
        d->EditScelta->selectAll();
        QTest::keyClick(d->EditScelta, Qt::Key_Backspace);
        QTest::keyClicks(d->EditScelta, typed);
        if (close == QLatin1String("Enter"))
            QTest::keyClick(d->EditScelta, Qt::Key_Return);
        else
            QTest::mouseClick(close == QLatin1String("Conferma") ? d->btnOk : d->btnUscita, Qt::LeftButton);
    }, &answered);
    QTest::mouseClick(panel().parameter(Colore).tablet, Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(ctl<ScreenArea>("ScreenPanelContainer")->isEnabled());

    if (!chosen) {
        QCOMPARE(box(Colore)->color(), ColorWindow());
        QVERIFY(box(Colore)->text().isEmpty());
        QCOMPARE(panel().tabletFace(Colore), ParameterPanel::TabletFace::List);
        // noRefresh checks that closing the dialog with Uscita started no refresh.
        QVERIFY(noRefresh(frm(), refreshes));
    } else {
        QCOMPARE(box(Colore)->color(), ColorChoose);
        QCOMPARE(box(Colore)->text(), typed);
        QVERIFY(waitRefresh(refreshes));
    }
    QCOMPARE(shownCodes(frm()), codes);
}

void TestSelection::rangeDialogProposesTheExtremes()
{
    loadAs(false);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    // The Peso column offers a range link, which opens TfrmRange.
    LinkLabel *link = panel().parameter(Peso).range;
    QVERIFY(link->isVisible());

    bool answered = false;
    onModal<TfrmRange>([this](TfrmRange *d) {
        QVERIFY(!ctl<ScreenArea>("ScreenPanelContainer")->isEnabled());
        // Both combos list the box's five values. Da starts on the lowest, 2,5, and A on the
        // highest, 100, and both labels repeat them.
        for (QComboBox *combo : {d->ComboDa, d->ComboA}) {
            QStringList listed;
            for (int i = 0; i < combo->count(); ++i)
                listed << combo->itemText(i);
            QCOMPARE(listed, box(Peso)->items());
            QCOMPARE(listed.size(), 5);
        }
        QCOMPARE(d->ComboDa->currentText(), QStringLiteral("2,5"));
        QCOMPARE(d->ComboA->currentText(), QStringLiteral("100"));
        QCOMPARE(d->LabelDa->text(), QStringLiteral("Da 2,5"));
        QCOMPARE(d->LabelA->text(), QStringLiteral("a 100"));
        QTest::mouseClick(d->BtnImposta, Qt::LeftButton);
    }, &answered);
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(answered);

    QVERIFY(ctl<ScreenArea>("ScreenPanelContainer")->isEnabled());
    // BtnImposta writes the proposal as "lower<>upper" into the box, with the decimal comma the
    // cells use.
    QCOMPARE(box(Peso)->text(), QStringLiteral("2,5<>100"));
    QCOMPARE(box(Peso)->color(), ColorChoose);
    QVERIFY(panel().parameter(Peso).clear->isVisible());
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "ab34", "xAB9"}));
}

void TestSelection::rangeDialogCancelled()
{
    loadAs(false);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    bool answered = false;
    onModal<TfrmRange>([](TfrmRange *d) {
        // Even an edited lower bound is dropped by Uscita: the box stays empty and unchosen, and
        // no refresh starts.
        d->ComboDa->setEditText(QStringLiteral("50"));
        QTest::mouseClick(d->BtnUscita, Qt::LeftButton);
    }, &answered);
    QTest::mouseClick(panel().parameter(Peso).range, Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(ctl<ScreenArea>("ScreenPanelContainer")->isEnabled());
    QVERIFY(box(Peso)->text().isEmpty());
    QCOMPARE(box(Peso)->color(), ColorWindow());
    QVERIFY(!panel().parameter(Peso).clear->isVisible());
    QVERIFY(noRefresh(frm(), refreshes));
    QCOMPARE(selected(frm()), 5);
}

void TestSelection::rangeDialogTakesWhatIsTyped_data()
{
    QTest::addColumn<QStringList>("weights"); // the "+Peso" cells of the five articles
    QTest::addColumn<QString>("proposed");     // "lower<>upper" as the dialog opens
    QTest::addColumn<QString>("typedDa");      // typed over the lower bound; none: left as proposed
    QTest::addColumn<QString>("typedA");       // typed over the upper bound after Tab; none: Enter at once
    QTest::addColumn<QString>("choice");

    // For these weights the proposal is 2,5<>1000. The texts "-" and "n.d." play no part in the
    // extremes.
    const QStringList weights = {"10", "1000", "2,5", "-", "n.d."};
    // Typing "1" keeps "1". The combo does not complete it to "1000", which starts with the same
    // digit.
    QTest::newRow("1 is not completed to 1000") << weights << "2,5<>1000" << "1" << "3" << "1<>3";
    // The proposal 5,5<>50 leaves out "5 mm" and "-", and the typed "5" is not completed to "5
    // mm".
    QTest::newRow("5 is not completed to 5 mm")
        << QStringList{"5 mm", "50", "7", "-", "5,5"} << "5,5<>50" << "5" << "6" << "5<>6";
    QTest::newRow("a letter is not completed either") << weights << "2,5<>1000" << "n" << "1" << "n<>1";
    QTest::newRow("Enter in the lower box confirms at once") << weights << "2,5<>1000" << "1" << "" << "1<>1000";
    QTest::newRow("Enter at once keeps the proposal") << weights << "2,5<>1000" << "" << "" << "2,5<>1000";
    // The extremes keep the cell texts' own format, -3 and 1,5E20, rather than being reformatted.
    // "x" plays no part.
    QTest::newRow("extremes in the cell texts' format")
        << QStringList{"1,5E20", "-3", "0,000001", "1E-7", "x"} << "-3<>1,5E20" << "" << "" << "-3<>1,5E20";
}

void TestSelection::rangeDialogTakesWhatIsTyped()
{
    QFETCH(QStringList, weights);
    QFETCH(QString, proposed);
    QFETCH(QString, typedDa);
    QFETCH(QString, typedA);
    QFETCH(QString, choice);
    QList<QStringList> rows = catalogueRows();
    // Row 0 is the title row, so articles 1 to 5 get weights 0 to 4.
    for (int r = 1; r < rows.size(); ++r)
        rows[r][Peso] = weights[r - 1];
    loadAs(false, rows);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);

    bool answered = false;
    onModal<TfrmRange>([&](TfrmRange *d) {
        const QString lower = proposed.section(QStringLiteral("<>"), 0, 0);
        const QString upper = proposed.section(QStringLiteral("<>"), 1);
        QCOMPARE(d->ComboDa->currentText(), lower);
        QCOMPARE(d->ComboA->currentText(), upper);
        QCOMPARE(d->LabelDa->text(), QStringLiteral("Da ") + lower);
        QCOMPARE(d->LabelA->text(), QStringLiteral("a ") + upper);
        // The dialog must hand focus to ComboDa before typing. The typed text then replaces the
        // proposal, so "1" with a proposal of 2,5 gives a lower bound of 1.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->ComboDa));
        QTest::keyClicks(d->ComboDa, typedDa);
        // When typedA is empty, Return in ComboDa confirms at once and the upper bound stays as
        // proposed: "1" gives "1<>1000", and no typing at all keeps the whole proposal.
        if (typedA.isEmpty()) {
            QTest::keyClick(d->ComboDa, Qt::Key_Return);
            return;
        }
        QTest::keyClick(d->ComboDa, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->ComboA));
        QTest::keyClicks(d->ComboA, typedA);
        QTest::keyClick(d->ComboA, Qt::Key_Return);
    }, &answered);
    QTest::mouseClick(panel().parameter(Peso).range, Qt::LeftButton);
    QVERIFY(answered);
    QCOMPARE(box(Peso)->text(), choice);
    QCOMPARE(box(Peso)->color(), ColorChoose);
    QVERIFY(waitRefresh(refreshes));
}

void TestSelection::wheelNeverChangesAValueBox()
{
    QList<QStringList> rows = catalogueRows();
    // 300 extra articles give a grid cut to 150 pixels something to scroll, as the check on the
    // scroll bar's maximum confirms.
    for (int i = 0; i < 300; ++i)
        rows << QStringList{QStringLiteral("Z%1").arg(i), "Neri", "nero", "1", "z"};
    loadAs(false, rows);
    ctl<ScreenSplitter>("ScreenSplitter")->setGridHeight(150);
    QTest::qWait(50);
    QScrollBar *scroll = ctl<QTableView>("SG")->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);

    // Sends one wheel notch downward (-120 on y) at the widget's centre, directly to that widget.
    auto turn = [](QWidget *target) {
        const QPointF at = QPointF(target->rect().center());
        QWheelEvent ev(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &ev);
    };

    // The focus in a value box (column 0 too): the wheel changes it not, nor scrolls.
    ValueBox *codice = box(Codice);
    codice->activateWindow();
    codice->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(codice));
    turn(codice);
    turn(ctl<QTableView>("SG")->viewport());
    QVERIFY(codice->text().isEmpty());
    QCOMPARE(codice->color(), ColorWindow());
    QVERIFY(!testwin::searchController(frm()).deferredRefresh().isActive());
    QCOMPARE(scroll->value(), 0);

    // The focus on the grid: it scrolls, and a value box under the pointer stays as it is.
    ctl<QTableView>("SG")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ctl<QTableView>("SG")));
    turn(ctl<QTableView>("SG")->viewport());
    QVERIFY(scroll->value() > 0);
    turn(box(Colore));
    QVERIFY(box(Colore)->text().isEmpty());
    QVERIFY(!testwin::searchController(frm()).deferredRefresh().isActive());
}

// A value holding "<>" is offered with the articles that have it, and picking it keeps
// exactly those; only a text typed (or a range set) is read as a range.
void TestSelection::aValueLookingLikeARangeIsPickedAsOne_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::newRow("drop-down") << false;
    QTest::newRow("tablet list") << true;
}

void TestSelection::aValueLookingLikeARangeIsPickedAsOne()
{
    QFETCH(bool, tablet);
    QList<QStringList> rows = catalogueRows();
    // The Colore column gets these texts. Articles 1 and 4, AB12 and CD01, hold "1<>3" as a plain
    // value.
    const QStringList misure{"1<>3", "2", "5", "1<>3", "3"};
    for (int r = 1; r < rows.size(); ++r)
        rows[r][Colore] = misure[r - 1];
    loadAs(tablet, rows);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    ValueBox *misura = box(Colore);
    // The box's list holds "1<>3" once, and its offered count is 2, one for each article with that
    // exact text.
    const QModelIndexList at = misura->model()->match(misura->model()->index(0, 0), Qt::DisplayRole,
                                                          QStringLiteral("1<>3"), 1, Qt::MatchExactly);
    QCOMPARE(at.size(), 1);
    QCOMPARE(misura->offered().count(at.first().row()), 2);
    if (tablet) {
        bool answered = false;
        onModal<TfrmTabletInput>([](TfrmTabletInput *d) {
            const QList<QListWidgetItem *> items = d->ListValori->findItems(QStringLiteral("1<>3"), Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            clickItem(d->ListValori, d->ListValori->indexFromItem(items.first()));
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        }, &answered);
        QTest::mouseClick(panel().parameter(Colore).tablet, Qt::LeftButton);
        QVERIFY(answered);
    } else {
        // The drop-down path opens the popup, waits for it to show, and clicks the row.
        misura->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(misura->view()->window()));
        clickItem(misura->view(), at.first());
    }
    // Picked from the list, the text is one value, so only the two articles holding exactly "1<>3"
    // stay.
    QCOMPARE(misura->text(), QStringLiteral("1<>3"));
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "CD01"}));

    // Typed, the same text is a range: 2 and 3 are between 1 and 3 too.
    if (!tablet) {
        refreshes.clear();
        misura->setFocus();
        misura->lineEdit()->selectAll();
        QTest::keyClicks(misura->lineEdit(), QStringLiteral("1<>3"));
        QVERIFY(waitRefresh(refreshes));
        // Typed, it is a range from 1 to 3. The values 2 (ab34) and 3 (EF02) join AB12 and CD01,
        // and 5 (xAB9) stays out.
        QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "ab34", "CD01", "EF02"}));
    }
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
