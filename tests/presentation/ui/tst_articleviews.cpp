// The gallery, the product sheet and the commands around them act on the article they
// show, whatever the search has done to SG's rows meanwhile, and wait for "Lettura"
// before they work on a catalogue. A catalogue read from a text file, on the real
// main window, driven through its controls.
#include "support/mainwindow.h"
#include "testcatalogue.h"

#include "comparison/ui/comparison.h"
#include "presentation/ui/gallery.h"
#include "presentation/ui/productsheet.h"
#include "presentation/ui/sheetgridmodel.h"
#include "search/ui/valuebox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestArticleViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void galleryAfterQuickSearch_data();
    void galleryAfterQuickSearch();
    void sheetFromGalleryAfterQuickSearch();
    void doubleClickWhileRefreshWaits_data();
    void doubleClickWhileRefreshWaits();
    void catalogueCommandsWaitForLettura();

private:
    void writeCatalogue(int articles);
    bool lettura();
    QStringList cellCodes() const;
    QString comparedCode() const;
    template <typename T = QWidget>
    T *ctl(const char *name) const { return ui::find<T>(*m_frm, name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_frm;
    QStringList m_boxes;
};

void TestArticleViews::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_frm = testcat::showRecordingBoxes(m_boxes);
    m_frm->settings().DataSheetMode = GridMode;
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
}

void TestArticleViews::cleanup()
{
    m_frm->close();
    m_frm.reset();
    msg::setHook({});
}

// Articles LP10001.., every fifth one LD.. instead; odd ones "rosso", even ones "blu".
// The rules name the code columns, the quick search's column and the picture folder.
void TestArticleViews::writeCatalogue(int articles)
{
    QFile cat(m_dir->filePath("listino.csv"));
    QVERIFY(cat.open(QIODevice::WriteOnly));
    cat.write("Codice;Produttore;Foto;Colore\n");
    for (int i = 1; i <= articles; ++i)
        cat.write(QStringLiteral("%1%2;P-%3;%4.png;%5\n")
                      .arg(i % 5 ? QStringLiteral("LP") : QStringLiteral("LD"))
                      .arg(10000 + i)
                      .arg(i)
                      .arg(i)
                      .arg(i % 2 ? QStringLiteral("rosso") : QStringLiteral("blu"))
                      .toUtf8());
    cat.close();
    QFile rules(m_dir->filePath("regole.csv"));
    QVERIFY(rules.open(QIODevice::WriteOnly));
    rules.write(QStringLiteral("Campo;Regola;Foto;Codice;Ricerca\n"
                               "Codice;;;x;x\n"
                               "Produttore;;;;\n"
                               "Foto;notuse;%1;;\n"
                               "Colore;;;;\n")
                    .arg(m_dir->path())
                    .toUtf8());
}

bool TestArticleViews::lettura()
{
    return testcat::lettura(*m_frm, m_dir->filePath("listino.csv"), m_dir->filePath("regole.csv"), m_dir->path());
}

QStringList TestArticleViews::cellCodes() const
{
    QStringList out;
    for (int k = 1; k <= 6; ++k)
        out << testwin::gallery(*m_frm).cells[size_t(k)].LabelArt->text() + QLatin1Char(' ')
                   + testwin::gallery(*m_frm).cells[size_t(k)].LabelCnt->text();
    return out;
}

// The code of the article the last "Aggiungi al confronto" put in the comparison.
QString TestArticleViews::comparedCode() const
{
    const QString box = m_boxes.value(m_boxes.size() - 1);
    const QString lead = QStringLiteral("Il codice ");
    return box.startsWith(lead) ? box.mid(lead.size()).section(QLatin1Char(' '), 0, 0) : box;
}

void TestArticleViews::galleryAfterQuickSearch_data()
{
    QTest::addColumn<int>("pagesOn");
    QTest::addColumn<int>("cell");
    QTest::newRow("first page, first cell") << 0 << 1;
    QTest::newRow("third page, fourth cell") << 2 << 4;
}

void TestArticleViews::galleryAfterQuickSearch()
{
    QFETCH(int, pagesOn);
    QFETCH(int, cell);
    writeCatalogue(40);
    QVERIFY(lettura());
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    for (int i = 0; i < pagesOn; ++i)
        QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    QCOMPARE(cellCodes().first(), QStringLiteral("LP%1 %2/40").arg(10001 + 6 * pagesOn).arg(1 + 6 * pagesOn));

    QTest::keyClicks(ctl<QLineEdit>("EditCodice"), QStringLiteral("LD"));
    QTest::keyClick(ctl<QLineEdit>("EditCodice"), Qt::Key_Return);
    QCOMPARE(ctl<QLabel>("StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 8"));
    // The page shows the matches the search left, from the first.
    QVERIFY(ctl("PanelShowArticoli")->isVisible());
    QCOMPARE(cellCodes(), (QStringList{"LD10005 1/8", "LD10010 2/8", "LD10015 3/8", "LD10020 4/8", "LD10025 5/8",
                                       "LD10030 6/8"}));

    // Every button of a cell acts on the article the cell shows.
    const Gallery::Cell &c = testwin::gallery(*m_frm).cells[size_t(cell)];
    const QString shown = c.LabelArt->text();
    QTest::mouseClick(c.sbSel, Qt::LeftButton);
    QCOMPARE(comparedCode(), shown);
    QTest::mouseClick(c.sbScheda, Qt::LeftButton);
    QVERIFY(ctl("SheetPanel")->isVisible());
    QTest::mouseClick(testwin::productSheet(*m_frm).sbAdd, Qt::LeftButton);
    QCOMPARE(m_boxes.last(), QStringLiteral("Il codice %1 è già stato inserito nel modulo di confronto.").arg(shown));
}

void TestArticleViews::sheetFromGalleryAfterQuickSearch()
{
    writeCatalogue(40);
    QVERIFY(lettura());
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbRight"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[2].sbScheda, Qt::LeftButton);
    QVERIFY(ctl("SheetPanel")->isVisible() && !ctl("PanelShowArticoli")->isVisible());

    QTest::keyClicks(ctl<QLineEdit>("EditCodice"), QStringLiteral("LD"));
    QTest::keyClick(ctl<QLineEdit>("EditCodice"), Qt::Key_Return);
    // The sheet goes; the gallery it came from shows the new matches.
    QVERIFY(!ctl("SheetPanel")->isVisible());
    QVERIFY(ctl("PanelShowArticoli")->isVisible());
    QVERIFY(ctl<QToolButton>("sbLeft")->isVisible() && ctl<QToolButton>("sbRight")->isVisible());
    QCOMPARE(cellCodes().first(), QStringLiteral("LD10005 1/8"));
}

void TestArticleViews::doubleClickWhileRefreshWaits_data()
{
    QTest::addColumn<int>("viewRow");     // the row double-clicked, as the grid shows it then
    QTest::addColumn<QString>("article"); // the sheet opened, empty for none
    // Typing "blu" shows the whole catalogue until the refresh: row 2 is blue, row 1 red.
    QTest::newRow("an article the change keeps") << 1 << "LP10002";
    QTest::newRow("an article the change leaves out") << 0 << "";
}

void TestArticleViews::doubleClickWhileRefreshWaits()
{
    QFETCH(int, viewRow);
    QFETCH(QString, article);
    writeCatalogue(12);
    QVERIFY(lettura());
    ValueBox *colore = testwin::parameterPanel(*m_frm).parameter(3).box;
    QTest::keyClicks(colore->lineEdit(), QStringLiteral("blu"));
    QVERIFY(testwin::searchController(*m_frm).deferredRefresh().isActive());

    auto *grid = ctl<QTableView>("SG");
    const QRect place = grid->visualRect(grid->model()->index(viewRow, 0));
    QVERIFY(place.isValid());
    // A double click is a press and release, then the second press.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, place.center());
    QVERIFY(!testwin::searchController(*m_frm).deferredRefresh().isActive());
    QCOMPARE(ctl<QLabel>("StatusPanel1")->text(), QStringLiteral("Articoli selezionati: 6"));
    QCOMPARE(ctl("SheetPanel")->isVisible(), !article.isEmpty());
    if (article.isEmpty())
        return;
    ProductSheet &sheet = testwin::productSheet(*m_frm);
    QCOMPARE(m_frm->catalogue().SG.cell(0, sheet.RowSelected), article);
    QCOMPARE(sheet.sheetGrid->grid().cell(1, 0), article);
    QTest::mouseClick(sheet.sbAdd, Qt::LeftButton);
    QCOMPARE(comparedCode(), article);
}

void TestArticleViews::catalogueCommandsWaitForLettura()
{
    writeCatalogue(12);
    QVERIFY(lettura());
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[1].sbSel, Qt::LeftButton);

    // What the window offers while the second "Lettura" reads the files.
    QStringList during;
    const QStringList commands{"sbFoto", "sbReload", "sbConfronto", "EditCodice", "sbCercaCodice"};
    connect(&testwin::loadSequence(*m_frm), &LoadSequence::workbookRead, this, [&] {
        for (const QString &name : commands)
            if (ctl(name.toLatin1().constData())->isEnabled())
                during << name;
        if (ctl("PanelShowArticoli")->isVisible())
            during << QStringLiteral("PanelShowArticoli");
    });
    QVERIFY(lettura());
    QCOMPARE(during, QStringList());
    for (const QString &name : commands)
        QVERIFY2(ctl(name.toLatin1().constData())->isEnabled(), qPrintable(name));
}

QTEST_MAIN(TestArticleViews)
#include "tst_articleviews.moc"
