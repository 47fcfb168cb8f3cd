// Formatted cell texts and titles read by "Lettura" from a real workbook, as every
// place of the window shows them: never a marker in what a view or label gives as
// its text, the marked text kept for drawing, and the formatted parts drawn where
// the workbook has them. What is chosen and matched stays the text as read.
#include "support/mainwindow.h"

#include "app/ui/forms.h"
#include "search/ui/tfrmtabletinput.h"
#include "search/ui/valuebox.h"
#include "presentation/ui/sheetgridmodel.h"
#include "widgets/itemroles.h"
#include "widgets/markeditemdelegate.h"
#include "widgets/markedtext.h"
#include "widgets/messageboxes.h"
#include "widgets/photoviewer.h"
#include "widgets/picturebox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

namespace {
// Columns of formatted_catalogue.xlsx; the rules mark Potenza "+", Descrizione ">",
// Interno "#" and Note "!".
enum Col { Codice = 0, Produttore = 1, Colore = 2, Potenza = 3, Descrizione = 4, Interno = 5, Note = 6 };

QString workbook(const char *name)
{
    return QStringLiteral(QUINDORA_FIXTURES "/xlsx/") + QLatin1String(name);
}

// A text as a place gives it: no cell marker, and no header marker in front.
bool markerFree(const QString &t)
{
    // The cell markers "[b:", "[i:", "[u:", "]", "$" and "#" fail a text wherever they appear, so
    // even a plain "]" fails. For example, "Col[u:ore]" fails on "[u:" and "Riga uno riga due"
    // passes.
    for (const char *m : {"[b:", "[i:", "[u:", "]", "$", "#"})
        if (t.contains(QLatin1String(m)))
            return false;
    // The header markers "!", "+" and ">" fail a text only at its start, so "+Col" fails while
    // "a+b" passes.
    return !t.startsWith(u'!') && !t.startsWith(u'+') && !t.startsWith(u'>');
}

// Formatted parts as "start+length:fonts", fonts among b, i, u.
QStringList partsOf(const QList<QTextLayout::FormatRange> &formats)
{
    // Each range becomes one entry in the order the layout gives them, with its font letters
    // always in the order b, i, u. A range with none of them gives an empty font part, such as
    // "0+2:".
    QStringList out;
    for (const QTextLayout::FormatRange &f : formats) {
        QString fonts;
        // Only a weight equal to QFont::Bold counts as bold, so a heavier or lighter weight adds
        // no "b".
        if (f.format.fontWeight() == QFont::Bold)
            fonts += u'b';
        if (f.format.fontItalic())
            fonts += u'i';
        if (f.format.fontUnderline())
            fonts += u'u';
        out << QStringLiteral("%1+%2:%3").arg(f.start).arg(f.length).arg(fonts);
    }
    return out;
}

// Every item of `model` gives its text plain; returns the first that does not.
QString firstMarked(const QAbstractItemModel &model)
{
    // The scan goes row by row over top-level indexes only. An empty model, or one whose every
    // text passes markerFree, gives an empty string, which is what the callers compare against.
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString t = model.index(r, c).data(Qt::DisplayRole).toString();
            if (!markerFree(t))
                return QStringLiteral("(%1, %2) %3").arg(r).arg(c).arg(t);
        }
    return QString();
}

// The zero-delay timer fires on the next turn of the event loop, so callers arm it before the
// click that opens the dialog. The dialog must be the active modal widget by then, or the answer
// never runs and `answered` stays false.
template <typename D>
void onModal(std::function<void(D *)> answer, bool *answered)
{
    *answered = false;
    QTimer::singleShot(0, [answer, answered] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!d)
            return;
        *answered = true;
        answer(d);
        if (d->isVisible()) {
            *answered = false;
            d->reject();
        }
    });
}
} // namespace

class TestFormattedTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void gridCells_data();
    void gridCells();
    void gridTitles_data();
    void gridTitles();
    void formatsDrawn_data();
    void formatsDrawn();
    void valueListPicksTheMarkedValue();
    void tabletListPicksTheMarkedValue();
    void parameterTitles();
    void sheetGridMode();
    void sheetPanelMode();
    void comparison();
    void galleryAndViewer();
    void noteAfterTheText();

private:
    // Every test function works on the one main window from forms, which stays alive until
    // cleanupTestCase destroys it.
    TfrmMain &frm() { return *forms::frmMain(); }
    template <typename T = QWidget>
    T *ctl(const char *name) { return ui::find<T>(frm(), name); }
    ParameterPanel &panel() { return testwin::parameterPanel(frm()); }
    void load();
    // Row 0 of the catalogue's sheet holds the titles, so the count of articles is the row count
    // minus 1. Model row r of the grid is catalogue row r + 1.
    int shown() const { return forms::frmMain()->catalogue().SG.rowCount() - 1; }

    // Collects the text of each message box the window raises. It is cleared in init so that a
    // count covers one test only.
    QStringList m_boxes;
};

void TestFormattedTexts::initTestCase()
{
    // Each message is recorded instead of shown, which lets comparison count its two boxes and
    // read what they say.
    msg::setHook([this](msg::Kind, const QString &text) {
        m_boxes << text;
        return false;
    });
    // Tests run in the desktop aspect. Only tabletListPicksTheMarkedValue switches the tablet
    // aspect on, and only around its own load.
    frm().settings().TabletAspect = false;
    frm().show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm()));
}

void TestFormattedTexts::cleanupTestCase()
{
    forms::destroyAll();
    msg::setHook({});
}

void TestFormattedTexts::load()
{
    testwin::configPanel(frm()).FilenameEdit1->setText(workbook("formatted_catalogue.xlsx"));
    testwin::configPanel(frm()).FilenameEdit2->setText(workbook("formatted_rules.xlsx"));
    QSignalSpy loaded(&testwin::loadSequence(frm()), &LoadSequence::loaded);
    QTest::mouseClick(ctl<QToolButton>("sbLoad"), Qt::LeftButton);
    // The spy must count exactly one loaded signal by the time the click returns.
    QCOMPARE(loaded.size(), 1);
}

void TestFormattedTexts::init()
{
    m_boxes.clear();
    // Each test function and each data row starts from a fresh load, so a choice or a view left by
    // the one before cannot change what is shown. The fixture has 3 articles.
    load();
    QCOMPARE(shown(), 3);
}

void TestFormattedTexts::gridCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("marked");
    QTest::newRow("bold part of a code") << 0 << int(Codice) << "AB12" << "[b:AB]12";
    QTest::newRow("italic producer") << 1 << int(Produttore) << "Brillo" << "[i:Brillo]";
    QTest::newRow("bold colour") << 0 << int(Colore) << "rosso" << "[b:rosso]";
    // A "$" in the text as read becomes a space in the display text: "Riga uno$[i:riga due]" shows
    // as "Riga uno riga due".
    QTest::newRow("line break on one line") << 0 << int(Descrizione) << "Riga uno riga due"
                                            << "Riga uno$[i:riga due]";
    QTest::newRow("plain cell") << 2 << int(Codice) << "EF30" << "EF30";
}

void TestFormattedTexts::gridCells()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, plain);
    QFETCH(QString, marked);
    const QAbstractItemModel *m = ctl<QTableView>("SG")->model();
    QCOMPARE(m->index(row, col).data(Qt::DisplayRole).toString(), plain);
    QCOMPARE(m->index(row, col).data(widgets::MarkedTextRole).toString(), marked);
    // The catalogue keeps the text as read.
    QCOMPARE(frm().catalogue().SG.cell(col, row + 1), marked);
    // Besides the cell under test, the whole grid must be free of markers in its display role.
    QCOMPARE(firstMarked(*m), QString());
}

void TestFormattedTexts::gridTitles_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("marked");
    // Only the Colore title carries a marker. The header markers the rules give the other columns
    // appear in neither role.
    QTest::newRow("underlined part") << int(Colore) << "Colore" << "Col[u:ore]";
    QTest::newRow("range") << int(Potenza) << "Potenza" << "Potenza";
    QTest::newRow("containment") << int(Descrizione) << "Descrizione" << "Descrizione";
    QTest::newRow("hidden in the grid") << int(Interno) << "Interno" << "Interno";
    QTest::newRow("not considered") << int(Note) << "Note" << "Note";
}

void TestFormattedTexts::gridTitles()
{
    QFETCH(int, col);
    QFETCH(QString, plain);
    QFETCH(QString, marked);
    const QAbstractItemModel *m = ctl<QTableView>("SG")->model();
    QCOMPARE(m->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString(), plain);
    QCOMPARE(m->headerData(col, Qt::Horizontal, widgets::MarkedTextRole).toString(), marked);
}

void TestFormattedTexts::formatsDrawn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("parts");
    // Starts and lengths count characters of the shown text: "[b:AB]12" shows as "AB12", with bold
    // at 0 for 2 characters.
    QTest::newRow("bold part of a code") << 0 << int(Codice) << QStringList{"0+2:b"};
    QTest::newRow("italic producer") << 1 << int(Produttore) << QStringList{"0+6:i"};
    // "Riga uno " is 9 characters and "riga due" is 8, so the italic range is "9+8:i".
    QTest::newRow("italic second line") << 0 << int(Descrizione) << QStringList{"9+8:i"};
    QTest::newRow("underlined internal code") << 0 << int(Interno) << QStringList{"0+2:u"};
    QTest::newRow("plain") << 1 << int(Colore) << QStringList{};
}

// What the grid's delegate lays out for a cell: its formatted parts.
void TestFormattedTexts::formatsDrawn()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QStringList, parts);
    QTableView *view = ctl<QTableView>("SG");
    QVERIFY(qobject_cast<widgets::MarkedItemDelegate *>(view->itemDelegate()));
    const QModelIndex index = view->model()->index(row, col);
    // The layout is built with joined lines, so the "$" break becomes one line. That is why its
    // text can equal the display role, as checked next.
    const widgets::MarkedLayout layout(widgets::MarkedItemDelegate::markedOf(index), view->font(),
                                       markup::Lines::Joined);
    QCOMPARE(layout.shown().text, index.data(Qt::DisplayRole).toString());
    QCOMPARE(partsOf(layout.formats()), parts);
}

void TestFormattedTexts::valueListPicksTheMarkedValue()
{
    ValueBox *box = panel().parameter(Colore).box;
    QAbstractItemModel *list = box->model();
    QCOMPARE(firstMarked(*list), QString());
    QStringList marked, plain;
    for (int r = 0; r < list->rowCount(); ++r) {
        marked << list->index(r, 0).data(widgets::MarkedTextRole).toString();
        plain << list->index(r, 0).data(Qt::DisplayRole).toString();
    }
    // The box's items are the values as read, markers included, while its model shows them plain.
    QCOMPARE(box->items(), marked);
    // indexOf returns a qsizetype, and -1 means the marked value is missing from the list.
    const int at = int(marked.indexOf(QStringLiteral("[b:rosso]")));
    QVERIFY(at >= 0);
    QCOMPARE(plain.at(at), QStringLiteral("rosso"));

    // The spy is armed before the choice, so a refresh emitted while the choice is made is still
    // counted.
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    box->setFocus();
    box->showPopup();
    QAbstractItemView *popup = box->view();
    QVERIFY(qobject_cast<widgets::MarkedItemDelegate *>(popup->itemDelegate()));
    const QModelIndex rosso = list->index(at, 0);
    popup->setCurrentIndex(rosso);
    QTest::keyClick(popup, Qt::Key_Return);
    // The field shows the value plain; the choice is the value as read, and matches it.
    QCOMPARE(box->lineEdit()->text(), QStringLiteral("rosso"));
    QCOMPARE(box->text(), QStringLiteral("[b:rosso]"));
    QVERIFY(box->isChosen());
    // A refresh already caught needs no wait; otherwise the test waits up to 2 seconds for one.
    QVERIFY(!refreshes.isEmpty() || refreshes.wait(2000));
    QCOMPARE(shown(), 1);
    // The one article left is the first catalogue row, and the catalogue still keeps its code as
    // read.
    QCOMPARE(frm().catalogue().SG.cell(Codice, 1), QStringLiteral("[b:AB]12"));
}

void TestFormattedTexts::tabletListPicksTheMarkedValue()
{
    // The aspect is on only while this load runs. It is put back at once so that the next init
    // loads in the desktop aspect.
    frm().settings().TabletAspect = true;
    load();
    frm().settings().TabletAspect = false;
    QSignalSpy refreshes(&testwin::searchController(frm()), &SearchController::refreshed);
    bool answered = false;
    // The answer is armed before the click on the tablet button that opens the dialog.
    onModal<TfrmTabletInput>([](TfrmTabletInput *d) {
        QCOMPARE(d->LabelTitolo->text(), QStringLiteral("Colore:"));
        QCOMPARE(d->LabelTitolo->markedText(), QStringLiteral("Col[u:ore]:"));
        QCOMPARE(firstMarked(*d->ListValori->model()), QString());
        const QModelIndexList found = d->ListValori->model()->match(
            d->ListValori->model()->index(0, 0), widgets::MarkedTextRole, QStringLiteral("[b:rosso]"), 1, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        const QModelIndex rosso = found.first();
        QCOMPARE(rosso.data().toString(), QStringLiteral("rosso"));
        QTest::mouseClick(d->ListValori->viewport(), Qt::LeftButton, {}, d->ListValori->visualRect(rosso).center());
        QCOMPARE(d->EditScelta->text(), QStringLiteral("rosso"));
        // The edit shows the value plain, while the choice the dialog returns is the value as
        // read.
        QCOMPARE(d->choice(), QStringLiteral("[b:rosso]"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    }, &answered);
    QTest::mouseClick(panel().parameter(Colore).tablet, Qt::LeftButton);
    QVERIFY(answered);
    ValueBox *box = panel().parameter(Colore).box;
    QCOMPARE(box->text(), QStringLiteral("[b:rosso]"));
    QCOMPARE(box->lineEdit()->text(), QStringLiteral("rosso"));
    QVERIFY(!refreshes.isEmpty() || refreshes.wait(2000));
    QCOMPARE(shown(), 1);
}

void TestFormattedTexts::parameterTitles()
{
    // The loop covers columns 0 to 5. Note is left out here.
    for (int c : {Codice, Produttore, Colore, Potenza, Descrizione, Interno}) {
        QVERIFY2(panel().hasParameter(c), qPrintable(QString::number(c)));
        QVERIFY2(markerFree(panel().parameter(c).title->text()), qPrintable(panel().parameter(c).title->text()));
    }
    QCOMPARE(panel().parameter(Colore).title->markedText(), QStringLiteral("Col[u:ore]"));
    QCOMPARE(panel().parameter(Interno).title->text(), QStringLiteral("Interno"));
    // The captions of the two quick-search fields must also be free of markers.
    for (const char *caption : {"LabelCodice", "LabelCodiceOriginale"})
        QVERIFY2(markerFree(ctl<QLabel>(caption)->text()), caption);
}

void TestFormattedTexts::sheetGridMode()
{
    frm().settings().DataSheetMode = GridMode;
    // Catalogue row 1 is the first article, AB12.
    testwin::productSheet(frm()).openFromGrid(1);
    ProductSheet &ps = testwin::productSheet(frm());
    const SheetGridModel *m = ps.sheetGrid;
    QCOMPARE(firstMarked(*m), QString());
    QVERIFY(qobject_cast<widgets::MarkedItemDelegate *>(ps.SGSheetPanel->itemDelegate()));
    QMap<QString, QString> marked;
    int descrRow = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c + 1 < m->columnCount(); c += 2) {
            const QString title = m->index(r, c).data().toString();
            marked[title] = m->index(r, c + 1).data(widgets::MarkedTextRole).toString();
            if (title == QLatin1String("Descrizione: "))
                descrRow = r;
        }
    // Values upper-cased around their markers, titles without their header markers.
    QCOMPARE(marked.value(QStringLiteral("Codice: ")), QStringLiteral("[b:AB]12"));
    // Upper-casing touches only the text, so "[b:rosso]" becomes "[b:ROSSO]" with its marker
    // intact.
    QCOMPARE(marked.value(QStringLiteral("Colore: ")), QStringLiteral("[b:ROSSO]"));
    QCOMPARE(marked.value(QStringLiteral("Descrizione: ")), QStringLiteral("RIGA UNO$[i:RIGA DUE]"));
    QCOMPARE(marked.value(QStringLiteral("Interno: ")), QStringLiteral("[u:I1]"));
    // The value of two lines has the room of two.
    QVERIFY(descrRow >= 0);
    const int one = ps.SGSheetPanel->verticalHeader()->defaultSectionSize();
    // The row compared is any row other than the description's: row 1 when the description is row
    // 0, else row 0.
    QCOMPARE(ps.SGSheetPanel->rowHeight(0 == descrRow ? 1 : 0), one);
    // The description row must be at least one font line taller than the default row height.
    QVERIFY(ps.SGSheetPanel->rowHeight(descrRow) >= one + QFontMetrics(m->valueFont()).height());
}

void TestFormattedTexts::sheetPanelMode()
{
    frm().settings().DataSheetMode = PanelMode;
    testwin::productSheet(frm()).openFromGrid(1);
    ProductSheet &ps = testwin::productSheet(frm());
    for (int c : {Codice, Produttore, Colore, Potenza, Descrizione, Interno}) {
        // ArLSP holds the title labels and ArLSPV the value labels, both indexed by catalogue
        // column.
        QVERIFY2(ps.ArLSP[size_t(c)]->isVisible(), qPrintable(QString::number(c)));
        QVERIFY2(markerFree(ps.ArLSP[size_t(c)]->text()), qPrintable(ps.ArLSP[size_t(c)]->text()));
        QVERIFY2(markerFree(ps.ArLSPV[size_t(c)]->text()), qPrintable(ps.ArLSPV[size_t(c)]->text()));
    }
    QCOMPARE(ps.ArLSP[Colore]->markedText(), QStringLiteral("Col[u:ore]"));
    QCOMPARE(ps.ArLSP[Interno]->text(), QStringLiteral("Interno"));
    QCOMPARE(ps.ArLSPV[Codice]->markedText(), QStringLiteral("[b:AB]12"));
    QCOMPARE(ps.ArLSPV[Descrizione]->text(), QStringLiteral("RIGA UNO RIGA DUE"));
    // Two lines: the value is as high as two, and the next field starts below it.
    const QLabel *descr = ps.ArLSPV[Descrizione];
    QVERIFY(descr->height() >= 2 * descr->fontMetrics().height());
    // QRect::bottom() is the last pixel row (y + height - 1), so the Interno title must start no
    // higher than the description's last pixel.
    QVERIFY(ps.ArLSP[Interno]->y() >= descr->geometry().bottom());
}

void TestFormattedTexts::comparison()
{
    Comparison &cmp = testwin::comparison(frm());
    // Each add of an article raises one message box, and the first one names the code AB12 plain.
    cmp.AddProdotto(1);
    cmp.AddProdotto(2);
    QCOMPARE(m_boxes.size(), 2);
    // The message names the code plain.
    QVERIFY2(m_boxes.first().contains(QLatin1String("AB12")) && markerFree(m_boxes.first()), qPrintable(m_boxes.first()));
    QTest::mouseClick(ctl<QToolButton>("sbConfronto"), Qt::LeftButton);
    QTableView *grid = cmp.SGConfronto;
    QCOMPARE(firstMarked(*grid->model()), QString());
    QVERIFY(qobject_cast<widgets::MarkedItemDelegate *>(grid->itemDelegate()));
    // The frozen rows draw the same way.
    auto *frozen = grid->findChild<QTableView *>(QStringLiteral("SGConfrontoFixed"));
    QVERIFY(frozen);
    QCOMPARE(frozen->itemDelegate(), grid->itemDelegate());
    const QAbstractItemModel *m = grid->model();
    // The comparison grid has one row per catalogue column: column 0 holds the titles and column 1
    // the first article added.
    QCOMPARE(m->index(Colore, 0).data().toString(), QStringLiteral("Colore"));
    QCOMPARE(m->index(Colore, 0).data(widgets::MarkedTextRole).toString(), QStringLiteral("Col[u:ore]"));
    QCOMPARE(m->index(Descrizione, 1).data(widgets::MarkedTextRole).toString(),
             QStringLiteral("Riga uno$[i:riga due]"));
    QCOMPARE(m->index(Descrizione, 1).data(Qt::DisplayRole).toString(), QStringLiteral("Riga uno riga due"));
    const QString tip = m->index(Descrizione, 1).data(Qt::ToolTipRole).toString();
    // In the tool tip, "$" becomes "<br>" and italic becomes <i>.
    QVERIFY2(tip.contains(QLatin1String("Riga uno<br><i>riga due</i>")), qPrintable(tip));
    // The row of two lines has the room of two; the bold rule still compares the texts as read.
    const int one = grid->verticalHeader()->defaultSectionSize();
    QVERIFY(grid->rowHeight(Descrizione) >= one + grid->fontMetrics().height());
    QCOMPARE(grid->rowHeight(Colore), one);
    QVERIFY(m->index(Colore, 1).data(Qt::FontRole).value<QFont>().bold());
    QTest::mouseClick(cmp.sbExit2, Qt::LeftButton);
    // The slots are emptied so that the next test functions, which share this window, do not find
    // them filled.
    for (int k = 1; k <= 2; ++k)
        cmp.Clear(k);
}

void TestFormattedTexts::galleryAndViewer()
{
    QTest::mouseClick(ctl<QToolButton>("sbFoto"), Qt::LeftButton);
    Gallery &g = testwin::gallery(frm());
    // Gallery cells are indexed from 1 in grid order: cell 1 shows AB12 and cell 2 shows CD20.
    QCOMPARE(g.cells[1].LabelArt->text(), QStringLiteral("AB12"));
    QCOMPARE(g.cells[1].LabelArt->markedText(), QStringLiteral("[b:AB]12"));
    QCOMPARE(g.cells[2].LabelArt->text(), QStringLiteral("CD20"));
    g.FotoOff();

    TfrmVisualizzatoreFoto viewer;
    // The leading "#" and "+" header markers are dropped from the titles, and "[b:rosso]$scuro"
    // shows as "rosso scuro".
    viewer.setTexts(QStringLiteral("#Codice"), QStringLiteral("[b:AB]12"), QStringLiteral("+Col[u:ore]"),
                    QStringLiteral("[b:rosso]$scuro"), QStringLiteral("[i:Brillo]"));
    QCOMPARE(viewer.LabelTitoloCodice1->text(), QStringLiteral("Codice"));
    QCOMPARE(viewer.LabelCodice1->text(), QStringLiteral("AB12"));
    QCOMPARE(viewer.LabelTitoloCodice2->markedText(), QStringLiteral("Col[u:ore]"));
    QCOMPARE(viewer.LabelCodice2->text(), QStringLiteral("rosso scuro"));
    QCOMPARE(viewer.LabelMarca->text(), QStringLiteral("Brillo"));
    // The viewer shows lines: the second code is two high.
    QVERIFY(viewer.LabelCodice2->height() >= 2 * viewer.LabelCodice2->fontMetrics().height());
    // Its bar grows to hold both lines.
    QVERIFY(viewer.PanelCodici->rect().contains(viewer.LabelCodice2->geometry()));
    // The code bar starts on the pixel row just below the image, with no gap.
    QCOMPARE(viewer.Image->geometry().bottom() + 1, viewer.PanelCodici->y());
}

// A note drawn after an entry's text takes room of its own and is never the text.
void TestFormattedTexts::noteAfterTheText()
{
    QStandardItemModel model;
    auto *item = new QStandardItem(QStringLiteral("IP65"));
    item->setData(QStringLiteral("[b:IP]65"), widgets::MarkedTextRole);
    model.appendRow(item);
    auto *bare = new QStandardItem(QStringLiteral("IP65"));
    bare->setData(QStringLiteral("[b:IP]65"), widgets::MarkedTextRole);
    model.appendRow(bare);
    // The note is set only on the first of the two otherwise identical items, after both are
    // appended.
    item->setData(74, widgets::NoteRole);
    QListView view;
    // The delegate is declared after the view, so it is destroyed first and leaves the view's
    // children before the view would delete it.
    widgets::MarkedItemDelegate delegate(markup::Lines::Joined, &view);
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    // A note is given with a leading space and in parentheses. An item without one gives an empty
    // string.
    QCOMPARE(widgets::MarkedItemDelegate::noteOf(model.index(0, 0)), QStringLiteral(" (74)"));
    QCOMPARE(widgets::MarkedItemDelegate::noteOf(model.index(1, 0)), QString());
    QStyleOptionViewItem opt;
    opt.initFrom(&view);
    const int withNote = delegate.sizeHint(opt, model.index(0, 0)).width();
    const int without = delegate.sizeHint(opt, model.index(1, 0)).width();
    // The two items differ only by the note, so the width of the note alone is the whole
    // difference in size hint.
    QCOMPARE(withNote - without, view.fontMetrics().horizontalAdvance(QStringLiteral(" (74)")));
    // The note never enters the item's display text.
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("IP65"));
}

QTEST_MAIN(TestFormattedTexts)
#include "tst_formattedtexts.moc"
