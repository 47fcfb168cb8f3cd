// The comparison module on the real main window.
#include "support/mainwindow.h"
#include "../../presentation/ui/testcatalogue.h"
#include "widgets/screensplitter.h"

#include "comparison/ui/comparison.h"
#include "comparison/ui/comparisonmodel.h"
#include "presentation/ui/gallery.h"
#include "widgets/picturebox.h"
#include "widgets/screenarea.h"
#include "widgets/shownpicture.h"

#include <QLineEdit>
#include <QScrollBar>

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

// Qt Test runs each private slot as one case, with init before it and cleanup after it. So every
// case starts with a new temporary folder, a newly shown main window and an empty m_boxes. The
// private helpers feed articles to the comparison and read its grid back.
class TestComparison : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rowRulesBoldAndNote();
    void fullBeforeDuplicate();
    void anArticleIsARowNotACode();
    void stripListsTheCodeColumnAfterElimina();
    // Supplies three rows, each naming the workbook read second and whether the comparison filled
    // from the first workbook should survive that read.
    void letturaKeepsOrEmptiesTheComparison_data();
    void letturaKeepsOrEmptiesTheComparison();
    void oneScrollBarOfEachKindInsideTheWindow();
    void removeSlot3Of5ThenAdd();
    void viewOpensAndCloses();
    void pictureClickAndPlaceholder();
    void damagedPictureThenElimina();

private:
    // Puts a catalogue row into the comparison directly through AddProdotto, without the gallery's
    // selection buttons.
    void add(int row);
    // Reads a fixture catalogue together with the shared picture-rules workbook, with m_work as
    // the program folder.
    void lettura(const QString &catalogue);
    QString m_work; // the program folder of the workbook tests, with the picture folder "foto"
    // One comparison grid column from row 0 downward, so column(0) lists the titles and column(k)
    // lists slot k.
    QStringList column(int col) const;
    // Builds n article rows whose twelve cells line up with Titles, drawing one picture file per
    // article.
    QList<QStringList> articles(int n) const;
    // Each init makes a new folder, and replacing it destroys the previous case's folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_frm;
    // A control of the window, by its name.
    template <typename T = QWidget>
    T *ctl(const char *name) const { return ui::find<T>(*m_frm, name); }

    // The texts of the message boxes shown, each with an "I: " or "E: " prefix, in the order they
    // appeared.
    QStringList m_boxes;
};

// Fresh per case: a temporary folder, then a window showing recording boxes, then the placeholder
// and the picture folder under that folder.
void TestComparison::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_frm = testcat::showRecordingBoxes(m_boxes, true);
    // A failed QVERIFY returns from init, and Qt Test then skips the case rather than running it
    // on a window that never appeared.
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
    testcat::drawPlaceholder(m_dir->path());
    // The program folder sits inside the temporary folder, so it goes away with it.
    m_work = m_dir->path() + "/programma";
    testcat::pictureFolder(m_work, false);
}

// A failed QVERIFY here is recorded but only returns from this helper, so the calling test keeps
// running its next steps.
void TestComparison::lettura(const QString &catalogue)
{
    QVERIFY(testcat::lettura(*m_frm, testcat::pictureFixture(catalogue), testcat::pictureFixture("regole_foto.xlsx"),
                             m_work));
}

void TestComparison::cleanup()
{
    // Viewers opened by picture clicks are closed before the window they were opened from.
    testcat::closeViewers();
    // Closed first, as a user closes it: the grid's model reads the catalogue while it hides.
    m_frm->close();
    // Destroys the window so that the next init builds a new one rather than reusing this case's
    // state.
    m_frm.reset();
    // Installs an empty hook in place of the one in use during this case.
    msg::setHook({});
}

// Article i gets code "c<i>", manufacturer code "P<i>", picture "c<i>.png" and "Altezza" equal to
// i. For example, i = 2 gives {"c2", "P2", "c2.png", "Rosso", "Acme", "-", "", "x", "", "-", "",
// "2"}.
QList<QStringList> TestComparison::articles(int n) const
{
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i) {
        const QString code = QStringLiteral("c%1").arg(i);
        // Hue i*40 % 360 gives c1 40, c3 120 and c9 0. The files land in the temporary folder's
        // root, which the loads pass as the picture folder.
        testcat::drawPicture(m_dir->path() + "/" + code + ".png", code, QColor::fromHsv(i * 40 % 360, 150, 200));
        rows << QStringList{code, "P" + QString::number(i), code + ".png", "Rosso", "Acme", "-", "", "x",
                            "", "-", "", QString::number(i)};
    }
    return rows;
}

// The row is a catalogue grid row, starting at 1 for the first article.
void TestComparison::add(int row)
{
    testwin::comparison(*m_frm).AddProdotto(row);
}

// StringGrid::cell takes the column first and then the row.
QStringList TestComparison::column(int col) const
{
    QStringList out;
    const StringGrid &g = testwin::comparison(*m_frm).grids().SGConfronto;
    for (int r = 0; r < g.rowCount(); ++r)
        out << g.cell(col, r);
    return out;
}

// Three articles that differ only where the test sets them, checked for which title rows show,
// what blank cells show, and which rows are bold.
void TestComparison::rowRulesBoldAndNote()
{
    auto rows = articles(3);
    rows[0][3] = "Rosso";
    rows[1][3] = "ROSSO";   // letter case alone: the same value, as the search sees it
    rows[0][9] = "10";
    rows[1][9] = "10,0";    // number format differs
    rows[1][10] = "fragile";
    rows[2][5] = "7";       // a number among dashes
    // With one article, "Trattini" holds only a dash and "Lunghezza" is blank, so both rows are
    // absent. "Vuota" is blank too but shows the code upper-cased as "C1".
    testcat::load(*m_frm, Titles, rows, m_dir->path(), 2);
    add(1);
    // Adding to the comparison reports the code upper-cased.
    QCOMPARE(m_boxes, QStringList{"I: Il codice C1 è stato inserito nel modulo di confronto."});
    QVERIFY(ctl("MainPanel")->isVisible() && ctl<QLabel>("LabelProdConfronto")->isVisible());
    QVERIFY(ctl<QToolButton>("sbConfronto")->isEnabled());
    // Rows 2..7: the dashes row goes, the blank row shows the code; from row 8 the
    // blank "Lunghezza" goes and the lone "-" of "Peso" goes too.
    QCOMPARE(column(0),
             (QStringList{"Codice", "Codice produttore", "Foto", "Colore", "Marca", "Vuota", "Peso", "Altezza"}));
    QCOMPARE(column(1), (QStringList{"c1", "P1", "c1.png", "Rosso", "Acme", "C1", "10", "1"}));
    // Only c2 has a note, and the "#NOTE" title then shows as "Note".
    add(2);
    QCOMPARE(column(0), (QStringList{"Codice", "Codice produttore", "Foto", "Colore", "Marca", "Vuota", "Peso",
                                     "Note", "Altezza"}));
    // c3's "7" brings "Trattini" back. With three articles the note title reads "NOTE". "!Interno"
    // never shows, though every article holds "x".
    add(3);
    QCOMPARE(column(0), (QStringList{"Codice", "Codice produttore", "Foto", "Colore", "Marca", "Trattini", "Vuota",
                                     "Peso", "NOTE", "Altezza"}));
    // "Peso" shows "-" for c3 because the row stays once another article has a number there.
    QCOMPARE(column(3), (QStringList{"c3", "P3", "c3.png", "Rosso", "Acme", "7", "C3", "-", "", "3"}));
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("C1, C2, C3"));

    // Bold: the fixed rows and column, and the rows that differ.
    ComparisonModel *m = testwin::comparison(*m_frm).model;
    QStringList bold;
    // The loop starts at 2, past the two fixed rows. Expected bold: Foto (three files), Trattini
    // (dash against 7), Vuota (three codes), Peso and Altezza. Colore, Marca and the note row stay
    // plain.
    for (int r = 2; r < m->rowCount(); ++r)
        if (m->isBold(r, 1))
            bold << testwin::comparison(*m_frm).grids().SGConfronto.cell(0, r);
    QCOMPARE(bold, (QStringList{"Foto", "Trattini", "Vuota", "Peso", "Altezza"}));
    // Row 0 of slot 2 is a fixed row, so it is bold whatever it holds.
    QVERIFY(m->data(m->index(0, 2), Qt::FontRole).value<QFont>().bold());
    // Column 0 holds the titles and is bold on every row.
    QVERIFY(m->data(m->index(4, 0), Qt::FontRole).value<QFont>().bold());
    QVERIFY(!m->data(m->index(4, 1), Qt::FontRole).value<QFont>().bold()); // "Marca": Acme everywhere
    QCOMPARE(m->data(m->index(4, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    QTableView *view = testwin::comparison(*m_frm).SGConfronto;
    // Every slot column is expected to be 177 pixels wide.
    QCOMPARE(view->columnWidth(3), 177);
    // The first start's tablet aspect: rows a finger high.
    QCOMPARE(view->rowHeight(3), 40);
}

// When all slots are full, the full check comes before the duplicate check. C3, already present,
// gets the "completo" message and not the "già stato inserito" one.
void TestComparison::fullBeforeDuplicate()
{
    testcat::load(*m_frm, Titles, articles(9), m_dir->path(), 2);
    // Rows 1 to 8 fill every slot, and the label below lists exactly C1 to C8.
    for (int r = 1; r <= 8; ++r)
        add(r);
    m_boxes.clear();
    const QStringList before = column(8);
    add(9);
    add(3);
    QCOMPARE(m_boxes,
             (QStringList{"E: Il codice C9 non può essere inserito perché il modulo di confronto è completo.",
                          "E: Il codice C3 non può essere inserito perché il modulo di confronto è completo."}));
    // Neither refusal touches the last slot.
    QCOMPARE(column(8), before);
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("C1, C2, C3, C4, C5, C6, C7, C8"));
}

// Two catalogue rows with one code both go in, so the comparison tells articles apart by catalogue
// row. Only the same row is refused.
void TestComparison::anArticleIsARowNotACode()
{
    // Two finishes of one model share the manufacturer's code, the first code here.
    lettura("codice_condiviso.xlsx");
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    // Gallery cells are used from index 1, each bound to one article of the shown catalogue.
    const auto &cells = testwin::gallery(*m_frm).cells;
    QTest::mouseClick(cells[1].sbSel, Qt::LeftButton);
    QTest::mouseClick(cells[2].sbSel, Qt::LeftButton);
    QCOMPARE(m_boxes, (QStringList{"I: Il codice LX-100 è stato inserito nel modulo di confronto.",
                                   "I: Il codice LX-100 è stato inserito nel modulo di confronto."}));
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("LX-100, LX-100"));
    const int finitura = column(0).indexOf("Finitura");
    // Slots 1 and 2 hold the two finishes, and the differing "Finitura" row is bold.
    QCOMPARE(testwin::comparison(*m_frm).grids().SGConfronto.cell(1, finitura), QStringLiteral("Bianco"));
    QCOMPARE(testwin::comparison(*m_frm).grids().SGConfronto.cell(2, finitura), QStringLiteral("Nero"));
    QVERIFY(testwin::comparison(*m_frm).model->isBold(finitura, 1));
    // The same row again is refused, with the box's own text.
    m_boxes.clear();
    QTest::mouseClick(cells[2].sbSel, Qt::LeftButton);
    QCOMPARE(m_boxes, QStringList{"E: Il codice LX-100 è già stato inserito nel modulo di confronto."});

    // A search leaves the black finish alone, first in the list: still the article compared.
    ctl<QLineEdit>("EditProduttore")->setText("K-100N");
    QTest::mouseClick(ctl<QToolButton>("sbCercaProduttore"), Qt::LeftButton);
    // Two grid rows: the title row plus the one matching article.
    QCOMPARE(m_frm->catalogue().SG.rowCount(), 2);
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    // After the search, gallery cell 1 holds the black finish, the article already in slot 2.
    QCOMPARE(cells[1].LabelCnt->text(), QStringLiteral("1/1"));
    m_boxes.clear();
    QTest::mouseClick(cells[1].sbSel, Qt::LeftButton);
    // The sheet is set to grid mode before it opens, so its add button is reached through the
    // product sheet in that mode.
    m_frm->settings().DataSheetMode = GridMode;
    QTest::mouseClick(cells[1].sbScheda, Qt::LeftButton);
    QTest::mouseClick(testwin::productSheet(*m_frm).sbAdd, Qt::LeftButton);
    // Both the gallery button and the sheet's add button are refused with the same text.
    QCOMPARE(m_boxes, (QStringList{"E: Il codice LX-100 è già stato inserito nel modulo di confronto.",
                                   "E: Il codice LX-100 è già stato inserito nel modulo di confronto."}));
    // The refusals leave slot 3 empty.
    QVERIFY(testwin::comparison(*m_frm).grids().SGConfronto.cell(3, 0).isEmpty());
}

void TestComparison::stripListsTheCodeColumnAfterElimina()
{
    // The first code is column 1; row 0 of a slot holds column 0, the owner's code.
    lettura("codice_condiviso.xlsx");
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[1].sbSel, Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[3].sbSel, Qt::LeftButton);
    // The strip label lists each slot's first code (catalogue column 1), although row 0 of slot 2
    // shows "K-200" from column 0.
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("LX-100, LX-200"));
    QCOMPARE(testwin::comparison(*m_frm).grids().SGConfronto.cell(2, 0), QStringLiteral("K-200"));
    QTest::mouseClick(testwin::comparison(*m_frm).sbClear[1], Qt::LeftButton);
    // Clearing slot 1 drops LX-100 from the label while LX-200 stays.
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("LX-200"));
}

void TestComparison::letturaKeepsOrEmptiesTheComparison_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("kept");
    QTest::newRow("the same catalogue again") << "codice_condiviso.xlsx" << true;
    QTest::newRow("the same titles, other articles") << "immagini_miste.xlsx" << false;
    QTest::newRow("other titles") << "scheda_61_colonne.xlsx" << false;
}

// Fills slots 1 and 2 from one workbook, records the titles and slot 1, reads the second workbook,
// then opens the comparison again.
void TestComparison::letturaKeepsOrEmptiesTheComparison()
{
    QFETCH(QString, next);
    QFETCH(bool, kept);
    lettura("codice_condiviso.xlsx");
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[2].sbSel, Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[3].sbSel, Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    const QStringList titles = column(0);
    const QStringList slot1 = column(1);
    lettura(next);
    // Taken after the second read, and used for both outcomes.
    Comparison *cmp = &testwin::comparison(*m_frm);
    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    if (kept) {
        // The same rows of the same catalogue: the slots stay, each value on its own title.
        QCOMPARE(column(0), titles);
        QCOMPARE(column(1), slot1);
        QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("LX-100, LX-200"));
        QVERIFY(ctl("MainPanel")->isVisible() && ctl<QToolButton>("sbConfronto")->isEnabled());
        QVERIFY(cmp->ImageC[1]->isVisible() && cmp->sbClear[2]->isEnabled());
        return;
    }
    // Slots count from 1 to ConfrontoNumProd inclusive, because grid column 0 holds the titles.
    for (int k = 1; k <= ConfrontoNumProd; ++k) {
        QVERIFY2(column(k).join(QString()).isEmpty(), qPrintable(column(k).join('|')));
        QVERIFY(!cmp->ImageC[size_t(k)]->isVisible() && !cmp->sbClear[size_t(k)]->isEnabled());
        QVERIFY(testwin::comparison(*m_frm).pictureSlot(k).image.isEmpty());
    }
    QVERIFY(!ctl("MainPanel")->isVisible());
    QVERIFY(!ctl<QToolButton>("sbConfronto")->isEnabled());
    // The next article from the new catalogue goes to slot 1, alone in the strip.
    m_boxes.clear();
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    // In the new catalogue, the first article goes to slot 1, since every slot is empty again.
    QTest::mouseClick(testwin::gallery(*m_frm).cells[1].sbSel, Qt::LeftButton);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes[0].startsWith("I: "), qPrintable(m_boxes[0]));
    // The label shows that article's first code, upper-cased as the add message also does.
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(),
             util::UpperAZ(m_frm->catalogue().SG.cell(m_frm->catalogue().TheCode1, 1)));
    QVERIFY(column(2).join(QString()).isEmpty());
}

// 61 title rows and nine slot columns, more than the screen area shows either way.
void TestComparison::oneScrollBarOfEachKindInsideTheWindow()
{
    // 61 rows and nine 177-pixel columns: more than the screen area shows either way.
    lettura("scheda_61_colonne.xlsx");
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[1].sbSel, Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[2].sbSel, Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    // Lets the layout settle before scroll bar visibility and geometry are read.
    QApplication::processEvents();
    // Index 0 collects horizontal bars and index 1 vertical ones. Each must hold exactly one
    // visible bar that lies inside the screen area and has a range to scroll.
    QList<QScrollBar *> shown[2];
    for (QScrollBar *b : ctl<QScrollArea>("ScrollBoxConfronto")->findChildren<QScrollBar *>())
        if (b->isVisible())
            shown[b->orientation() == Qt::Vertical ? 1 : 0] << b;
    QCOMPARE(shown[0].size(), 1);
    QCOMPARE(shown[1].size(), 1);
    const QRect area(ctl<ScreenArea>("ScreenPanelContainer")->mapTo(m_frm.get(), QPoint(0, 0)),
                     ctl<ScreenArea>("ScreenPanelContainer")->size());
    for (QScrollBar *b : {shown[0][0], shown[1][0]}) {
        const QRect r(b->mapTo(m_frm.get(), QPoint(0, 0)), b->size());
        QVERIFY2(area.contains(r),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QVERIFY(b->maximum() > 0);
    }
    // Scrolled sideways, each slot's picture stays above its column.
    Comparison *cmp = &testwin::comparison(*m_frm);
    shown[0][0]->setValue(shown[0][0]->maximum());
    QTableView *view = cmp->SGConfronto;
    // After scrolling fully right, columnViewportPosition(1) is negative, and picture 1 must
    // follow it off to the left just as picture 8 follows its column.
    for (int k : {1, 2, 8}) {
        QCOMPARE(cmp->ImageC[size_t(k)]->x(), view->viewport()->x() + view->columnViewportPosition(k));
        QCOMPARE(cmp->sbClear[size_t(k)]->width(), view->columnWidth(k));
    }
    // The left edge of slot 2's clear button must still be left of the area's right edge.
    QVERIFY(cmp->sbClear[2]->mapTo(m_frm.get(), QPoint(0, 0)).x() < area.right());
}

// Slots do not shift when one is cleared, and the next article fills the first empty slot.
void TestComparison::removeSlot3Of5ThenAdd()
{
    testcat::load(*m_frm, Titles, articles(6), m_dir->path(), 2);
    for (int r = 1; r <= 5; ++r)
        add(r);
    Comparison *cmp = &testwin::comparison(*m_frm);
    QTest::mouseClick(cmp->sbClear[3], Qt::LeftButton);
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("C1, C2, C4, C5"));
    QVERIFY(cmp->ImageC[3]->isHidden());
    QVERIFY(!cmp->sbClear[3]->isEnabled());
    // c4 stays in column 4 after slot 3 is cleared.
    QCOMPARE(column(4).first(), QStringLiteral("c4"));
    QVERIFY(column(3).join(QString()).isEmpty());
    add(6);
    QCOMPARE(column(3).first(), QStringLiteral("c6"));
    // The label follows slot order, so c6 in slot 3 is listed before C4 and C5.
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("C1, C2, C6, C4, C5"));
    // Emptying every slot hides the strip and disables "Confronto".
    for (int k : {1, 2, 3, 4, 5})
        QTest::mouseClick(cmp->sbClear[size_t(k)], Qt::LeftButton);
    QVERIFY(!ctl("MainPanel")->isVisible());
    QVERIFY(!ctl<QToolButton>("sbConfronto")->isEnabled());
}

// Opening the comparison shrinks the catalogue grid to a height of 1, and closing it restores the
// height read before.
void TestComparison::viewOpensAndCloses()
{
    testcat::load(*m_frm, Titles, articles(8), m_dir->path(), 2);
    add(1);
    ctl<ScreenSplitter>("ScreenSplitter")->setGridHeight(260);
    QApplication::processEvents();
    // Reads the height the splitter actually applied, rather than assuming 260.
    const int before = ctl<ScreenSplitter>("ScreenSplitter")->gridHeight();
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QVERIFY(ctl("PanelShowArticoli")->isVisible());
    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    QVERIFY(!ctl("PanelShowArticoli")->isVisible());
    QVERIFY(ctl<QScrollArea>("ScrollBoxConfronto")->isVisible());
    QCOMPARE(ctl<ScreenSplitter>("ScreenSplitter")->gridHeight(), 1);
    Comparison *cmp = &testwin::comparison(*m_frm);
    QCOMPARE(cmp->PanelConfronto->size(), ctl<QScrollArea>("ScrollBoxConfronto")->viewport()->size());
    // The picture of slot k stands above grid column k.
    QCOMPARE(cmp->SGConfronto->columnWidth(2), 177);
    // With no scroll, slot 2 starts after columns 0 and 1 of 177 pixels each: viewport x + 354.
    QCOMPARE(cmp->ImageC[2]->x(), cmp->SGConfronto->viewport()->x() + 2 * 177);
    // A QRect's bottom is top + height - 1, so +1 puts the clear button directly below the
    // picture.
    QCOMPARE(cmp->sbClear[2]->geometry().top(), cmp->ImageC[2]->geometry().bottom() + 1);
    // The code rows stay on top while the table scrolls.
    auto *fixedRows = cmp->SGConfronto->findChild<QTableView *>(QStringLiteral("SGConfrontoFixed"));
    QVERIFY(fixedRows && fixedRows->isVisible());
    // Two fixed rows of 40 pixels: 80.
    QCOMPARE(fixedRows->height(), 2 * 40); // rows a finger high in the tablet aspect
    cmp->SGConfronto->scrollToBottom();
    // Even scrolled to the bottom, the point (5, 5) of the fixed view still falls on row 0.
    QCOMPARE(fixedRows->indexAt(QPoint(5, 5)).row(), 0);
    QTest::mouseClick(cmp->sbExit2, Qt::LeftButton);
    QVERIFY(!ctl<QScrollArea>("ScrollBoxConfronto")->isVisible());
    // A new load with fewer columns prepares the grids again; the slots stay.
    testcat::load(*m_frm, Titles.mid(0, 4), articles(2), m_dir->path(), 2);
    // Painting the grid before and after the reload checks that it still paints once the grids are
    // prepared for the smaller load.
    cmp->SGConfronto->grab();
    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    QCOMPARE(cmp->model->rowCount(), 4);
    QCOMPARE(testwin::comparison(*m_frm).grids().SGConfronto.cell(1, 1), QStringLiteral("P1"));
    cmp->SGConfronto->grab();
    QTest::mouseClick(cmp->sbExit2, Qt::LeftButton);
    QCOMPARE(ctl<ScreenSplitter>("ScreenSplitter")->gridHeight(), before);
}

// An article whose picture file is missing gets a visible but empty slot image, and clicking it
// opens no viewer. A real picture opens one viewer labelled with the article's codes and brand.
void TestComparison::pictureClickAndPlaceholder()
{
    auto rows = articles(2);
    // "manca.png" is never drawn, so c2 has no picture file.
    rows[1][2] = "manca.png";
    testcat::load(*m_frm, Titles, rows, m_dir->path(), 2);
    add(1);
    add(2);
    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    Comparison *cmp = &testwin::comparison(*m_frm);
    QCOMPARE(testwin::comparison(*m_frm).pictureSlot(1).image, m_dir->path() + "/c1.png");
    QVERIFY(testwin::comparison(*m_frm).pictureSlot(2).image.isEmpty());
    QVERIFY(cmp->ImageC[2]->isVisible());
    QTest::mouseClick(cmp->ImageC[2], Qt::LeftButton);
    QCOMPARE(testcat::viewers().size(), 0);
    QTest::mouseClick(cmp->ImageC[1], Qt::LeftButton);
    const auto v = testcat::viewers();
    QCOMPARE(v.size(), 1);
    QCOMPARE(v[0]->LabelCodice1->text(), QStringLiteral("c1"));
    QCOMPARE(v[0]->LabelCodice2->text(), QStringLiteral("P1"));
    QCOMPARE(v[0]->LabelMarca->text(), QStringLiteral("Acme"));
    // With the code columns the other way round, each title stands beside its own code.
    testcat::closeViewers();
    QTest::mouseClick(cmp->sbClear[1], Qt::LeftButton);
    // Swaps the code columns: code 1 is now "Codice produttore". Slot 1 is cleared first so the
    // re-added article takes that slot again.
    m_frm->catalogue().TheCode1 = 1;
    m_frm->catalogue().TheCode2 = 0;
    add(1);
    QTest::mouseClick(cmp->ImageC[1], Qt::LeftButton);
    const auto w = testcat::viewers();
    QCOMPARE(w.size(), 1);
    QCOMPARE(QStringList({w[0]->LabelTitoloCodice1->text(), w[0]->LabelCodice1->text(),
                          w[0]->LabelTitoloCodice2->text(), w[0]->LabelCodice2->text()}),
             (QStringList{"Codice produttore", "P1", "Codice", "c1"}));
}

// Unreadable pictures, a damaged JPEG and a text file, give the built-in placeholder and an empty
// image path. Clicking the placeholder opens no viewer.
void TestComparison::damagedPictureThenElimina()
{
    // The second article's picture is a damaged JPEG, the fourth's a text file.
    lettura("immagini_miste.xlsx");
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    Comparison *cmp = &testwin::comparison(*m_frm);
    // Gallery cells 2 and 4 hold P02 and P04, which take slots 1 and 2.
    for (int k : {2, 4})
        QTest::mouseClick(testwin::gallery(*m_frm).cells[size_t(k)].sbSel, Qt::LeftButton);
    QCOMPARE(m_boxes, (QStringList{"I: Il codice P02 è stato inserito nel modulo di confronto.",
                                   "I: Il codice P04 è stato inserito nel modulo di confronto."}));
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("P02, P04"));
    for (int k : {1, 2}) {
        // Checked against the pictures panel, because the comparison view is not open yet at this
        // point.
        QVERIFY(cmp->ImageC[size_t(k)]->isVisibleTo(cmp->PanelImages));
        QVERIFY(cmp->ImageC[size_t(k)]->image() == pictures::builtInPlaceholder());
        QVERIFY(testwin::comparison(*m_frm).pictureSlot(k).image.isEmpty());
    }
    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    QTest::mouseClick(cmp->ImageC[1], Qt::LeftButton);
    QCOMPARE(testcat::viewers().size(), 0);
    // "Elimina dal confronto" removes it; added again, it comes back to its slot.
    QTest::mouseClick(cmp->sbClear[1], Qt::LeftButton);
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("P04"));
    QVERIFY(column(1).join(QString()).isEmpty());
    QVERIFY(!cmp->ImageC[1]->isVisible());
    m_boxes.clear();
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[2].sbSel, Qt::LeftButton);
    QCOMPARE(m_boxes, QStringList{"I: Il codice P02 è stato inserito nel modulo di confronto."});
    QCOMPARE(ctl<QLabel>("LabelProdConfronto")->text(), QStringLiteral("P02, P04"));
    // Back in slot 1, row 0 again holds the catalogue's column 0 code, F02.
    QCOMPARE(column(1).first(), QStringLiteral("F02"));
    // The damaged file is named in one log line, though its article was added twice.
    QCOMPARE(testcat::logLinesWith(*m_frm, "rotta.jpg]"), 1);
}

// Creates the application and runs every private slot. The moc include is needed because Q_OBJECT
// sits in this .cpp file.
QTEST_MAIN(TestComparison)
#include "tst_comparison.moc"
