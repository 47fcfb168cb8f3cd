// File ▸ "Esporta articoli selezionati..." through the real main window, after
// "Lettura", a choice and a click on a column title: the file read back (the .xlsx
// by the workbook reader, as quindora-read reads it; the .csv by the text catalogue
// reader and by Python's csv module) holds cell by cell what the grid shows, in its
// order, without its hidden column. The menu item follows the matches; a folder
// that takes no file gives the message and keeps the file already there.
#include "support/mainwindow.h"
#include "support/filebytes.h"
#include "support/fulldisk.h"
#include "support/gridtitles.h"
#include "support/scripteddialogs.h"

#include "app/ui/exportcommand.h"
#include "catalogue/core/leggitabellaxls.h"
#include "search/ui/valuebox.h"
#include "util/core/cellmarkup.h"
#include "widgets/itemroles.h"
#include "widgets/messageboxes.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

enum Col { Codice = 0, Produttore = 1, Colore = 2, Interno = 3, Prezzo = 4, Note = 5 };

// A cell as the user sees it, in lines, the way a .csv holds it.
QString seen(const QVariant &marked)
{
    return markup::parse(marked.toString(), markup::Lines::Kept).text;
}

} // namespace

class TestExportMatches : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void fileHoldsTheGrid_data();
    void fileHoldsTheGrid();
    void menuItemFollowsTheMatches();
    void folderThatTakesNoFile();

private:
    template <typename T = QWidget>
    T *ctl(const char *name) { return ui::find<T>(*m_frm, name); }
    QAction *item() { return ui::find<QAction>(*m_frm, "mnuEsporta"); }
    void lettura();
    void chooseProducer(const QString &producer);
    // The grid as shown: its titles and rows, each cell by `role`, visible columns only.
    QList<QStringList> shownGrid(int role) const;
    // The text of the log's last line, without its time.
    QString lastLogLine() const;

    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;
    QStringList m_boxes;
    std::unique_ptr<TfrmMain> m_frm;
};

void TestExportMatches::init()
{
    testwin::keepBoxes(m_boxes, true);
    m_frm = testwin::desktopWindow();
    ui::find<ExportCommand>(*m_frm, "exportCommand")->setFileDialogs(&m_dialogs);
    m_frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
}

void TestExportMatches::cleanup()
{
    m_frm->close();
    m_frm.reset();
    msg::setHook({});
}

void TestExportMatches::lettura()
{
    for (const char *name : {"articoli.xlsx", "articoli_regole.xlsx"}) {
        const QString copy = m_dir.filePath(QString::fromLatin1(name));
        if (!QFileInfo::exists(copy))
            QVERIFY(QFile::copy(QStringLiteral(QUINDORA_FIXTURES "/export/") + QString::fromLatin1(name), copy));
    }
    testwin::configPanel(*m_frm).FilenameEdit1->setText(m_dir.filePath(QStringLiteral("articoli.xlsx")));
    testwin::configPanel(*m_frm).FilenameEdit2->setText(m_dir.filePath(QStringLiteral("articoli_regole.xlsx")));
    QSignalSpy loaded(&testwin::loadSequence(*m_frm), &LoadSequence::loaded);
    QTest::mouseClick(ctl<QToolButton>("sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.size(), 1);
}

void TestExportMatches::chooseProducer(const QString &producer)
{
    QSignalSpy refreshes(&testwin::searchController(*m_frm), &SearchController::refreshed);
    ValueBox *box = testwin::parameterPanel(*m_frm).parameter(Produttore).box;
    box->setFocus();
    QTest::keyClicks(box->lineEdit(), producer);
    QVERIFY(refreshes.wait(2000));
}

QList<QStringList> TestExportMatches::shownGrid(int role) const
{
    const QTableView *view = ui::find<QTableView>(*m_frm, "SG");
    const QAbstractItemModel *model = view->model();
    const QHeaderView *header = view->horizontalHeader();
    QList<QStringList> grid{{}};
    for (int c = 0; c < model->columnCount(); ++c)
        if (!header->isSectionHidden(c))
            grid[0] << model->headerData(c, Qt::Horizontal, role).toString();
    for (int r = 0; r < model->rowCount(); ++r) {
        grid << QStringList();
        for (int c = 0; c < model->columnCount(); ++c)
            if (!header->isSectionHidden(c))
                grid.last() << model->index(r, c).data(role).toString();
    }
    return grid;
}

QString TestExportMatches::lastLogLine() const
{
    const QListWidget *memo = ui::find<QListWidget>(*m_frm, "Memo");
    return memo->count() ? memo->item(memo->count() - 1)->text().section(QStringLiteral(" > "), 1) : QString();
}

void TestExportMatches::fileHoldsTheGrid_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("xlsx") << "scelti.xlsx";
    QTest::newRow("csv") << "scelti.csv";
}

void TestExportMatches::fileHoldsTheGrid()
{
    QFETCH(QString, name);
    lettura();
    chooseProducer(QStringLiteral("Lumen"));
    testgrid::clickTitle(ctl<QTableView>("SG"), Prezzo, 2); // descending
    const QList<QStringList> marked = shownGrid(widgets::MarkedTextRole);
    const QList<QStringList> display = shownGrid(Qt::DisplayRole);
    // Four articles of Lumen by price, highest first; the hidden column left out.
    QCOMPARE(marked.size(), 5);
    QCOMPARE(display.at(0), (QStringList{"Codice", "Produttore", "Colore", "Prezzo", "Note"}));
    QCOMPARE(display.at(1).at(0), QStringLiteral("IJ50"));

    const QString path = m_dir.filePath(name);
    m_dialogs.answers = {path};
    QVERIFY(item()->isEnabled());
    auto *bar = ctl<QProgressBar>("ProgressBar");
    QSignalSpy moved(bar, &QProgressBar::valueChanged);
    item()->trigger();
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(u'\n')));
    // The bar shows how far the writing has come, and is empty again after it.
    if (name.endsWith(QLatin1String(".xlsx")))
        QVERIFY(std::any_of(moved.begin(), moved.end(), [](const QList<QVariant> &v) { return v.at(0).toInt() > 0; }));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(lastLogLine(), QStringLiteral("Esportati 4 articoli in [") + path + QStringLiteral("]."));
    QCOMPARE(m_dialogs.seen.at(0).directory, m_dir.path());
    QCOMPARE(m_dialogs.seen.at(0).fileName, QStringLiteral("articoli - articoli selezionati.xlsx"));

    // Read back by the program's own reader.
    SilentReporter rep;
    ColumnStore back;
    QVERIFY(LeggiTabellaXLS(path, QString(), back, QStringLiteral("Prova"), false, rep));
    QCOMPARE(back.rowCount(), marked.size());
    QCOMPARE(back.colCount(), marked.at(0).size());
    const bool workbook = name.endsWith(QLatin1String(".xlsx"));
    for (int r = 0; r < back.rowCount(); ++r) {
        for (int c = 0; c < back.colCount(); ++c) {
            const QString cell = back.cell(c, r);
            if (workbook) {
                QCOMPARE(cell, marked[r][c]);
                QCOMPARE(markup::plain(cell), display[r][c]);
            } else {
                // A text catalogue's cells hold no formatting, and "$" and "#" for
                // the line breaks and tabs the file holds.
                QCOMPARE(markup::parse(cell, markup::Lines::Kept).text, seen(marked[r][c]));
                QVERIFY(!cell.contains(QLatin1String("[b:")) && !cell.contains(QLatin1String("[i:")));
            }
        }
    }
    if (workbook)
        return;

    // Python's csv module, as a spreadsheet user's script would read the file.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                  path});
    QVERIFY(python.waitForFinished(20000));
    QCOMPARE(python.exitCode(), 0);
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    QCOMPARE(rows.size(), marked.size());
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonArray fields = rows[r].toArray();
        QCOMPARE(fields.size(), marked.at(r).size());
        for (int c = 0; c < fields.size(); ++c)
            QCOMPARE(fields[c].toString(), seen(marked[r][c]));
    }
    QVERIFY(testfiles::bytes(path).startsWith("\xEF\xBB\xBF"));
}

void TestExportMatches::menuItemFollowsTheMatches()
{
    QVERIFY(!item()->isEnabled());
    lettura();
    QVERIFY(item()->isEnabled());
    chooseProducer(QStringLiteral("Nessuno"));
    QCOMPARE(ctl<QTableView>("SG")->model()->rowCount(), 0);
    QVERIFY(!item()->isEnabled());
    QTest::mouseClick(ctl<QToolButton>("sbReload"), Qt::LeftButton);
    QVERIFY(item()->isEnabled());
}

// A folder that takes no file (here a read-only file system, as permissions stop
// nothing for root): the message says where and why, the old file stays as it was.
void TestExportMatches::folderThatTakesNoFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("sola-lettura"));
    testdisk::Scratch scratch(folder);
    if (!scratch.mounted())
        QSKIP("this process may not mount a file system");
    const QString path = folder + QStringLiteral("/scelti.xlsx");
    const QByteArray before("il file di prima");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    QVERIFY(scratch.makeReadOnly());
    lettura();
    m_dialogs.answers = {path};
    item()->trigger();
    QCOMPARE(m_boxes.size(), 2); // "Lo sostituisco?", then the failure
    QVERIFY2(m_boxes.at(1).startsWith(QStringLiteral("Impossibile esportare gli articoli in [") + path
                                      + QStringLiteral("]: impossibile creare il file")),
             qPrintable(m_boxes.at(1)));
    QCOMPARE(lastLogLine(), m_boxes.at(1));
    QCOMPARE(testfiles::bytes(path), before);
}

QTEST_MAIN(TestExportMatches)
#include "tst_exportmatches.moc"
