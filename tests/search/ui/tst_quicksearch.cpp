// The quick searches by code and manufacturer, and the release of the parameters
// when one article is left, on the real main window.
#include "support/mainwindow.h"
#include "selectionfixture.h"

#include "search/ui/tfrmchoose.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

using namespace fixture;

// Checks the code and manufacturer quick searches and the release dialog opened by btnSblocca. All
// the tests share one main window from fixture::OnMainWindow, and init reloads the catalogue
// before each test.
class TestQuickSearch : public fixture::OnMainWindow
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void search_data();
    void search();
    void emptiedFieldDropsItsFilter_data();
    void emptiedFieldDropsItsFilter();
    void radioPairAloneChangesNothing();
    void release_data();
    void release();
    void releaseListsEveryParameter();

};

// Shows the shared window once and waits until it is exposed, so that the clicks and keys of every
// test reach visible widgets.
void TestQuickSearch::initTestCase()
{
    frm().show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm()));
}

void TestQuickSearch::cleanupTestCase()
{
    // Destroys the forms made for the whole test case, the shared main window among them.
    forms::destroyAll();
}

void TestQuickSearch::init()
{
    // Resets the desktop aspect and both radio pairs to "Inizia per", then reloads the catalogue.
    // Each data row's expected codes assume this starting state rather than what the previous test
    // left behind.
    frm().settings().TabletAspect = false;
    ctl<QRadioButton>("RBCodiceIniziaPer")->setChecked(true);
    ctl<QRadioButton>("RBProduttoreIniziaPer")->setChecked(true);
    load(frm(), catalogueRows());
}

void TestQuickSearch::search_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<bool>("codiceContiene");
    QTest::addColumn<QString>("produttore");
    QTest::addColumn<bool>("produttoreContiene");
    // start names how the search is launched: Enter in one of the two fields, or one of the two
    // search buttons.
    QTest::addColumn<QString>("start"); // "enter codice", "enter produttore", "button codice"...
    QTest::addColumn<QStringList>("codes");

    // "Inizia per" ignores case: "AB" keeps AB12 and ab34, but not xAB9, where AB comes after the
    // first letter.
    QTest::newRow("Inizia per, any case") << "AB" << false << "" << false << "enter codice"
                                          << QStringList{"AB12", "ab34"};
    QTest::newRow("Contiene") << "AB" << true << "" << false << "enter codice"
                              << QStringList{"AB12", "ab34", "xAB9"};
    // The blanks around the text are dropped, so "  ab  " searches like "ab" and keeps the same
    // two codes.
    QTest::newRow("blanks around the text") << "  ab  " << false << "" << false << "button codice"
                                            << QStringList{"AB12", "ab34"};
    QTest::newRow("manufacturer") << "" << false << "ross" << false << "enter produttore"
                                  << QStringList{"AB12", "CD01"};
    QTest::newRow("manufacturer Contiene") << "" << false << "ERD" << true << "button produttore"
                                           << QStringList{"xAB9"};
    // Both searches apply together. A code containing "ab" keeps AB12, ab34 and xAB9; a
    // manufacturer starting with "Rossi" keeps AB12 and CD01. Only AB12 is in both, even though
    // Enter was pressed in the manufacturer field alone.
    QTest::newRow("both searches") << "ab" << true << "Rossi" << false << "enter produttore"
                                   << QStringList{"AB12"};
    QTest::newRow("code field of blanks applies no filter") << "   " << false << "Rossi" << false
                                                            << "enter produttore" << QStringList{"AB12", "CD01"};
    // A code field holding only blanks makes Enter do nothing: there is no refresh, and all five
    // articles stay.
    QTest::newRow("blank code field: Enter does nothing") << "   " << false << "" << false << "enter codice"
                                                          << QStringList{"AB12", "ab34", "xAB9", "CD01", "EF02"};
}

void TestQuickSearch::search()
{
    QFETCH(QString, codice);
    QFETCH(bool, codiceContiene);
    QFETCH(QString, produttore);
    QFETCH(bool, produttoreContiene);
    QFETCH(QString, start);
    QFETCH(QStringList, codes);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);

    // The text is typed before the radio button is set. The radio button alone starts nothing, so
    // the mode only takes effect when the search is launched below.
    QTest::keyClicks(ctl<QLineEdit>("EditCodice"), codice);
    (codiceContiene ? ctl<QRadioButton>("RBCodiceContiene") : ctl<QRadioButton>("RBCodiceIniziaPer"))->setChecked(true);
    QTest::keyClicks(ctl<QLineEdit>("EditProduttore"), produttore);
    (produttoreContiene ? ctl<QRadioButton>("RBProduttoreContiene") : ctl<QRadioButton>("RBProduttoreIniziaPer"))
        ->setChecked(true);
    if (start == QLatin1String("enter codice"))
        QTest::keyClick(ctl<QLineEdit>("EditCodice"), Qt::Key_Return);
    else if (start == QLatin1String("enter produttore"))
        QTest::keyClick(ctl<QLineEdit>("EditProduttore"), Qt::Key_Enter);
    else if (start == QLatin1String("button codice"))
        QTest::mouseClick(ctl<QToolButton>("sbCercaCodice"), Qt::LeftButton);
    else
        QTest::mouseClick(ctl<QToolButton>("sbCercaProduttore"), Qt::LeftButton);

    // The quick search refreshes at once, not through the timer.
    const bool searched = codes.size() < 5;
    // Rows that keep all five codes expect no refresh, and every other row expects exactly one.
    // That count is read without waiting and the deferred timer is checked idle, so the quick
    // search refreshes synchronously.
    QCOMPARE(refreshes.size(), searched ? 1 : 0);
    QVERIFY(!testwin::searchController(frm()).deferredRefresh().isActive());
    QCOMPARE(shownCodes(frm()), codes);
}

void TestQuickSearch::emptiedFieldDropsItsFilter_data()
{
    QTest::addColumn<bool>("produttore"); // the manufacturer field, else the code field
    QTest::addColumn<bool>("button");     // its search button, else Enter
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");

    QTest::newRow("code, Enter") << false << false << "ab" << QStringList{"AB12", "ab34"};
    QTest::newRow("code, button") << false << true << "ab" << QStringList{"AB12", "ab34"};
    QTest::newRow("manufacturer, Enter") << true << false << "rossi" << QStringList{"AB12", "CD01"};
    QTest::newRow("manufacturer, button") << true << true << "rossi" << QStringList{"AB12", "CD01"};
}

void TestQuickSearch::emptiedFieldDropsItsFilter()
{
    QFETCH(bool, produttore);
    QFETCH(bool, button);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    QLineEdit *edit = produttore ? ctl<QLineEdit>("EditProduttore") : ctl<QLineEdit>("EditCodice");
    QToolButton *search = produttore ? ctl<QToolButton>("sbCercaProduttore") : ctl<QToolButton>("sbCercaCodice");
    // Confirms the field the way the row asks: a click on its search button, or Return in the
    // field.
    auto confirm = [&] {
        if (button)
            QTest::mouseClick(search, Qt::LeftButton);
        else
            QTest::keyClick(edit, Qt::Key_Return);
    };
    QTest::keyClicks(edit, text);
    confirm();
    QCOMPARE(shownCodes(frm()), codes);

    // Emptied (or left with blanks) and confirmed: that filter goes, at once.
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    // Select-all and Backspace empty the field, and then two blanks are typed. The confirm that
    // follows therefore tests a field that holds only blanks.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("  "));
    confirm();
    QCOMPARE(refreshes.size(), 1);
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "ab34", "xAB9", "CD01", "EF02"}));

    // Confirmed again, the empty field has nothing left to drop.
    confirm();
    // With the filter already gone, a second confirm makes no further refresh, so the count stays
    // at 1.
    QCOMPARE(refreshes.size(), 1);
}

void TestQuickSearch::radioPairAloneChangesNothing()
{
    QTest::keyClicks(ctl<QLineEdit>("EditCodice"), QStringLiteral("ab"));
    QTest::keyClick(ctl<QLineEdit>("EditCodice"), Qt::Key_Return);
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "ab34"}));

    // Changing the radio pair alone changes nothing; a parameter change applies both.
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    // If the new mode were applied, "Contiene" would add xAB9. Neither the spy nor the grid
    // changes, so toggling the radio button alone applies nothing.
    ctl<QRadioButton>("RBCodiceContiene")->setChecked(true);
    QCOMPARE(refreshes.size(), 0);
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "ab34"}));
    box(Colore)->setFocus();
    // Choosing "rosso" refreshes with both the colour and the code search in "Contiene" mode.
    // Containing "ab" keeps AB12, ab34 and xAB9, and rosso narrows these to AB12.
    QTest::keyClicks(box(Colore)->lineEdit(), QStringLiteral("rosso"));
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), QStringList{"AB12"});
}

void TestQuickSearch::release_data()
{
    // The answer column picks how the release dialog is closed: Conferma as it opens, Conferma
    // after every tick is removed, or Annulla.
    QTest::addColumn<QString>("answer"); // "conferma", "untick all", "annulla"
    QTest::addColumn<QStringList>("codes");

    QTest::newRow("Conferma keeps every value") << "conferma" << QStringList{"xAB9"};
    QTest::newRow("unticking all frees the catalogue") << "untick all"
                                                       << QStringList{"AB12", "ab34", "xAB9", "CD01", "EF02"};
    QTest::newRow("Annulla changes nothing") << "annulla" << QStringList{"xAB9"};
}

void TestQuickSearch::release()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, codes);
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);

    // One article left: a chosen colour and a code search.
    box(Colore)->setFocus();
    QTest::keyClicks(box(Colore)->lineEdit(), QStringLiteral("verde"));
    QVERIFY(waitRefresh(refreshes));
    // The colour "verde" plus the code search "xab" leave only xAB9. With one article left,
    // btnSblocca appears and the Produttore box is disabled.
    QTest::keyClicks(ctl<QLineEdit>("EditCodice"), QStringLiteral("xab"));
    QTest::keyClick(ctl<QLineEdit>("EditCodice"), Qt::Key_Return);
    QCOMPARE(shownCodes(frm()), QStringList{"xAB9"});
    QVERIFY(ctl<QPushButton>("btnSblocca")->isVisible());
    QVERIFY(!box(Produttore)->isEnabled());

    bool answered = false;
    // The handler is registered before the click that opens TfrmChoose, and answered shows whether
    // it ran. By the time the dialog opens, the code field is already empty and btnSblocca is
    // hidden. Every listed parameter starts ticked, and MaxA equals the four lines listed here.
    onModal<TfrmChoose>([&](TfrmChoose *d) {
        QStringList lines;
        for (int i = 0; i < d->ListParametri->count(); ++i) {
            lines << d->ListParametri->item(i)->text();
            QCOMPARE(d->ListParametri->item(i)->checkState(), Qt::Checked);
        }
        // The choice and every single value; the note column has no parameter.
        QCOMPARE(lines, (QStringList{"Codice: xAB9", "Produttore: Verdi", "Colore: verde", "Peso: 2,5"}));
        QCOMPARE(d->MaxA, 4);
        QVERIFY(ctl<QLineEdit>("EditCodice")->text().isEmpty());
        QVERIFY(!ctl<QPushButton>("btnSblocca")->isVisible());
        if (answer == QLatin1String("untick all")) {
            for (int i = 0; i < d->ListParametri->count(); ++i) {
                d->ListParametri->setCurrentRow(i);
                // Space toggles the tick of the current row, so each row in turn goes from Checked
                // to Unchecked.
                QTest::keyClick(d->ListParametri, Qt::Key_Space);
                QCOMPARE(d->ListParametri->item(i)->checkState(), Qt::Unchecked);
            }
        }
        QTest::mouseClick(answer == QLatin1String("annulla") ? d->btnCancel : d->btnConferma, Qt::LeftButton);
    }, &answered);
    // Clears the spy so that only refreshes caused by the dialog's answer are counted.
    refreshes.clear();
    QTest::mouseClick(ctl<QPushButton>("btnSblocca"), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(ctl<QLineEdit>("EditCodice")->text().isEmpty());

    // After Annulla there is no refresh. Colore keeps its chosen colour, Produttore keeps its
    // single-value colour, and the grid still shows only xAB9.
    if (answer == QLatin1String("annulla")) {
        QVERIFY(noRefresh(frm(), refreshes));
        QCOMPARE(box(Colore)->color(), ColorChoose);
        QCOMPARE(box(Produttore)->color(), ColorUnique());
        QCOMPARE(shownCodes(frm()), codes);
        return;
    }
    const bool kept = answer == QLatin1String("conferma");
    // Each listed parameter becomes chosen after Conferma and goes back to the window colour after
    // unticking. Only Colore, chosen by hand, shows its clear button, and only when the parameters
    // are kept.
    for (int c : {Codice, Produttore, Colore, Peso}) {
        QCOMPARE(box(c)->color(), kept ? ColorChoose : ColorWindow());
        QCOMPARE(panel().parameter(c).clear->isVisible(), kept && c == Colore);
    }
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), codes);
    // A value kept from the one-value state stays in its disabled box; a freed one
    // offers the values again.
    QCOMPARE(box(Produttore)->isEnabled(), !kept);
    QCOMPARE(box(Produttore)->text(), kept ? QStringLiteral("Verdi") : QString());
}

void TestQuickSearch::releaseListsEveryParameter()
{
    // More parameters than a fixed table of 100 lines would hold: 0..MaxItems.
    const ColumnStore wide = wideCatalogue(MaxItems + 5, 2);
    QList<QStringList> rows;
    // Copies the column store cell by cell into rows, which is the form that load takes.
    for (int r = 0; r < wide.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < wide.colCount(); ++c)
            row << wide.cell(c, r);
        rows << row;
    }
    load(frm(), rows);
    // Searching "v1" leaves exactly one article, which is what makes btnSblocca available.
    QTest::keyClicks(ctl<QLineEdit>("EditCodice"), QStringLiteral("v1"));
    QTest::keyClick(ctl<QLineEdit>("EditCodice"), Qt::Key_Return);
    QCOMPARE(selected(frm()), 1);

    bool answered = false;
    onModal<TfrmChoose>([](TfrmChoose *d) {
        // MaxItems + 1 lines are listed, and the last one, at row MaxItems, reads "T100: v1".
        QCOMPARE(d->MaxA, MaxItems + 1);
        QCOMPARE(d->ListParametri->count(), MaxItems + 1);
        QCOMPARE(d->ListParametri->item(MaxItems)->text(), QStringLiteral("T100: v1"));
        // Given MaxItems + 1, IsChecked returns true and reports row MaxItems through m. Given one
        // past that, it returns false and sets m to -1.
        int m = -1;
        QVERIFY(d->IsChecked(MaxItems + 1, m));
        QCOMPARE(m, MaxItems);
        QVERIFY(!d->IsChecked(MaxItems + 2, m));
        QCOMPARE(m, -1);
        QTest::mouseClick(d->btnConferma, Qt::LeftButton);
    }, &answered);
    QTest::mouseClick(ctl<QPushButton>("btnSblocca"), Qt::LeftButton);
    QVERIFY(answered);
    // After Conferma, the parameter of column MaxItems is chosen like the others, so lines past
    // 100 are kept as well.
    QCOMPARE(box(MaxItems)->color(), ColorChoose);
}

QTEST_MAIN(TestQuickSearch)
#include "tst_quicksearch.moc"
