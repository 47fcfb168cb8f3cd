// .xls workbooks the whole way into the program's grid: LeggiTabellaXLS over the
// fixtures of tests/fixtures/xls, cell texts under an Italian locale.
#include "catalogue/core/leggitabellaxls.h"
#include "gridlines.h"

#include <QTest>

namespace {

QString fixture(const QString &name)
{
    // The same xls fixtures folder the reader tests use.
    return QStringLiteral(QUINDORA_FIXTURES "/xls/") + name;
}

} // namespace

class TestXlsGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void grids_data();
    void grids();
    void refusedFileLeavesOneRow();
};

void TestXlsGrid::grids_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    // One string per grid row. Set against the reader's cells, a line feed shows as "$", a tab as
    // "#", a bold run as "[b:…]", and numbers take the Italian decimal comma.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("blank rows, row of blanks, numbers, runs, formulas")
        << "values_xlwt.xls" << ""
        << QStringList{"Codice|Descrizione|Prezzo|Data|Note", "A1|Peso [b:netto]|3,5|45292|riga1$riga2",
                       "A2|Peso [i:[b:netto]|1200||", "A3|Peso [u:netto]|0||uno#due"};
    QTest::newRow("the same saved by LibreOffice")
        << "values_libreoffice.xls" << ""
        << QStringList{"Codice|Descrizione|Prezzo|Data|Note", "A1|Peso [b:netto]|3,5|45292|riga1$riga2",
                       "A2|Peso [i:[b:netto]|1200||", "A3|Peso [u:netto]|0||uno#due"};
    // The sheet name "  vuoto " finds "Vuoto", so the name is matched ignoring case and
    // surrounding blanks; an empty sheet still gives one empty row.
    QTest::newRow("empty sheet found by case and blanks") << "values_xlwt.xls" << "  vuoto " << QStringList{""};
    QTest::newRow("active sheet when no name is given")
        << "two_sheets_second_active_xlwt.xls" << "" << QStringList{"secondo"};
    QTest::newRow("chart sheet by name: a sheet without cells")
        << "window1_active_after_chart.xls" << "grafico" << QStringList{""};
    QTest::newRow("active tab after a chart") << "window1_active_after_chart.xls" << "" << QStringList{"due"};
    QTest::newRow("active chart: the first worksheet") << "window1_active_chart.xls" << "" << QStringList{"uno"};
    QTest::newRow("stream named WORKBOOK") << "workbook_stream_named_WORKBOOK.xls" << "Secondo" << QStringList{"due"};
    QTest::newRow("BIFF8 stream named Book") << "biff8_stream_named_Book.xls" << "Secondo" << QStringList{"due"};
    QTest::newRow("runs across CONTINUE records")
        << "sst_rich_runs_continue.xls" << ""
        << QStringList{"|Peso [b:netto]", "|Peso [i:[b:netto]", "|Peso [u:netto]", "|Colore [b:rosso] e [b:blu]",
                       "|[b:Nota]", "|Fine", "|Peso [b:lordo]", "|riga1$riga2", "|Font 4 manca"};
    QTest::newRow("8-bit and 16-bit halves of one string")
        << "sst_continue_8bit_to_16bit.xls" << ""
        << QStringList{"Articolo", QString::fromUtf8("Perno Ωmega"), "Dado", "Bullo", "Rondella",
                       QString::fromUtf8("Ωhm-Ωh")};
    QTest::newRow("RK, MULRK, NUMBER; booleans and errors empty; blank rows dropped")
        << "mulrk_rk_number_boolerr.xls" << ""
        << QStringList{"1200|3,5|0,5|0,125", "3,5|45292|-1E20|-7", "0|||"};
}

void TestXlsGrid::grids()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QStringList, expected);
    ColumnStore SG;
    SilentReporter rep;
    // The locale is passed so that 3.5 prints as "3,5" and -1e20 as "-1E20".
    QVERIFY(LeggiTabellaXLS(fixture(file), sheet, SG, "Catalogo", false, rep,
                            QLocale(QLocale::Italian, QLocale::Italy)));
    QCOMPARE(lines(SG), expected);
}

// Every refused .xls takes the "cannot be opened" path: false, one empty row.
void TestXlsGrid::refusedFileLeavesOneRow()
{
    // truncated_sheet.xls opens but its sheet cannot be read, and it still ends on the same
    // refused path as files that never open.
    for (const char *name : {"filepass_password.xls", "encrypted_ooxml.xlsx", "sector_chain_loop.xls",
                             "truncated_sheet.xls", "biff5_book_stream.xls", "damaged_header.xls"}) {
        ColumnStore SG(3, 4);
        SG.setCell(0, 0, "vecchio");
        SilentReporter rep;
        QVERIFY2(!LeggiTabellaXLS(fixture(name), "", SG, "Catalogo", false, rep), name);
        // The 3 by 4 store with "vecchio" ends as one row of three empty cells: the old contents
        // are dropped and only the width stays.
        QCOMPARE(lines(SG), QStringList{"||"});
    }
}

QTEST_GUILESS_MAIN(TestXlsGrid)
#include "tst_xls_grid.moc"
