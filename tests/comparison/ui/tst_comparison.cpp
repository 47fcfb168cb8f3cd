// The comparison module on the real main window.
#include "../../presentation/ui/testcatalogue.h"

#include "comparison/ui/comparison.h"
#include "comparison/ui/comparisonmodel.h"
#include "presentation/ui/gallery.h"
#include "presentation/ui/picturebox.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Rows 0..7 show the code where blank; from row 8 a blank stays blank.
const QStringList Titles{"Codice", "Codice produttore", "Foto", "Colore", "Marca", "Trattini", "Vuota", "!Interno",
                         "Lunghezza", "Peso", "#NOTE", "Altezza"};
} // namespace

class TestComparison : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rowRulesBoldAndNote();
    void fullBeforeDuplicate();
    void duplicateInAnotherCase();
    void removeSlot3Of5ThenAdd();
    void viewOpensAndCloses();
    void pictureClickAndPlaceholder();
    void unreadablePictureStopsTheAddition();

private:
    void add(int row);
    QStringList column(int col) const;
    QList<QStringList> articles(int n) const;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_frm;
    QStringList m_boxes;
};

void TestComparison::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_frm = testcat::showRecordingBoxes(m_boxes, true);
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
    testcat::drawPlaceholder(m_dir->path());
}

void TestComparison::cleanup()
{
    testcat::closeViewers();
    // Closed first, as a user closes it: the grid's model reads the catalogue while it hides.
    m_frm->close();
    m_frm.reset();
    msg::setHook({});
}

QList<QStringList> TestComparison::articles(int n) const
{
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i) {
        const QString code = QStringLiteral("c%1").arg(i);
        testcat::drawPicture(m_dir->path() + "/" + code + ".png", code, QColor::fromHsv(i * 40 % 360, 150, 200));
        rows << QStringList{code, "P" + QString::number(i), code + ".png", "Rosso", "Acme", "-", "", "x",
                            "", "-", "", QString::number(i)};
    }
    return rows;
}

void TestComparison::add(int row)
{
    m_frm->RowSelected = row;
    m_frm->comparison->AddProdotto();
}

QStringList TestComparison::column(int col) const
{
    QStringList out;
    const StringGrid &g = m_frm->confronto.SGConfronto;
    for (int r = 0; r < g.rowCount(); ++r)
        out << g.cell(col, r);
    return out;
}

void TestComparison::rowRulesBoldAndNote()
{
    auto rows = articles(3);
    rows[0][3] = "Rosso";
    rows[1][3] = "ROSSO";   // letter case alone: the same value, as the search sees it
    rows[0][9] = "10";
    rows[1][9] = "10,0";    // number format differs
    rows[1][10] = "fragile";
    rows[2][5] = "7";       // a number among dashes
    testcat::load(*m_frm, Titles, rows, m_dir->path(), 2);
    add(1);
    QCOMPARE(m_boxes, QStringList{"I: Il codice C1 è stato inserito nel modulo di confronto."});
    QVERIFY(m_frm->MainPanel->isVisible() && m_frm->LabelProdConfronto->isVisible());
    QVERIFY(m_frm->sbConfronto->isEnabled());
    // Rows 2..7: the dashes row goes, the blank row shows the code; from row 8 the
    // blank "Lunghezza" goes and the lone "-" of "Peso" goes too.
    QCOMPARE(column(0),
             (QStringList{"Codice", "Codice produttore", "Foto", "Colore", "Marca", "Vuota", "Peso", "Altezza"}));
    QCOMPARE(column(1), (QStringList{"c1", "P1", "c1.png", "Rosso", "Acme", "C1", "10", "1"}));
    add(2);
    QCOMPARE(column(0), (QStringList{"Codice", "Codice produttore", "Foto", "Colore", "Marca", "Vuota", "Peso",
                                     "Note", "Altezza"}));
    add(3);
    QCOMPARE(column(0), (QStringList{"Codice", "Codice produttore", "Foto", "Colore", "Marca", "Trattini", "Vuota",
                                     "Peso", "NOTE", "Altezza"}));
    QCOMPARE(column(3), (QStringList{"c3", "P3", "c3.png", "Rosso", "Acme", "7", "C3", "-", "", "3"}));
    QCOMPARE(m_frm->LabelProdConfronto->text(), QStringLiteral("C1, C2, C3"));

    // Bold: the fixed rows and column, and the rows that differ.
    ComparisonModel *m = m_frm->comparison->model;
    QStringList bold;
    for (int r = 2; r < m->rowCount(); ++r)
        if (m->isBold(r, 1))
            bold << m_frm->confronto.SGConfronto.cell(0, r);
    QCOMPARE(bold, (QStringList{"Foto", "Trattini", "Vuota", "Peso", "Altezza"}));
    QVERIFY(m->data(m->index(0, 2), Qt::FontRole).value<QFont>().bold());
    QVERIFY(m->data(m->index(4, 0), Qt::FontRole).value<QFont>().bold());
    QVERIFY(!m->data(m->index(4, 1), Qt::FontRole).value<QFont>().bold()); // "Marca": Acme everywhere
    QCOMPARE(m->data(m->index(4, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    QTableView *view = m_frm->comparison->SGConfronto;
    QCOMPARE(view->columnWidth(3), 177);
    QCOMPARE(view->rowHeight(3), 18);
}

void TestComparison::fullBeforeDuplicate()
{
    testcat::load(*m_frm, Titles, articles(9), m_dir->path(), 2);
    for (int r = 1; r <= 8; ++r)
        add(r);
    m_boxes.clear();
    const QStringList before = column(8);
    add(9);
    add(3);
    QCOMPARE(m_boxes,
             (QStringList{"E: Il codice C9 non può essere inserito perché il modulo di confronto è completo.",
                          "E: Il codice C3 non può essere inserito perché il modulo di confronto è completo."}));
    QCOMPARE(column(8), before);
    QCOMPARE(m_frm->LabelProdConfronto->text(), QStringLiteral("C1, C2, C3, C4, C5, C6, C7, C8"));
}

void TestComparison::duplicateInAnotherCase()
{
    auto rows = articles(2);
    rows[1][0] = "C1";
    testcat::load(*m_frm, Titles, rows, m_dir->path(), 2);
    add(1);
    add(2);
    QCOMPARE(m_boxes.last(), QStringLiteral("E: Il codice C1 è già stato inserito nel modulo di confronto."));
    QVERIFY(m_frm->confronto.SGConfronto.cell(2, 0).isEmpty());
}

void TestComparison::removeSlot3Of5ThenAdd()
{
    testcat::load(*m_frm, Titles, articles(6), m_dir->path(), 2);
    for (int r = 1; r <= 5; ++r)
        add(r);
    Comparison *cmp = m_frm->comparison;
    QTest::mouseClick(cmp->sbClear[3], Qt::LeftButton);
    QCOMPARE(m_frm->LabelProdConfronto->text(), QStringLiteral("C1, C2, C4, C5"));
    QVERIFY(cmp->ImageC[3]->isHidden());
    QVERIFY(!cmp->sbClear[3]->isEnabled());
    QCOMPARE(column(4).first(), QStringLiteral("c4"));
    QVERIFY(column(3).join(QString()).isEmpty());
    add(6);
    QCOMPARE(column(3).first(), QStringLiteral("c6"));
    QCOMPARE(m_frm->LabelProdConfronto->text(), QStringLiteral("C1, C2, C6, C4, C5"));
    // Emptying every slot hides the strip and disables "Confronto".
    for (int k : {1, 2, 3, 4, 5})
        QTest::mouseClick(cmp->sbClear[size_t(k)], Qt::LeftButton);
    QVERIFY(!m_frm->MainPanel->isVisible());
    QVERIFY(!m_frm->sbConfronto->isEnabled());
}

void TestComparison::viewOpensAndCloses()
{
    testcat::load(*m_frm, Titles, articles(8), m_dir->path(), 2);
    add(1);
    m_frm->setPanelSGHeight(260);
    QApplication::processEvents();
    const int before = m_frm->panelSGHeight();
    QTest::mouseClick(m_frm->sbFoto, Qt::LeftButton);
    QVERIFY(m_frm->PanelShowArticoli->isVisible());
    QTest::mouseClick(m_frm->sbConfronto, Qt::LeftButton);
    QVERIFY(!m_frm->PanelShowArticoli->isVisible());
    QVERIFY(m_frm->ScrollBoxConfronto->isVisible());
    QCOMPARE(m_frm->panelSGHeight(), 1);
    Comparison *cmp = m_frm->comparison;
    QCOMPARE(cmp->PanelConfronto->width(), 1600);
    QCOMPARE(cmp->PanelConfronto->height(), m_frm->ScrollBoxConfronto->viewport()->height());
    // The picture of slot k stands above grid column k.
    QCOMPARE(cmp->ImageC[2]->x(), 2 * 177);
    QCOMPARE(cmp->sbClear[2]->geometry().top(), cmp->ImageC[2]->geometry().bottom() + 1);
    // The code rows stay on top while the table scrolls.
    auto *fixedRows = cmp->SGConfronto->findChild<QTableView *>(QStringLiteral("SGConfrontoFixed"));
    QVERIFY(fixedRows && fixedRows->isVisible());
    QCOMPARE(fixedRows->height(), 2 * 18);
    cmp->SGConfronto->scrollToBottom();
    QCOMPARE(fixedRows->indexAt(QPoint(5, 5)).row(), 0);
    QTest::mouseClick(cmp->sbExit2, Qt::LeftButton);
    QVERIFY(!m_frm->ScrollBoxConfronto->isVisible());
    // A new load with fewer columns prepares the grids again; the slots stay.
    testcat::load(*m_frm, Titles.mid(0, 4), articles(2), m_dir->path(), 2);
    cmp->SGConfronto->grab();
    QTest::mouseClick(m_frm->sbConfronto, Qt::LeftButton);
    QCOMPARE(cmp->model->rowCount(), 4);
    QCOMPARE(m_frm->confronto.SGConfronto.cell(1, 1), QStringLiteral("P1"));
    cmp->SGConfronto->grab();
    QTest::mouseClick(cmp->sbExit2, Qt::LeftButton);
    QCOMPARE(m_frm->panelSGHeight(), before);
}

void TestComparison::pictureClickAndPlaceholder()
{
    auto rows = articles(2);
    rows[1][2] = "manca.png";
    testcat::load(*m_frm, Titles, rows, m_dir->path(), 2);
    add(1);
    add(2);
    QTest::mouseClick(m_frm->sbConfronto, Qt::LeftButton);
    Comparison *cmp = m_frm->comparison;
    QCOMPARE(m_frm->Images[7], m_dir->path() + "/c1.png");
    QVERIFY(m_frm->Images[8].isEmpty());
    QVERIFY(cmp->ImageC[2]->isVisible());
    QTest::mouseClick(cmp->ImageC[2], Qt::LeftButton);
    QCOMPARE(testcat::viewers().size(), 0);
    QTest::mouseClick(cmp->ImageC[1], Qt::LeftButton);
    const auto v = testcat::viewers();
    QCOMPARE(v.size(), 1);
    QCOMPARE(v[0]->Label2->text(), QStringLiteral("c1"));
    QCOMPARE(v[0]->Label4->text(), QStringLiteral("P1"));
    QCOMPARE(v[0]->Label5->text(), QStringLiteral("Acme"));
    // With the code columns the other way round, each title stands beside its own code.
    testcat::closeViewers();
    QTest::mouseClick(cmp->sbClear[1], Qt::LeftButton);
    m_frm->catalogue.TheCode1 = 1;
    m_frm->catalogue.TheCode2 = 0;
    add(1);
    QTest::mouseClick(cmp->ImageC[1], Qt::LeftButton);
    const auto w = testcat::viewers();
    QCOMPARE(w.size(), 1);
    QCOMPARE(QStringList({w[0]->Label1->text(), w[0]->Label2->text(), w[0]->Label3->text(), w[0]->Label4->text()}),
             (QStringList{"Codice produttore", "P1", "Codice", "c1"}));
}

void TestComparison::unreadablePictureStopsTheAddition()
{
    auto rows = articles(1);
    QFile bad(m_dir->path() + "/c1.png");
    QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("garbage");
    bad.close();
    testcat::load(*m_frm, Titles, rows, m_dir->path(), 2);
    QTest::mouseClick(m_frm->sbFoto, Qt::LeftButton); // the gallery reports it once
    m_boxes.clear();
    QTest::mouseClick(m_frm->gallery->cells[1].sbSel, Qt::LeftButton);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes[0].startsWith("E: Impossibile caricare l'immagine ["), qPrintable(m_boxes[0]));
    // The values are in, the information box never came.
    QCOMPARE(m_frm->confronto.SGConfronto.cell(1, 0), QStringLiteral("c1"));
}

QTEST_MAIN(TestComparison)
#include "tst_comparison.moc"
