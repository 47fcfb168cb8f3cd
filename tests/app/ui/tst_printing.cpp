// Printing and PDF through the real main window: the comparison, the product sheet and
// a gallery page, each written by its "Salva PDF..." (or the File menu's, or Ctrl+P and
// the print dialog) and read back as its reader gets it, with poppler's tools.
#include "support/mainwindow.h"
#include "support/pdftext.h"
#include "support/scripteddialogs.h"
#include "../../presentation/ui/testcatalogue.h"

#include "presentation/core/sheetfields.h"
#include "util/core/cellmarkup.h"
#include "widgets/messageboxes.h"
#include "widgets/paper.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// The lines a marked cell text shows.
QStringList shownLines(const QString &marked)
{
    // The markup is parsed and only its plain text kept, then split at each line break, so every
    // line of a cell can be sought in the extracted page text on its own instead of as one block
    // with its breaks.
    return markup::parse(marked).text.split(u'\n');
}
} // namespace

// Each test gets a window from init with the boxes recorded and the save dialogs answered from
// m_dialogs; cleanup closes it and drops the hook, so no state carries from one test to the next.
class TestPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void comparisonPdfHoldsEveryRowAndValue();
    void longComparisonBreaksOnlyBetweenRows();
    void sheetPdfHoldsItsTexts();
    void galleryPdfHoldsItsCaptions();
    void menuFollowsTheViewShown();
    void emptiedComparisonHasNothingToPrint();
    void ctrlPPrintsThroughThePrintDialog();
    void existingFileKeptUnlessReplaced();
    void unwritableFolderSaysSo();

private:
    void lettura(const QString &catalogue);
    // Adds the first n articles through the gallery's buttons and opens the comparison.
    void compare(int n);
    // Clicks `button` with the save dialog answering `name` in the temporary folder.
    QString savePdf(QAbstractButton *button, const QString &name);
    const StringGrid &compared() const { return testwin::comparison(*m_frm).grids().SGConfronto; }
    template <typename T = QWidget>
    T *ctl(const char *name) const { return ui::find<T>(*m_frm, name); }

    // Temporary folder holding the PDFs written and the "programma" folder the pictures are taken
    // from.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmMain> m_frm;
    ScriptedDialogs m_dialogs;
    // Box texts in the order raised, each prefixed "E: " for an error and "I: " for any other
    // kind.
    QStringList m_boxes;
    // What the hook answers to every box; a test sets it false to say no to a question such as
    // replacing a file.
    bool m_yes = true;
};

void TestPrinting::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_frm = testcat::showRecordingBoxes(m_boxes, true);
    m_yes = true;
    // Set after the window is made, so these prefixes and m_yes govern every box the test raises.
    msg::setHook([this](msg::Kind kind, const QString &text) {
        m_boxes << (kind == msg::Kind::Error ? QStringLiteral("E: ") : QStringLiteral("I: ")) + text;
        return m_yes;
    });
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
    testcat::pictureFolder(m_dir->path() + "/programma", false);
    m_dialogs = {};
    // From here every file dialog the window opens takes the next entry of m_dialogs.answers and
    // is recorded in m_dialogs.seen.
    testwin::configCommands(*m_frm).setFileDialogs(&m_dialogs);
}

void TestPrinting::cleanup()
{
    // Viewers are closed before the window, and the hook is cleared last, so no box raised later
    // reaches this object.
    testcat::closeViewers();
    m_frm->close();
    m_frm.reset();
    msg::setHook({});
}

// Reads a catalogue from the print fixtures with the picture rules and the picture folder set up
// in init.
void TestPrinting::lettura(const QString &catalogue)
{
    QVERIFY(testcat::lettura(*m_frm, QStringLiteral(QUINDORA_FIXTURES "/print/") + catalogue,
                             testcat::pictureFixture("regole_foto.xlsx"), m_dir->path() + "/programma"));
}

void TestPrinting::compare(int n)
{
    // Gallery cells are indexed from 1 here, so n = 4 selects cells 1 to 4 and the comparison gets
    // four article columns.
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    for (int k = 1; k <= n; ++k)
        QTest::mouseClick(testwin::gallery(*m_frm).cells[size_t(k)].sbSel, Qt::LeftButton);
    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    QVERIFY(ctl("ScrollBoxConfronto")->isVisible());
    // Boxes raised while setting up are dropped, so a test's checks see only those of the save or
    // print it makes.
    m_boxes.clear();
}

QString TestPrinting::savePdf(QAbstractButton *button, const QString &name)
{
    const QString path = m_dir->filePath(name);
    // The answer must be queued before the click, since the dialog is asked for while the click is
    // handled; the path is returned even if nothing was written.
    m_dialogs.answers << path;
    QTest::mouseClick(button, Qt::LeftButton);
    return path;
}

void TestPrinting::comparisonPdfHoldsEveryRowAndValue()
{
    lettura("confronto_stampa.xlsx");
    compare(4);
    const QString path = savePdf(ctl<QToolButton>("sbPdf2"), "confronto.pdf");
    QCOMPARE(m_boxes, QStringList());
    const FileDialogRequest &asked = m_dialogs.seen.last();
    QCOMPARE(asked.mode, FileDialogRequest::Mode::Save);
    QCOMPARE(asked.fileName, QStringLiteral("Confronto.pdf"));
    QCOMPARE(asked.filters, QStringList{"Documento PDF (*.pdf)"});
    QCOMPARE(testcat::logLinesWith(*m_frm, "PDF salvato: " + path), 1);

    // Four articles fit one portrait page, so everything is expected on page one.
    const QStringList pages = pdf::pages(path);
    QCOMPARE(pages.size(), 1);
    const QString &text = pages[0];
    // The frame of every page: program name, view title, the date in the header and the page
    // count.
    for (const QString &frame : {QStringLiteral("Quindora"), QStringLiteral("Confronto"), paper::headerDate(),
                                 QStringLiteral("Pagina 1 di 1")})
        QVERIFY2(text.contains(frame), qPrintable(frame));
    // Eight rows, and columns 0 to 4: the row titles and one column per article.
    const StringGrid &g = compared();
    QCOMPARE(g.rowCount(), 8);
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c <= 4; ++c)
            for (const QString &line : shownLines(g.cell(c, r)))
                QVERIFY2(text.contains(line), qPrintable(line));
    // Formatted, never marked.
    for (const char *marker : {"[b:", "[i:", "[u:", "$"})
        QVERIFY2(!text.contains(QLatin1String(marker)), marker);
    // Four articles stand on a portrait page.
    const QSizeF size = pdf::pageSize(path);
    QVERIFY(size.height() > size.width());

    // The rows where the articles differ in bold, the brand they share not.
    const QStringList bold = pdf::boldTexts(path);
    // Fields whose values differ among the four articles are set bold; the shared brand is not.
    for (const char *differs : {"Faretto", "Plafoniera", "Bianco", "Acciaio"})
        QVERIFY2(bold.contains(QLatin1String(differs)), differs);
    QVERIFY(!bold.contains(QStringLiteral("Lumen")));
}

void TestPrinting::longComparisonBreaksOnlyBetweenRows()
{
    lettura("confronto_lungo.xlsx");
    compare(6);
    // From the File menu, which acts on the view shown.
    const QString path = m_dir->filePath("lungo.pdf");
    m_dialogs.answers << path;
    ctl<QAction>("mnuSalvaPdf")->trigger();
    QCOMPARE(m_boxes, QStringList());

    const QStringList pages = pdf::pages(path);
    QVERIFY2(pages.size() > 3, qPrintable(QString::number(pages.size())));
    // Six articles side by side: the page turned.
    const QSizeF size = pdf::pageSize(path);
    QVERIFY(size.width() > size.height());
    for (int i = 0; i < pages.size(); ++i) {
        // Each page carries its own number out of the total, for example "Pagina 2 di 4" on the
        // second of four pages.
        QVERIFY(pages[i].contains(paper::pageNumber(i + 1, int(pages.size()))));
        // Every page says which article each column is.
        for (int a = 1; a <= 6; ++a)
            QVERIFY(pages[i].contains(QStringLiteral("PL%1").arg(a)));
    }
    // Each row's title and every line of its values on one page.
    const StringGrid &g = compared();
    // Rows from 2 on are checked; each must appear on exactly one page, with every line of its six
    // values there too.
    for (int r = 2; r < g.rowCount(); ++r) {
        const QString title = g.cell(0, r);
        QList<int> on;
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].contains(title + QLatin1Char('\n')) || pages[i].contains(title + QLatin1Char(' ')))
                on << i;
        QVERIFY2(on.size() == 1, qPrintable(title));
        for (int k = 1; k <= 6; ++k)
            for (const QString &line : shownLines(g.cell(k, r)))
                QVERIFY2(pages[on[0]].contains(line), qPrintable(title + ": " + line));
    }
    // The row of seventy lines, taller than a page, has one to itself.
    for (const QString &page : pages)
        if (page.contains(QStringLiteral("Campo 050")))
            QVERIFY(!page.contains(QStringLiteral("Campo 049")) && !page.contains(QStringLiteral("Campo 051")));
}

void TestPrinting::sheetPdfHoldsItsTexts()
{
    lettura("confronto_stampa.xlsx");
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    // Cell 2 is the second article, whose first code LX-101 names the file, and the same row 2 of
    // SG gives the fields compared below.
    QTest::mouseClick(testwin::gallery(*m_frm).cells[2].sbScheda, Qt::LeftButton);
    QVERIFY(ctl("SheetPanel")->isVisible());
    const QString path = savePdf(ctl<QToolButton>("sbPdf"), "scheda.pdf");
    // Named after the article's first code, the manufacturer's in these rules.
    QCOMPARE(m_dialogs.seen.last().fileName, QStringLiteral("Scheda LX-101.pdf"));
    const QStringList pages = pdf::pages(path);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("Scheda prodotto")));
    QVERIFY(pages[0].contains(QStringLiteral("LX-101")));
    const std::vector<sheet::Field> fields = sheet::fieldsOf(m_frm->catalogue().SG, 2);
    QVERIFY(fields.size() >= 6);
    for (const sheet::Field &f : fields) {
        // Titles are compared with their markup stripped; values line by line, as shown.
        QVERIFY2(pages[0].contains(markup::plain(markup::title(f.title))), qPrintable(f.title));
        for (const QString &line : shownLines(f.value))
            QVERIFY2(pages[0].contains(line), qPrintable(line));
    }
    QVERIFY(!pages[0].contains(QStringLiteral("[i:")));
}

void TestPrinting::galleryPdfHoldsItsCaptions()
{
    lettura("confronto_stampa.xlsx");
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    const QString path = savePdf(ctl<QToolButton>("sbPdf3"), "foto.pdf");
    QCOMPARE(m_dialogs.seen.last().fileName, QStringLiteral("Foto.pdf"));
    const QStringList pages = pdf::pages(path);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("Foto")));
    // Each caption carries the article's code and its position among the four, such as "2/4".
    for (const char *caption : {"LX-100", "LX-101", "LX-200", "LX-300", "1/4", "2/4", "3/4", "4/4"})
        QVERIFY2(pages[0].contains(QLatin1String(caption)), caption);
}

void TestPrinting::menuFollowsTheViewShown()
{
    QAction *stampa = ctl<QAction>("mnuStampa");
    QAction *pdf = ctl<QAction>("mnuSalvaPdf");
    QCOMPARE(stampa->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // With no catalogue and no view, neither action is offered; reading alone does not enable
    // printing.
    QVERIFY(!stampa->isEnabled() && !pdf->isEnabled());
    lettura("confronto_stampa.xlsx");
    QVERIFY(!stampa->isEnabled());
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QVERIFY(stampa->isEnabled() && pdf->isEnabled());
    // Leaving the gallery takes both actions away again; opening a sheet gives them back.
    QTest::mouseClick(testwin::gallery(*m_frm).sbExit3, Qt::LeftButton);
    QVERIFY(!stampa->isEnabled() && !pdf->isEnabled());
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(*m_frm).cells[1].sbScheda, Qt::LeftButton);
    QVERIFY(stampa->isEnabled());
    // The menu's PDF is the sheet's, the view in front.
    m_dialogs.answers << m_dir->filePath("menu.pdf");
    pdf->trigger();
    // The suggested name proves the menu's PDF belongs to the sheet in front, not the gallery
    // behind it.
    QCOMPARE(m_dialogs.seen.last().fileName, QStringLiteral("Scheda LX-100.pdf"));
}

void TestPrinting::emptiedComparisonHasNothingToPrint()
{
    lettura("confronto_stampa.xlsx");
    compare(2);
    QVERIFY(ctl<QToolButton>("sbPdf2")->isEnabled() && ctl<QToolButton>("sbStampa2")->isEnabled());
    for (const char *clear : {"sbClear1", "sbClear2"})
        QTest::mouseClick(ctl<QToolButton>(clear), Qt::LeftButton);
    QVERIFY(!ctl<QToolButton>("sbPdf2")->isEnabled() && !ctl<QToolButton>("sbStampa2")->isEnabled());
    // The File menu updates its actions as it is about to show, so the signal is sent by hand
    // before checking them.
    Q_EMIT ctl<QMenu>("mnuFile")->aboutToShow();
    QVERIFY(!ctl<QAction>("mnuSalvaPdf")->isEnabled() && !ctl<QAction>("mnuStampa")->isEnabled());
    ctl<QAction>("mnuSalvaPdf")->trigger();
    // No dialog was asked for, so nothing is saved from an empty comparison.
    QVERIFY(m_dialogs.seen.isEmpty());
}

void TestPrinting::ctrlPPrintsThroughThePrintDialog()
{
    lettura("confronto_stampa.xlsx");
    compare(2);
    // The system's print dialog, told to print to a file, as a user without a printer would.
    const QString path = m_dir->filePath("stampa.pdf");
    bool seen = false;
    // Queued before the key press, the timer runs once the print dialog's own event loop is up; it
    // sets the file name both in the dialog's field and on its printer, then accepts.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = ui::topLevel<QPrintDialog>("printDialog");
        seen = true;
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(path);
        dialog->printer()->setOutputFileName(path);
        dialog->accept();
    });
    QTest::keyClick(m_frm.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(seen);
    QCOMPARE(m_boxes, QStringList());
    const QStringList pages = pdf::pages(path);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("K-100B")) && pages[0].contains(QStringLiteral("K-100N")));
    QVERIFY(pages[0].contains(QStringLiteral("Pagina 1 di 1")));
}

void TestPrinting::existingFileKeptUnlessReplaced()
{
    lettura("confronto_stampa.xlsx");
    compare(1);
    const QString path = m_dir->filePath("esiste.pdf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("vecchio");
    f.close();
    // The hook now answers no, so the replace question is refused and the old bytes must stay.
    m_yes = false;
    savePdf(ctl<QToolButton>("sbPdf2"), "esiste.pdf");
    QCOMPARE(m_boxes, QStringList{"I: Attenzione: Il file [esiste.pdf] è già esistente.\n\r\n\rLo sostituisco?"});
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("vecchio"));
    f.close();
    m_yes = true;
    // With yes the same save replaces the file with a real PDF.
    savePdf(ctl<QToolButton>("sbPdf2"), "esiste.pdf");
    QVERIFY(pdf::pages(path).value(0).contains(QStringLiteral("K-100B")));
}

void TestPrinting::unwritableFolderSaysSo()
{
    lettura("confronto_stampa.xlsx");
    compare(1);
    // The folder "manca" is never made, so the write fails: one error box naming the path, no file
    // and no "PDF salvato" line in the log.
    const QString path = m_dir->filePath("manca/confronto.pdf");
    savePdf(ctl<QToolButton>("sbPdf2"), "manca/confronto.pdf");
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes[0].startsWith("E: Impossibile salvare il file PDF [" + path + "]: "), qPrintable(m_boxes[0]));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(testcat::logLinesWith(*m_frm, "PDF salvato"), 0);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
