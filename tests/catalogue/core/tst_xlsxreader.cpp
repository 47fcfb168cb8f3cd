/*
 * Tests the .xlsx reader by opening fixture workbooks with openWorkbook and reading one sheet. It
 * checks the kind and shown text of single cells, the used range, the sheet names and active tab,
 * the order of rows spread over many fragments, and the error kind and reason text for damaged or
 * refused files under default and lowered read limits. readFirst opens a fixture and reads a
 * sheet, and describe turns one cell into "kind:text" with Italian formatting. The last test
 * drives ItemSplitter directly on a long row fed in small chunks.
 */
#include "catalogue/core/celltext.h"
#include "catalogue/core/workbook.h"
#include "catalogue/core/xlsx_split.h"

#include <pugixml.hpp>

#include <QTest>

using namespace wb;

namespace {
// Fixture names resolve under the xlsx folder of QUINDORA_FIXTURES.
QString fixture(const QString &name)
{
    return QStringLiteral(QUINDORA_FIXTURES "/xlsx/") + name;
}

// Keeps the sheet beside the workbook that read it. book is null when the file did not open.
struct Opened {
    std::unique_ptr<Workbook> book;
    Sheet sheet;
};

// An index of -1 reads the active sheet. Failures only print a warning. A failed readSheet still
// leaves book set, so a caller's QVERIFY(o.book) passes and the failure shows up in the compared
// values.
Opened readFirst(const QString &name, int index = -1)
{
    Opened o;
    ReadError error;
    o.book = openWorkbook(fixture(name), &error);
    if (!o.book)
        qWarning("%s: %s", qPrintable(name), qPrintable(reasonText(error)));
    else if (!o.book->readSheet(index < 0 ? o.book->activeSheet() : index, o.sheet, &error))
        qWarning("%s: %s", qPrintable(name), qPrintable(reasonText(error)));
    return o;
}

// Scans rows and their cells in turn and returns the first match, or null when either the row or
// the column is absent. The pointer is valid only while s stays unchanged.
const Cell *at(const Sheet &s, uint32_t row, uint32_t col)
{
    for (const SheetRow &r : s.rows)
        if (r.row == row)
            for (const SheetCell &c : r.cells)
                if (c.col == col)
                    return &c.cell;
    return nullptr;
}

// "kind:text" of a cell, "-" when the sheet holds nothing there.
QString describe(const Sheet &s, uint32_t row, uint32_t col)
{
    const Cell *c = at(s, row, col);
    if (!c)
        return QStringLiteral("-");
    // The array is indexed by the kind's numeric value, so it must list the kinds in the order of
    // their enum.
    static const char *kinds[] = {"empty", "number", "date", "text", "bool", "error", "formula"};
    // The Italian locale gives the comma decimals and the day/month/year dates seen in the
    // expected texts, such as "45366,4375" and "15/03/2024".
    return QLatin1String(kinds[int(c->kind)]) + u':'
        + cellText(s, *c, QLocale(QLocale::Italian, QLocale::Italy));
}
} // namespace

class TestXlsxReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cells_data();
    void cells();
    void usedRange_data();
    void usedRange();
    void sheetsAndActiveTab();
    void manyFragmentsKeepTheirOrder();
    void badFilesAreErrors_data();
    void badFilesAreErrors();
    void limits_data();
    void limits();
    void longRowIsCutIntoPieces();
};

void TestXlsxReader::cells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("expected");
    // Formula cells show an empty text after "formula:".
    QTest::newRow("shared formula master") << "formulas.xlsx" << 0 << 1 << "formula:";
    QTest::newRow("shared formula without text") << "formulas.xlsx" << 1 << 1 << "formula:";
    QTest::newRow("string formula") << "formulas.xlsx" << 2 << 1 << "formula:";
    QTest::newRow("number beside a formula") << "formulas.xlsx" << 2 << 0 << "number:3";
    QTest::newRow("d cell") << "dates.xlsx" << 0 << 0 << "date:15/03/2024 10:30:00";
    // A date at midnight is shown without a time part.
    QTest::newRow("d cell at midnight") << "dates.xlsx" << 0 << 1 << "date:15/03/2024";
    QTest::newRow("d cell, date only") << "dates.xlsx" << 0 << 2 << "date:15/03/2024";
    QTest::newRow("date-styled number") << "dates.xlsx" << 0 << 3 << "number:45366,4375";
    QTest::newRow("d cell that is no date") << "dates.xlsx" << 1 << 1 << "text:non una data";
    QTest::newRow("no r: first") << "missing_r.xlsx" << 0 << 1 << "number:2";
    // Places are zero-based, so (3, 3) is D4, the cell that follows C4 in its row.
    QTest::newRow("no r on cell after C4") << "missing_r.xlsx" << 3 << 3 << "number:4";
    QTest::newRow("no r on row after 4") << "missing_r.xlsx" << 4 << 0 << "number:5";
    QTest::newRow("row from its cell") << "missing_r.xlsx" << 6 << 1 << "number:6";
    QTest::newRow("inline rich") << "inline_strings.xlsx" << 0 << 1 << "text:Peso [b:netto]";
    QTest::newRow("escaped CR LF") << "inline_strings.xlsx" << 1 << 0 << "text:a$b";
    QTest::newRow("escaped underscore") << "inline_strings.xlsx" << 1 << 1 << "text:_x0041_ e A e #";
    QTest::newRow("str without formula") << "inline_strings.xlsx" << 2 << 0 << "text:senza formula";
    // "-" means the sheet holds no cell at that place at all.
    QTest::newRow("shared index past inline") << "inline_strings.xlsx" << 2 << 1 << "-";
    QTest::newRow("strict, prefixed") << "strict_prefixed.xlsx" << 0 << 0 << "text:Strict";
    QTest::newRow("strict number") << "strict_prefixed.xlsx" << 0 << 1 << "number:2,5";
    QTest::newRow("xlsm") << "macro_enabled.xlsm" << 0 << 0 << "number:42";
    QTest::newRow("b val=0 is off") << "rich_runs.xlsx" << 3 << 0 << "text:[b:grassetto] normale";
    QTest::newRow("u none, i true, phonetic dropped") << "rich_runs.xlsx" << 6 << 0 << "text:[i:corsivo]";
    QTest::newRow("bad string index") << "bad_references.xlsx" << 0 << 1 << "-";
    // Two cells claim the same place, and the one read later is kept.
    QTest::newRow("later cell wins the place") << "bad_references.xlsx" << 0 << 2 << "number:7";
    // Rows longer than one parsed piece are cut between their cells and put together again.
    const QString cut = "long_row_cut_between_cells.xlsx", unplaced = "long_row_without_positions.xlsx";
    QTest::newRow("before a long row") << cut << 0 << 0 << "text:primo";
    // The expected values fit cell n landing at column n mod 16384. 49,152 = 3 × 16,384 wraps to
    // column 0 over earlier cells, 49,151 sits at 16,383, and 44,000 − 2 × 16,384 = 11,232.
    QTest::newRow("long row: first place, last of its cells") << cut << 1 << 0 << "number:49152";
    QTest::newRow("long row: last place") << cut << 1 << 16383 << "number:49151";
    QTest::newRow("long row: an inline text") << cut << 1 << 11232 << "text:t44000";
    QTest::newRow("after a long row") << cut << 2 << 0 << "number:3";
    QTest::newRow("unplaced cells: first") << unplaced << 0 << 0 << "text:t0";
    // Column 9000 lies past the cut, so the count of cells without positions carries on from one
    // piece to the next.
    QTest::newRow("unplaced cells: counted across the cut") << unplaced << 0 << 9000 << "text:t9000";
    QTest::newRow("unplaced cells: last column") << unplaced << 0 << 16383 << "number:16383";
    QTest::newRow("unplaced row after the long one") << unplaced << 1 << 0 << "number:7";
}

void TestXlsxReader::cells()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, expected);
    const Opened o = readFirst(file);
    QVERIFY(o.book);
    QCOMPARE(describe(o.sheet, uint32_t(row), uint32_t(col)), expected);
}

void TestXlsxReader::usedRange_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    // The range runs to the last filled row and column, with blank rows in between still counted.
    QTest::newRow("blank rows between") << "blank_rows.xlsx" << 9 << 2;
    QTest::newRow("no positions") << "missing_r.xlsx" << 7 << 4;
    QTest::newRow("empty sheet") << "empty_sheet.xlsx" << 0 << 0;
    // Positions beyond the grid and a dimension claiming all of it cost nothing.
    QTest::newRow("absurd references") << "bad_references.xlsx" << 1 << 3;
    // A dimension element claiming the whole grid does not set the range; the single cell does.
    QTest::newRow("dimension of the whole grid") << "huge_dimension.xlsx" << 1 << 1;
    // 1,048,576 rows by 16,384 columns is the whole grid, reached by one cell in its very last
    // place.
    QTest::newRow("the grid's last cell") << "far_corner.xlsx" << 1048576 << 16384;
    QTest::newRow("formulas count") << "formulas.xlsx" << 4 << 2;
    QTest::newRow("a long row cut") << "long_row_cut_between_cells.xlsx" << 3 << 16384;
    QTest::newRow("a long row without positions") << "long_row_without_positions.xlsx" << 2 << 16384;
}

void TestXlsxReader::usedRange()
{
    QFETCH(QString, file);
    QFETCH(int, rows);
    QFETCH(int, cols);
    const Opened o = readFirst(file);
    QVERIFY(o.book);
    QCOMPARE(o.sheet.rowCount, rows);
    QCOMPARE(o.sheet.colCount, cols);
}

void TestXlsxReader::sheetsAndActiveTab()
{
    ReadError error;
    auto book = openWorkbook(fixture("two_sheets_active.xlsx"), &error);
    QVERIFY2(book, qPrintable(reasonText(error)));
    QCOMPARE(book->sheetNames(), (QStringList{"Primo", "Secondo Foglio"}));
    // The active tab is the second sheet, index 1.
    QCOMPARE(book->activeSheet(), 1);
    // Each sheet can be read, in any order, more than once.
    for (int i : {1, 0, 1}) {
        Sheet s;
        QVERIFY(book->readSheet(i, s, &error));
        QCOMPARE(describe(s, 0, 0), i == 0 ? QStringLiteral("text:uno") : QStringLiteral("text:due"));
    }
    Sheet none;
    // Index 2 is one past the two sheets.
    QVERIFY(!book->readSheet(2, none, &error));
    QCOMPARE(error.kind, ReadErrorKind::NoSuchSheet);
}

void TestXlsxReader::manyFragmentsKeepTheirOrder()
{
    const Opened o = readFirst("many_rows_no_r.xlsx");
    QVERIFY(o.book);
    // 60,000 rows plus one whose text looks like markup; the commented row is none.
    QCOMPARE(o.sheet.rowCount, 60001);
    // Every row gets its own SheetRow entry.
    QCOMPARE(int(o.sheet.rows.size()), 60001);
    QCOMPARE(describe(o.sheet, 0, 1), QStringLiteral("text:riga 1"));
    QCOMPARE(describe(o.sheet, 30000, 0), QStringLiteral("number:30001"));
    // A text that looks like the end of the sheet data is read as text, not as markup that closes
    // the rows.
    QCOMPARE(describe(o.sheet, 44999, 0), QStringLiteral("text:<row></sheetData>"));
    QCOMPARE(describe(o.sheet, 60000, 1), QStringLiteral("text:riga 60000"));
    // Rows keep file order with no gaps: entry i holds row i.
    for (size_t i = 0; i < o.sheet.rows.size(); ++i)
        QCOMPARE(o.sheet.rows[i].row, uint32_t(i));
}

void TestXlsxReader::badFilesAreErrors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<ReadErrorKind>("kind");
    QTest::addColumn<QString>("reason"); // what the user reads
    const QString sheet1 = "xl/worksheets/sheet1.xml";
    QTest::newRow("truncated archive") << "truncated.xlsx" << ReadErrorKind::Truncated << "Il file è troncato.";
    QTest::newRow("damaged sheet data") << "damaged_sheet.xlsx" << ReadErrorKind::Damaged
                                        << "Il file è danneggiato (" + sheet1 + ").";
    // A part is checked whole against the archive's records, also past the items read.
    QTest::newRow("stored sheet, one byte changed") << "stored_part_one_byte_changed.xlsx" << ReadErrorKind::Damaged
                                                    << "Il file è danneggiato (" + sheet1 + ").";
    QTest::newRow("deflated string table, one bit flipped")
        << "deflated_strings_bit_flipped.xlsx" << ReadErrorKind::Damaged
        << "Il file è danneggiato (xl/sharedStrings.xml).";
    QTest::newRow("sheet damaged past its data") << "deflated_sheet_damaged_after_data.xlsx" << ReadErrorKind::Damaged
                                                 << "Il file è danneggiato (" + sheet1 + ").";
    QTest::newRow("zip bomb") << "zip_bomb.xlsx" << ReadErrorKind::ZipBomb
                              << "Il file è stato rifiutato: la parte " + sheet1 + " si espande oltre ogni misura.";
    QTest::newRow("damaged string table") << "damaged_strings.xlsx" << ReadErrorKind::DamagedStrings
                                          << "Il file è danneggiato: la tabella delle stringhe non è leggibile.";
    QTest::newRow("text file") << "not_a_workbook.xlsx" << ReadErrorKind::NotAWorkbook
                               << "Il file non è una cartella di lavoro .xls, .xlsx o .ods, né un testo .csv o .txt.";
    QTest::newRow("empty file") << "empty_file.xlsx" << ReadErrorKind::NotAWorkbook
                                << "Il file non è una cartella di lavoro .xls, .xlsx o .ods, né un testo .csv o .txt.";
    QTest::newRow("zip without a workbook") << "zip_not_workbook.xlsx" << ReadErrorKind::NotAWorkbook
                                            << "Il file non è una cartella di lavoro .xls, .xlsx o .ods, né un testo .csv o .txt.";
    QTest::newRow("missing") << "no_such_file.xlsx" << ReadErrorKind::Missing << "Il file non esiste.";
}

void TestXlsxReader::badFilesAreErrors()
{
    QFETCH(QString, file);
    QFETCH(ReadErrorKind, kind);
    QFETCH(QString, reason);
    ReadError error;
    auto book = openWorkbook(fixture(file), &error);
    if (book) { // the container opened: the damage shows when the sheet is read
        Sheet s;
        QVERIFY(!book->readSheet(book->activeSheet(), s, &error));
        // A sheet that fails leaves no rows behind, not even those read before the damage.
        QVERIFY(s.rows.empty());
    }
    // The kind is checked whichever call failed, the open or the read.
    QCOMPARE(error.kind, kind);
    QCOMPARE(reasonText(error), reason);
}

// What cannot be cut is held up to a limit, and the part is refused past it; what can
// (a long row, a long comment) is read within it. The limits are set low here to
// show them with small files; make_hostile.py makes the full-size ones.
void TestXlsxReader::limits_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("parts");     // 0: the reader's own limit
    QTest::addColumn<qint64>("strings");
    QTest::addColumn<qint64>("itemBytes");
    QTest::addColumn<qint64>("wholePart");
    QTest::addColumn<ReadErrorKind>("kind"); // None: read
    QTest::addColumn<QString>("reason");
    const QString tooLarge = "Il file è stato rifiutato: nella parte %1 una cella o un testo supera la dimensione massima.";
    // With 1,000 parts allowed, the 2,005 entries are refused. The next row reads the same file
    // under the reader's own limit.
    QTest::newRow("2,005 archive entries, 1,000 allowed")
        << "many_zip_entries.xlsx" << 1000ll << 0ll << 0ll << 0ll << ReadErrorKind::TooManyParts
        << "Il file è stato rifiutato: l'archivio ha 2005 parti, più di quante ne abbia una cartella di lavoro.";
    QTest::newRow("2,005 archive entries") << "many_zip_entries.xlsx" << 0ll << 0ll << 0ll << 0ll << ReadErrorKind::None << "";
    QTest::newRow("5,000 strings, 1,000 allowed")
        << "many_shared_strings.xlsx" << 0ll << 1000ll << 0ll << 0ll << ReadErrorKind::TooManyStrings
        << "Il file è stato rifiutato: la tabella delle stringhe supera i 1000 testi.";
    QTest::newRow("5,000 strings") << "many_shared_strings.xlsx" << 0ll << 0ll << 0ll << 0ll << ReadErrorKind::None << "";
    QTest::newRow("a 300 KB cell, 64 KB allowed")
        << "long_text_cell.xlsx" << 0ll << 0ll << 65536ll << 0ll << ReadErrorKind::CellTooLarge
        << tooLarge.arg("xl/worksheets/sheet1.xml");
    QTest::newRow("a 300 KB cell") << "long_text_cell.xlsx" << 0ll << 0ll << 0ll << 0ll << ReadErrorKind::None << "";
    QTest::newRow("a 300 KB shared string, 64 KB allowed")
        << "long_shared_string.xlsx" << 0ll << 0ll << 65536ll << 0ll << ReadErrorKind::CellTooLarge
        << tooLarge.arg("xl/sharedStrings.xml");
    QTest::newRow("a long row, 64 KB allowed")
        << "long_row_cut_between_cells.xlsx" << 0ll << 0ll << 65536ll << 0ll << ReadErrorKind::None << "";
    QTest::newRow("200 KB comments, 64 KB allowed")
        << "long_comments.xlsx" << 0ll << 0ll << 65536ll << 0ll << ReadErrorKind::None << "";
    QTest::newRow("a workbook part of 389 bytes, 300 allowed")
        << "two_sheets_active.xlsx" << 0ll << 0ll << 0ll << 300ll << ReadErrorKind::PartTooLarge
        << "Il file è stato rifiutato: la parte xl/workbook.xml è troppo grande.";
}

void TestXlsxReader::limits()
{
    QFETCH(QString, file);
    QFETCH(qint64, parts);
    QFETCH(qint64, strings);
    QFETCH(qint64, itemBytes);
    QFETCH(qint64, wholePart);
    QFETCH(ReadErrorKind, kind);
    QFETCH(QString, reason);
    ReadLimits limits;
    // Only nonzero values replace the defaults of ReadLimits.
    if (parts)
        limits.maxParts = uint64_t(parts);
    if (strings)
        limits.maxStrings = uint64_t(strings);
    if (itemBytes)
        limits.maxItemBytes = size_t(itemBytes);
    if (wholePart)
        limits.maxWholePartBytes = uint64_t(wholePart);
    ReadError error;
    Sheet s;
    auto book = openWorkbook(fixture(file), &error, limits);
    const bool read = book && book->readSheet(book->activeSheet(), s, &error);
    // A row expecting None also checks that a successful read set no error.
    QCOMPARE(error.kind, kind);
    QCOMPARE(read, kind == ReadErrorKind::None);
    if (read)
        QVERIFY(!s.rows.empty());
    else
        QCOMPARE(reasonText(error), reason);
}

// A row of 1 MB reaches the parser as pieces about the size of a fragment, each
// well-formed on its own, the later ones opening with the row's own start tag.
void TestXlsxReader::longRowIsCutIntoPieces()
{
    std::string cells;
    size_t count = 0;
    // Cells are added until the text reaches 1 MiB, and count ends as the number written. Every
    // cell carries the same reference, A7.
    for (; cells.size() < (1 << 20); ++count)
        cells += "<x:c r=\"A7\"><x:v>" + std::to_string(count) + "</x:v></x:c>";
    const std::string xml = "<x:worksheet><x:sheetData><x:row r=\"7\" spans=\"1:1\">" + cells
        + "</x:row><x:row r=\"8\"/></x:sheetData></x:worksheet>";
    constexpr size_t Target = 64 * 1024;
    // Pieces aim at 64 KiB. The whole row runs past the last argument's 1 << 20 bytes, yet the
    // splitter must not report it as too large.
    xlsx::ItemSplitter splitter("sheetData", "row", "c", Target, 1 << 20);
    std::vector<xlsx::Fragment> pieces;
    // Input arrives 4,096 bytes at a time, so tags and numbers straddle the chunk edges.
    for (size_t at = 0; at < xml.size(); at += 4096)
        splitter.feed(std::string_view(xml).substr(at, 4096), pieces);
    // finish hands over whatever is left after the last chunk.
    splitter.finish(pieces);
    QVERIFY(!splitter.truncated() && !splitter.tooLarge());
    // 1 MiB of cells at about 64 KiB a piece gives at least 16 pieces.
    QVERIFY(pieces.size() >= 16);
    size_t cellsSeen = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        QCOMPARE(pieces[i].continues, i > 0);
        // A piece may run past the target, but by less than 1,024 bytes.
        QVERIFY(pieces[i].xml.size() < Target + 1024);
        if (i > 0)
            QVERIFY(pieces[i].xml.starts_with("<x:row r=\"7\" spans=\"1:1\">"));
        pugi::xml_document doc;
        QVERIFY(doc.load_buffer(pieces[i].xml.data(), pieces[i].xml.size(), pugi::parse_fragment));
        // The first child is the row, and its children are the cells. Their sum over all pieces
        // must equal count, so no cell is lost or read twice.
        for (pugi::xml_node c = doc.first_child().first_child(); c; c = c.next_sibling())
            ++cellsSeen;
    }
    QCOMPARE(cellsSeen, count);
}

QTEST_GUILESS_MAIN(TestXlsxReader)
#include "tst_xlsxreader.moc"
