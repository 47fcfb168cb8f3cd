// The .xls reader over tiny workbooks, each named after what it shows (made by
// tests/fixtures/xls/make_fixtures.py): typed cells with their runs, sheets, the active
// sheet, the used range, and the files it must refuse without crashing.
#include "catalogue/core/workbook.h"
#include "../../support/libgsfleaks.h"

#include <QTest>

using namespace wb;

namespace {

// Joins the name to the xls fixtures folder; QUINDORA_FIXTURES is pasted next to a string literal,
// so it must be a string literal macro itself.
QString fixture(const QString &name)
{
    return QStringLiteral(QUINDORA_FIXTURES "/xls/") + name;
}

// "5:bi" for a run from character 5 in bold italic; runs joined by ",".
QString runsText(const RichText &t)
{
    // Each run prints as its start, then its flags in the fixed order b, i, u, so a run with no
    // flags prints as just "12:". This is how plain runs between styled ones show up, as in
    // "7:b,12:,15:b".
    QStringList parts;
    for (const Run &r : t.runs)
        parts << QStringLiteral("%1:%2%3%4").arg(r.start).arg(r.bold ? "b" : "").arg(r.italic ? "i" : "")
                     .arg(r.underline ? "u" : "");
    return parts.join(',');
}

// One cell as a short text: "" empty, "N:3.5", "T:text" or "T:text|runs", "B:1", "E:7", "F".
QString describe(const Sheet &sheet, int row, int col)
{
    // A linear scan that returns the first cell matching both row and column. A cell the sheet
    // does not hold reads as "", the same as an Empty cell, so the expected "" rows cover both
    // cases.
    for (const SheetRow &r : sheet.rows) {
        if (int(r.row) != row)
            continue;
        for (const SheetCell &c : r.cells) {
            if (int(c.col) != col)
                continue;
            switch (c.cell.kind) {
            case CellKind::Empty:
                return QString();
            case CellKind::Number:
                // 17 significant digits with 'g' print every double exactly, without trailing
                // zeros: 3.5 gives "3.5", 45292 gives "45292" and -1e20 gives "-1e+20".
                return "N:" + QString::number(c.cell.number, 'g', 17);
            case CellKind::DateTime:
                // Dates get their own prefix, so a serial date that the reader typed as DateTime
                // would fail the "N:45292" expectations.
                return "D:" + QString::number(c.cell.number, 'g', 17);
            case CellKind::Text: {
                // An index past the sheet's string table gives a text no expectation uses, so the
                // row fails instead of reading out of range.
                if (c.cell.text >= sheet.texts.size())
                    return QStringLiteral("bad text index");
                const RichText &t = sheet.texts[c.cell.text];
                // The "|runs" part is added only when the text has runs, so a plain string reads
                // "T:Codice".
                return "T:" + t.text + (t.runs.empty() ? QString() : "|" + runsText(t));
            }
            case CellKind::Bool:
                // Booleans and errors keep their value in number: true prints "1", and the #DIV/0!
                // code prints "7".
                return "B:" + QString::number(c.cell.number);
            case CellKind::Error:
                return "E:" + QString::number(c.cell.number);
            case CellKind::Formula:
                // Every formula reads just "F", whatever its cached result, which is why the text,
                // bool and continued-string results all expect "F".
                return QStringLiteral("F");
            }
        }
    }
    return QString();
}

bool readWhole(const QString &file, int index, Sheet &sheet, ReadError *error)
{
    // The && keeps readSheet from running when opening failed; error is filled by whichever of the
    // two steps failed.
    auto book = openWorkbook(fixture(file), error);
    return book && book->readSheet(index, sheet, error);
}

} // namespace

class TestXls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cells_data();
    void cells();
    void shape_data();
    void shape();
    void refused_data();
    void refused();
    void stringTableLimit();
    void damagedSheet_data();
    void damagedSheet();
    void sortedAndShared();
};

void TestXls::cells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("expected");

    // Each data row is a file, a sheet index, a row, a column and the text describe should give
    // for that cell.
    auto add = [](const char *name, const char *file, int sheet, int row, int col, const QString &e) {
        QTest::newRow(name) << QString(file) << sheet << row << col << e;
    };
    // The same workbook from two writers. LibreOffice adds a plain run at the start and
    // writes a truth value as the formula TRUE().
    struct Writer {
        // lead is the run prefix that the writer puts before the bold word, and truth is how the
        // TRUE cell reads, as a boolean or as a formula.
        const char *file, *lead, *truth;
    };
    // Both writers get the same rows, so each row name is prefixed with the file name to stay
    // unique.
    for (const auto &[v, lead, truth] :
         {Writer{"values_xlwt.xls", "", "B:1"}, Writer{"values_libreoffice.xls", "0:,", "F"}}) {
        // For LibreOffice the bold row expects "T:Peso netto|0:,5:b": first the plain run at
        // character 0, then bold from character 5.
        const QString runs = QString("T:Peso netto|") + lead;
        auto row = [&](const char *name, int r, int c, const QString &e) {
            add(qPrintable(QString(v) + ": " + name), v, 0, r, c, e);
        };
        row("title", 0, 0, "T:Codice");
        row("bold run", 1, 1, runs + "5:b");
        row("3.5", 1, 2, "N:3.5");
        row("date stays a number", 1, 3, "N:45292");
        row("two lines", 1, 4, "T:riga1\nriga2");
        row("blank row", 2, 0, "");
        row("row of blanks", 3, 2, "");
        row("bold italic run", 4, 1, runs + "5:bi");
        row("1200", 4, 2, "N:1200");
        row("numeric formula", 4, 3, "F");
        row("text formula", 4, 4, "F");
        row("underline run", 5, 1, runs + "5:u");
        row("zero", 5, 2, "N:0");
        row("true", 5, 3, truth);
        row("tab", 5, 4, "T:uno\tdue");
    }

    const char *s = "sst_continue_8bit_to_16bit.xls";
    add("sst one piece", s, 0, 0, 0, "T:Articolo");
    add("sst 8-bit then 16-bit", s, 0, 1, 0, QString::fromUtf8("T:Perno Ωmega"));
    add("sst after the switch", s, 0, 2, 0, "T:Dado");
    add("sst header ends record, 16 to 8", s, 0, 3, 0, "T:Bullo");
    add("sst string starts a continue", s, 0, 4, 0, "T:Rondella");
    add("sst 16-bit on both sides", s, 0, 5, 0, QString::fromUtf8("T:Ωhm-Ωh"));

    const char *r = "sst_rich_runs_continue.xls";
    add("font 1 bold", r, 0, 0, 1, "T:Peso netto|5:b");
    add("font 5 is the fifth record", r, 0, 1, 1, "T:Peso netto|5:bi");
    add("double underline", r, 0, 2, 1, "T:Peso netto|5:u");
    add("runs split by continue", r, 0, 3, 1, "T:Colore rosso e blu|7:b,12:,15:b");
    add("phonetic data split", r, 0, 4, 1, "T:Nota|0:b");
    add("after phonetic data", r, 0, 5, 1, "T:Fine");
    add("chars then runs after continue", r, 0, 6, 1, "T:Peso lordo|5:b");
    add("line feed", r, 0, 7, 1, "T:riga1\nriga2");
    // Runs that point at fonts the file lacks keep their start but carry no flags, giving "5:,7:".
    add("missing fonts are plain", r, 0, 8, 1, "T:Font 4 manca|5:,7:");

    const char *l = "rstring_label.xls";
    add("label 8-bit", l, 0, 0, 0, "T:Etichetta");
    add("label 16-bit", l, 0, 0, 1, QString::fromUtf8("T:Città €"));
    add("rstring runs, one past the end dropped", l, 0, 1, 0, "T:Peso netto|5:b");

    const char *m = "mulrk_rk_number_boolerr.xls";
    add("rk integer", m, 0, 0, 0, "N:1200");
    add("rk integer / 100", m, 0, 0, 1, "N:3.5");
    add("rk double", m, 0, 0, 2, "N:0.5");
    add("rk double / 100", m, 0, 0, 3, "N:0.125");
    add("number", m, 0, 1, 0, "N:3.5");
    add("number serial date", m, 0, 1, 1, "N:45292");
    add("number large", m, 0, 1, 2, "N:-1e+20");
    add("rk negative", m, 0, 1, 3, "N:-7");
    add("bool true", m, 0, 2, 0, "B:1");
    add("error #DIV/0!", m, 0, 2, 1, "E:7");
    add("bool false", m, 0, 2, 2, "B:0");
    add("mulblank", m, 0, 3, 0, "");
    add("blank", m, 0, 4, 9, "");
    add("row holding 0", m, 0, 5, 0, "N:0");

    const char *f = "formula_shared_array_string.xls";
    add("shared formula", f, 0, 0, 0, "F");
    add("shared formula 2", f, 0, 0, 1, "F");
    add("text result", f, 0, 1, 0, "F");
    add("bool result", f, 0, 2, 0, "F");
    add("continued string result", f, 0, 3, 0, "F");
    add("cell after the records", f, 0, 4, 0, "T:dopo");

    // Row 65535 and column 255 are the highest indexes kept. A cell at column 256 is not stored,
    // so describe finds nothing and gives "".
    add("row 65535 col 255", "limits_row65535_col255.xls", 0, 65535, 255, "N:9");
    add("mulrk up to col 255", "limits_row65535_col255.xls", 0, 7, 255, "N:1");
    add("col 256 dropped", "limits_row65535_col255.xls", 0, 5, 256, "");
    add("later duplicate wins", "cells_out_of_order.xls", 0, 1, 2, "N:99");
    add("unknown sst index", "cells_out_of_order.xls", 0, 3, 0, "");
    add("sst count not trusted", "sst_claims_billions.xls", 0, 0, 0, "T:b");
    add("chart cells skipped", "sheet_with_embedded_chart.xls", 0, 50, 50, "");
    add("after embedded chart", "sheet_with_embedded_chart.xls", 0, 1, 0, "N:2");
    add("second sheet", "two_sheets_second_active_xlwt.xls", 1, 0, 0, "T:secondo");
    add("sst before the fonts", "sst_before_fonts.xls", 0, 0, 0, "T:Peso netto|5:b");
    add("workbook in the mini stream", "mini_stream_workbook.xls", 0, 1, 1, "T:piccolo");
    // The directory's chain points at itself: libgsf reads its one sector once.
    add("directory chain loop read once", "directory_chain_loop.xls", 0, 0, 0, "T:x");
}

// On a failed read, the message shows the user's reason text for the error.
void TestXls::cells()
{
    QFETCH(QString, file);
    QFETCH(int, sheet);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, expected);
    Sheet s;
    ReadError error;
    QVERIFY2(readWhole(file, sheet, s, &error), qPrintable(reasonText(error)));
    QCOMPARE(describe(s, row, col), expected);
}

void TestXls::shape_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("active");
    // The list holds rowCount, colCount pairs in sheet order, so it is twice as long as names:
    // {1,1,0,0,1,1} gives sheet 1, the chart, a 0 by 0 range.
    QTest::addColumn<QList<int>>("rowsCols"); // used range of every sheet

    QTest::newRow("LibreOffice values and empty sheet")
        << "values_libreoffice.xls" << QStringList{"Catalogo", "Vuoto"} << 0 << QList<int>{6, 5, 0, 0};
    QTest::newRow("xlwt values and empty sheet") << "values_xlwt.xls" << QStringList{"Catalogo", "Vuoto"} << 0
                                                 << QList<int>{6, 5, 0, 0};
    QTest::newRow("xlwt second active, blanks kept in name")
        << "two_sheets_second_active_xlwt.xls" << QStringList{"Primo", " Secondo "} << 1 << QList<int>{1, 1, 1, 1};
    QTest::newRow("itabCur 1") << "window1_second_sheet_active.xls" << QStringList{"Primo", "Secondo"} << 1
                               << QList<int>{1, 1, 1, 1};
    // A chart sheet is a sheet of the workbook, without cells: tab positions are sheet indexes.
    QTest::newRow("chart tab counted in itabCur")
        << "window1_active_after_chart.xls" << QStringList{"Primo", "Grafico", "Secondo"} << 2
        << QList<int>{1, 1, 0, 0, 1, 1};
    // When the active tab is a chart, the active sheet falls back to index 0.
    QTest::newRow("active chart gives the first sheet")
        << "window1_active_chart.xls" << QStringList{"Primo", "Grafico", "Secondo"} << 0
        << QList<int>{1, 1, 0, 0, 1, 1};
    QTest::newRow("stream named WORKBOOK") << "workbook_stream_named_WORKBOOK.xls" << QStringList{"Primo", "Secondo"}
                                           << 0 << QList<int>{1, 1, 1, 1};
    QTest::newRow("stream named workbook") << "workbook_stream_named_workbook.xls" << QStringList{"Primo", "Secondo"}
                                           << 0 << QList<int>{1, 1, 1, 1};
    QTest::newRow("BIFF8 stream named Book") << "biff8_stream_named_Book.xls" << QStringList{"Primo", "Secondo"}
                                             << 0 << QList<int>{1, 1, 1, 1};
    QTest::newRow("empty sheet") << "empty_sheet.xls" << QStringList{"Foglio1"} << 0 << QList<int>{0, 0};
    QTest::newRow("blanks outside the used range")
        << "mulrk_rk_number_boolerr.xls" << QStringList{"Foglio1"} << 0 << QList<int>{6, 4};
    // The counts are one past the highest index: row 65535 and column 255 give 65536 by 256.
    QTest::newRow("limits") << "limits_row65535_col255.xls" << QStringList{"Foglio1"} << 0 << QList<int>{65536, 256};
    QTest::newRow("formula rows") << "formula_shared_array_string.xls" << QStringList{"Foglio1"} << 0
                                  << QList<int>{5, 2};
    QTest::newRow("out of order") << "cells_out_of_order.xls" << QStringList{"Foglio1"} << 0 << QList<int>{6, 3};
}

void TestXls::shape()
{
    QFETCH(QString, file);
    QFETCH(QStringList, names);
    QFETCH(int, active);
    QFETCH(QList<int>, rowsCols);
    ReadError error;
    auto book = openWorkbook(fixture(file), &error);
    QVERIFY2(book, qPrintable(reasonText(error)));
    QCOMPARE(book->sheetNames(), names);
    QCOMPARE(book->activeSheet(), active);
    for (int i = 0; i < names.size(); ++i) {
        Sheet s;
        QVERIFY2(book->readSheet(i, s, &error), qPrintable(reasonText(error)));
        // mid(2 * i, 2) picks sheet i's pair: for i = 2 it takes the entries at positions 4 and 5.
        QCOMPARE((QList<int>{s.rowCount, s.colCount}), rowsCols.mid(2 * i, 2));
    }
    Sheet s;
    // The index one past the last sheet must be refused.
    QVERIFY(!book->readSheet(names.size(), s, &error));
}

void TestXls::refused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<ReadErrorKind>("kind");
    QTest::addColumn<QString>("reason"); // what the user reads

    const QString encrypted = "Il file è cifrato o protetto da password.";
    const QString notAWorkbook = "Il file non è una cartella di lavoro .xls, .xlsx o .ods, né un testo .csv o .txt.";
    // Puts the damaged part's name in brackets: damaged("OLE2") gives "Il file è danneggiato
    // (OLE2).".
    const auto damaged = [](const char *where) { return QString("Il file è danneggiato (%1).").arg(where); };
    QTest::newRow("FILEPASS") << "filepass_password.xls" << ReadErrorKind::Encrypted << encrypted;
    QTest::newRow("encrypted xlsx in OLE2") << "encrypted_ooxml.xlsx" << ReadErrorKind::Encrypted << encrypted;
    QTest::newRow("Excel 95 Book stream")
        << "biff5_book_stream.xls" << ReadErrorKind::OldFormat
        << "Il file è nel formato di Excel 5.0/95 o precedente, non supportato: "
           "salvarlo come cartella di lavoro di Excel 97-2003 o .xlsx.";
    QTest::newRow("OLE2 without workbook") << "ole2_without_workbook.xls" << ReadErrorKind::NotAWorkbook << notAWorkbook;
    QTest::newRow("plain text") << "not_a_workbook.xls" << ReadErrorKind::NotAWorkbook << notAWorkbook;
    QTest::newRow("empty file") << "empty_file.xls" << ReadErrorKind::NotAWorkbook << notAWorkbook;
    QTest::newRow("damaged header") << "damaged_header.xls" << ReadErrorKind::Damaged << damaged("OLE2");
    QTest::newRow("truncated file") << "truncated_file.xls" << ReadErrorKind::Damaged << damaged("OLE2");
    QTest::newRow("sector chain loop") << "sector_chain_loop.xls" << ReadErrorKind::Damaged << damaged("Workbook");
    QTest::newRow("sector chain out of file")
        << "sector_chain_out_of_file.xls" << ReadErrorKind::Damaged << damaged("OLE2");
    QTest::newRow("record past the stream")
        << "truncated_globals.xls" << ReadErrorKind::Truncated << "Il file è troncato (Workbook).";
    QTest::newRow("sst string past its record")
        << "sst_string_past_record.xls" << ReadErrorKind::DamagedStrings
        << "Il file è danneggiato: la tabella delle stringhe non è leggibile.";
    QTest::newRow("sheet offset past the stream")
        << "bad_sheet_offset.xls" << ReadErrorKind::Damaged << damaged("BOUNDSHEET");
    QTest::newRow("sheet offset not at a BOF")
        << "sheet_offset_not_bof.xls" << ReadErrorKind::Damaged << damaged("BOUNDSHEET");
    // A broken directory entry counts as not a workbook, not as damaged.
    QTest::newRow("damaged directory entry")
        << "damaged_directory_entry.xls" << ReadErrorKind::NotAWorkbook << notAWorkbook;
    QTest::newRow("missing file") << "no_such_file.xls" << ReadErrorKind::Missing << "Il file non esiste.";
}

// The string table is held to the same limit as an .xlsx's.
void TestXls::stringTableLimit()
{
    ReadLimits limits;
    limits.maxStrings = 1;
    ReadError error;
    // A limit of 1 refuses this file and a limit of 2 admits it. The message puts the limit into
    // the text, giving "i 1 testi".
    QVERIFY(!openWorkbook(fixture("sst_claims_billions.xls"), &error, limits));
    QCOMPARE(error.kind, ReadErrorKind::TooManyStrings);
    QCOMPARE(reasonText(error), QStringLiteral("Il file è stato rifiutato: la tabella delle stringhe supera i 1 testi."));
    limits.maxStrings = 2;
    QVERIFY(openWorkbook(fixture("sst_claims_billions.xls"), &error, limits));
}

void TestXls::refused()
{
    QFETCH(QString, file);
    QFETCH(ReadErrorKind, kind);
    QFETCH(QString, reason);
    ReadError error;
    // A refused file gives no workbook, and both the error kind and the user's text are checked.
    auto book = openWorkbook(fixture(file), &error);
    QVERIFY(!book);
    QCOMPARE(error.kind, kind);
    QCOMPARE(reasonText(error), reason);
}

void TestXls::damagedSheet_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("record past the stream in a sheet") << "truncated_sheet.xls";
}

// The globals are sound, so the workbook opens; the sheet itself is refused whole.
void TestXls::damagedSheet()
{
    QFETCH(QString, file);
    ReadError error;
    auto book = openWorkbook(fixture(file), &error);
    QVERIFY2(book, qPrintable(reasonText(error)));
    Sheet s;
    // The sheet is refused as a whole: s is left without rows, so no part of the cells read before
    // the break is kept.
    QVERIFY(!book->readSheet(0, s, &error));
    QCOMPARE(error.kind, ReadErrorKind::Truncated);
    QVERIFY(s.rows.empty());
}

// Rows come out ascending with ascending columns, whatever the file's order, and a
// string used by many cells is stored once.
void TestXls::sortedAndShared()
{
    Sheet s;
    ReadError error;
    QVERIFY2(readWhole("cells_out_of_order.xls", 0, s, &error), qPrintable(reasonText(error)));
    QList<int> rows;
    for (const SheetRow &r : s.rows) {
        rows << int(r.row);
        // A strict < also proves that no column occurs twice in a row, which is what makes "later
        // duplicate wins" a single cell.
        for (size_t i = 1; i < r.cells.size(); ++i)
            QVERIFY(r.cells[i - 1].col < r.cells[i].col);
    }
    // The out-of-order fixture's used range is 6 rows, but only rows 0, 1 and 5 hold cells, so
    // rows without cells are not listed.
    QCOMPARE(rows, (QList<int>{0, 1, 5}));

    QVERIFY2(readWhole("window1_second_sheet_active.xls", 0, s, &error), qPrintable(reasonText(error)));
    // Only the strings this sheet uses end up in its table, not the whole workbook's.
    QCOMPARE(s.texts.size(), size_t(1)); // only the string this sheet uses
}

QTEST_GUILESS_MAIN(TestXls)
#include "tst_xls.moc"
