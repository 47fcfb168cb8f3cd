// The catalogue store holds exactly what the reader reads: LeggiTabellaXLS, which
// streams a sheet into the store's columns, against the same sheet read whole and
// turned into texts cell by cell. Every cell reads the same text, and within a column
// one text has one id.
#include "catalogue/core/celltext.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/workbook.h"
#include "../../support/libgsfleaks.h"

#include <QDir>
#include <QHash>
#include <QTest>

namespace {

const QLocale italian(QLocale::Italian, QLocale::Italy);

// The sheet as the store must hold it: the active sheet's rows that are not blank,
// as wide as the sheet, at least one row and one column.
struct Expected {
    bool readable = false;
    int cols = 1;
    QList<QStringList> rows; // each as wide as `cols`
};

Expected readWhole(const QString &path)
{
    Expected e;
    wb::ReadError error;
    const std::unique_ptr<wb::Workbook> book = wb::openWorkbook(path, &error);
    wb::Sheet sheet;
    if (!book || !book->readSheet(book->activeSheet(), sheet, &error))
        return e;
    e.readable = true;
    e.cols = std::max(sheet.colCount, 1);
    wb::SheetTexts texts(sheet, italian);
    for (const wb::SheetRow &r : sheet.rows) {
        bool blank = true;
        QStringList cells(e.cols);
        for (const wb::SheetCell &c : r.cells) {
            cells[int(c.col)] = texts.text(c.cell);
            blank = blank && texts.blank(c.cell);
        }
        if (!blank)
            e.rows << cells;
    }
    if (e.rows.isEmpty())
        e.rows << QStringList(e.cols);
    return e;
}

} // namespace

class TestStoreTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameAsTheSheetReadWhole_data();
    void sameAsTheSheetReadWhole();
};

void TestStoreTexts::sameAsTheSheetReadWhole_data()
{
    QTest::addColumn<QString>("path");
    for (const QString folder : {"xlsx", "xls", "search", "catalogue", "pictures"}) {
        const QDir dir(QStringLiteral(QUINDORA_FIXTURES "/") + folder);
        for (const QString &name : dir.entryList({"*.xlsx", "*.xls", "*.xlsm"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(folder + u'/' + name)) << dir.filePath(name);
    }
}

void TestStoreTexts::sameAsTheSheetReadWhole()
{
    QFETCH(QString, path);
    const Expected expected = readWhole(path);
    ColumnStore store(3, 5);
    store.setCell(2, 4, QStringLiteral("prima"));
    SilentReporter rep;
    QCOMPARE(LeggiTabellaXLS(path, QString(), store, QStringLiteral("Prova"), false, rep, italian), expected.readable);
    if (!expected.readable) {
        QCOMPARE(store.rowCount(), 1);
        return;
    }
    QCOMPARE(store.colCount(), expected.cols);
    QCOMPARE(store.rowCount(), int(expected.rows.size()));
    for (int c = 0; c < store.colCount(); ++c) {
        QHash<QString, uint32_t> idOf;
        for (int r = 0; r < store.rowCount(); ++r) {
            const QString text = expected.rows[r][c];
            QCOMPARE(store.textOf(c, r).toString(), text);
            const uint32_t id = store.id(c, r);
            QCOMPARE(id == TextColumn::EmptyId, text.isEmpty());
            QCOMPARE(idOf.value(text, id), id);
            idOf.insert(text, id);
        }
        QVERIFY(store.distinctCount(c) >= uint32_t(idOf.size()));
    }
}

QTEST_GUILESS_MAIN(TestStoreTexts)
#include "tst_storetexts.moc"
