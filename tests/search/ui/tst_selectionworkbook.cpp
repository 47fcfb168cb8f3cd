// The selection commands over a catalogue read by "Lettura" from real workbooks:
// numbers come as the reader writes them for the user's locale, a 0 cell as "-",
// and the rules decide the range column and the quick-search columns.
#include "support/mainwindow.h"
#include "selectionfixture.h"

#include "catalogue/ui/loadsequence.h"
#include "search/ui/tfrmchoose.h"
#include "search/ui/tfrmrange.h"
#include "settings/ui/configpanel.h"
#include "widgets/messageboxes.h"
#include "widgets/screenarea.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

// colori.xlsx begins with the same four columns as the fixture catalogue.
using namespace fixture;

namespace {
QString workbook(const QString &name)
{
    return QStringLiteral(QUINDORA_FIXTURES "/search/") + name;
}
} // namespace

class TestSelectionWorkbook : public fixture::OnMainWindow
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void rangeOverReadNumbers();
    void releaseAfterACodeSearch();

private:
    QStringList m_boxes;
};

void TestSelectionWorkbook::initTestCase()
{
    msg::setHook([this](msg::Kind, const QString &text) {
        m_boxes << text;
        return false;
    });
    frm().settings().TabletAspect = false;
    frm().show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm()));
}

void TestSelectionWorkbook::cleanupTestCase()
{
    forms::destroyAll();
    msg::setHook({});
}

void TestSelectionWorkbook::init()
{
    testwin::configPanel(frm()).FilenameEdit1->setText(workbook(QStringLiteral("colori.xlsx")));
    testwin::configPanel(frm()).FilenameEdit2->setText(workbook(QStringLiteral("colori_regole.xlsx")));
    QSignalSpy loaded(&testwin::loadSequence(frm()), &LoadSequence::loaded);
    QTest::mouseClick(ctl<QToolButton>("sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(selected(frm()), 6);
}

void TestSelectionWorkbook::rangeOverReadNumbers()
{
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    LinkLabel *link = panel().parameter(Peso).range;
    QVERIFY(link->isVisible());
    QVERIFY(box(Peso)->items().contains(QStringLiteral("-")));

    bool answered = false;
    onModal<TfrmRange>([](TfrmRange *d) {
        // 2.5 to 12 as an Italian desktop writes them; the 0 cell became "-".
        QCOMPARE(d->ComboDa->currentText(), QStringLiteral("2,5"));
        QCOMPARE(d->ComboA->currentText(), QStringLiteral("12"));
        QCOMPARE(d->LabelDa->text(), QStringLiteral("Da 2,5"));
        QCOMPARE(d->LabelA->text(), QStringLiteral("a 12"));
        // The user narrows the upper bound by picking an entry of the list.
        d->ComboA->setFocus();
        d->ComboA->setCurrentIndex(d->ComboA->findText(QStringLiteral("4,25")));
        QTest::keyClick(d->ComboA, Qt::Key_Return);
    }, &answered);
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(answered);

    QCOMPARE(box(Peso)->text(), QStringLiteral("2,5<>4,25"));
    QVERIFY(waitRefresh(refreshes));
    QCOMPARE(shownCodes(frm()), (QStringList{"AB12", "CD21", "EF30"}));
}

void TestSelectionWorkbook::releaseAfterACodeSearch()
{
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    QCOMPARE(ctl<QLabel>("LabelCodice")->text(), QStringLiteral("Codice"));
    QTest::keyClicks(ctl<QLineEdit>("EditCodice"), QStringLiteral("xab"));
    QTest::keyClick(ctl<QLineEdit>("EditCodice"), Qt::Key_Return);
    QCOMPARE(shownCodes(frm()), QStringList{"XAB1"});

    bool answered = false;
    onModal<TfrmChoose>([](TfrmChoose *d) {
        QStringList lines;
        for (int i = 0; i < d->ListParametri->count(); ++i)
            lines << d->ListParametri->item(i)->text();
        // The hidden column is searchable and listed; the left-out note is not.
        QCOMPARE(lines, (QStringList{"Codice: XAB1", "Produttore: Brillo", "Colore: blu", "Peso: 12",
                                     "Nome: Plafoniera", "Interno: i3"}));
        // Free the colour only.
        d->ListParametri->setCurrentRow(2);
        QTest::keyClick(d->ListParametri, Qt::Key_Space);
        QTest::mouseClick(d->btnConferma, Qt::LeftButton);
    }, &answered);
    refreshes.clear();
    QTest::mouseClick(ctl<QPushButton>("btnSblocca"), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(ctl<QLineEdit>("EditCodice")->text().isEmpty());
    QVERIFY(waitRefresh(refreshes));
    // Still the one article, now found by the kept values; the colour offers its one value.
    QCOMPARE(shownCodes(frm()), QStringList{"XAB1"});
    QCOMPARE(box(Colore)->color(), ColorUnique());
    QCOMPARE(box(Colore)->text(), QStringLiteral("blu"));
}

QTEST_MAIN(TestSelectionWorkbook)
#include "tst_selectionworkbook.moc"
