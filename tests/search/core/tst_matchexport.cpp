// The matches written to .xlsx and .csv, read back by the workbook reader (what
// quindora-read and "Lettura" read) and, for the .csv, by its bytes: what turns
// into a number, how formatted texts, lines and quotes come back, which file a
// chosen name gives, and a failed write that leaves the file it was to replace.
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/workbook.h"
#include "search/core/matchexport.h"

#include "../../support/decimalcommas.h"
#include "../../support/filebytes.h"
#include "../../support/fulldisk.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using search::ExportFormat;

Q_DECLARE_METATYPE(ExportFormat)

namespace {

const QLocale Italian(QLocale::Italian, QLocale::Italy);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// A grid of one column, "Testo", holding `texts`.
struct OneColumn {
    explicit OneColumn(const QStringList &texts) : store(1, 1 + int(texts.size()))
    {
        store.setCell(0, 0, QStringLiteral("Testo"));
        for (int r = 0; r < texts.size(); ++r)
            store.setCell(0, r + 1, texts[r]);
        SG.attach(&store);
    }
    ColumnStore store;
    FilteredGrid SG;
};

// A data row for each format.
void eachFormat()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("xlsx") << ExportFormat::Xlsx;
    QTest::newRow("csv") << ExportFormat::Csv;
}

} // namespace

class TestMatchExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void xlsxReadsBack_data();
    void xlsxReadsBack();
    void sheetLayout();
    void csvFields_data();
    void csvFields();
    void csvReadsBackAsShown();
    void csvFormulaReadsBackGuarded();
    void targets_data();
    void targets();
    void failedWriteKeepsTheFile_data();
    void failedWriteKeepsTheFile();
    void folderRemovedDuringExport_data();
    void folderRemovedDuringExport();
    void scratchFolderFails_data();
    void scratchFolderFails();
    void progressTold_data();
    void progressTold();

private:
    QTemporaryDir m_dir;
};

// Which texts a workbook gets as numbers: those that read back as the same text.
void TestMatchExport::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "42" << Italian << true << 42.0;
    QTest::newRow("negative") << "-3" << Italian << true << -3.0;
    QTest::newRow("decimal comma, Italian") << "2,5" << Italian << true << 2.5;
    QTest::newRow("decimal point, Italian") << "2.5" << Italian << false << 0.0;
    QTest::newRow("decimal point, English") << "2.5" << English << true << 2.5;
    QTest::newRow("decimal comma, English") << "2,5" << English << false << 0.0;
    QTest::newRow("trailing zero") << "0,50" << Italian << false << 0.0;
    QTest::newRow("leading zeros") << "007" << Italian << false << 0.0;
    QTest::newRow("exponent as typed") << "1e3" << Italian << false << 0.0;
    QTest::newRow("exponent as the reader writes it") << "1E15" << Italian << true << 1e15;
    QTest::newRow("exponent with a sign") << "1E+15" << Italian << false << 0.0;
    QTest::newRow("bar code") << "8001234567890" << Italian << true << 8001234567890.0;
    QTest::newRow("more digits than a number keeps") << "80012345678901234" << Italian << false << 0.0;
    QTest::newRow("dash") << "-" << Italian << false << 0.0;
    QTest::newRow("blank") << "" << Italian << false << 0.0;
    QTest::newRow("unit after the number") << "12 mm" << Italian << false << 0.0;
    QTest::newRow("space before") << " 12" << Italian << false << 0.0;
    QTest::newRow("formatted") << "[b:12]" << Italian << false << 0.0;
}

void TestMatchExport::numbers()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(bool, number);
    QFETCH(double, value);
    const std::optional<double> v = search::exportedNumber(text, locale);
    QCOMPARE(v.has_value(), number);
    if (number)
        QCOMPARE(*v, value);

    // The cell in the workbook is a number exactly then, and reads back as the text.
    OneColumn grid({text});
    const QString path = m_dir.filePath(QStringLiteral("numeri.xlsx"));
    QVERIFY(search::exportMatches({grid.SG, {0}}, {path, ExportFormat::Xlsx}, locale).ok);
    // Whatever the desktop's locale, the file spells its numbers as spreadsheets read them.
    QCOMPARE(testfiles::decimalCommas(path), QStringList());
    wb::ReadError error;
    const std::unique_ptr<wb::Workbook> book = wb::openWorkbook(path, &error);
    QVERIFY(book);
    wb::Sheet sheet;
    QVERIFY(book->readSheet(0, sheet, &error));
    if (text.isEmpty()) {
        QCOMPARE(sheet.rows.size(), size_t(1));
        return;
    }
    QCOMPARE(sheet.rows.at(1).cells.at(0).cell.kind == wb::CellKind::Number, number);
    SilentReporter rep;
    ColumnStore back;
    QVERIFY(LeggiTabellaXLS(path, QString(), back, QStringLiteral("Prova"), false, rep, locale));
    QCOMPARE(back.cell(0, 1), text);
}

// What the workbook reader reads back from an exported cell: the text stored.
void TestMatchExport::xlsxReadsBack_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("readBack");
    const auto same = [](const char *name, const QString &text) { QTest::newRow(name) << text << text; };
    same("plain", "Faretto da incasso");
    same("a formatted part", "Peso [b:netto]");
    same("formatted whole", "[b:rosso]");
    same("italic and bold", "[i:[b:netto] lordo");
    same("underlined, then plain", "[u:Col]ore");
    same("parts side by side", "[b:a][u:b]c");
    same("lines", "Riga uno$riga [i:due]");
    same("tab", "a#b");
    same("brackets that mark nothing", "[x] a]b [b");
    same("a part that holds a bracket", "a [b:[x]");
    same("characters outside the basic plane", QStringLiteral("\U0001F600[b:\U0001F600\U0001F600]"));
    same("formatted whole, two characters outside the basic plane",
         QStringLiteral("[i:\U0001F600\U0001F600]"));
    same("quotes and markup characters of XML", "<a href=\"x\">&amp;</a>");
    same("spaces around", "  spazi  ");
    // A rich string has at least two parts: a single character formatted whole is
    // written in the cell's font, which the reader does not mark.
    QTest::newRow("one character formatted whole") << "[u:x]" << "x";
    const QString longText(40000, u'a');
    QTest::newRow("longer than a cell holds") << longText << longText.left(32767);
}

void TestMatchExport::xlsxReadsBack()
{
    QFETCH(QString, marked);
    QFETCH(QString, readBack);
    OneColumn grid({marked});
    const QString path = m_dir.filePath(QStringLiteral("testi.xlsx"));
    const search::ExportOutcome outcome = search::exportMatches({grid.SG, {0}}, {path, ExportFormat::Xlsx}, Italian);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(outcome.articles, 1);
    QCOMPARE(outcome.cutTexts, readBack.size() < marked.size() && !marked.contains(u'[') ? 1 : 0);
    SilentReporter rep;
    ColumnStore back;
    QVERIFY(LeggiTabellaXLS(path, QString(), back, QStringLiteral("Prova"), false, rep, Italian));
    QCOMPARE(back.cell(0, 0), QStringLiteral("Testo"));
    QCOMPARE(back.cell(0, 1), readBack);
}

// The sheet as a spreadsheet shows it: the title row frozen and bold, each column
// as wide as its longest line (within bounds), long whole numbers shown whole.
void TestMatchExport::sheetLayout()
{
    ColumnStore store(3, 3);
    const QStringList cells{"Codice", "Descrizione lunga", "EAN", "A1", QString(100, u'x'), "8001234567890",
                            "A2", "breve$riga molto più lunga", "12"};
    for (int i = 0; i < cells.size(); ++i)
        store.setCell(i % 3, i / 3, cells[i]);
    FilteredGrid SG;
    SG.attach(&store);
    const QString path = m_dir.filePath(QStringLiteral("aspetto.xlsx"));
    QVERIFY(search::exportMatches({SG, {0, 1, 2}}, {path, ExportFormat::Xlsx}, Italian).ok);
    const auto part = [&](const char *name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(name)});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString sheet = part("xl/worksheets/sheet1.xml");
    QVERIFY(sheet.contains(QLatin1String("ySplit=\"1\"")) && sheet.contains(QLatin1String("state=\"frozen\"")));
    // Widths in characters: the longest line and two (a bold title one more), at most 60.
    const QRegularExpression col(QStringLiteral("<col min=\"(\\d+)\" max=\"\\d+\" width=\"(\\d+)"));
    QStringList widths;
    for (auto m = col.globalMatch(sheet); m.hasNext();)
        widths << m.next().captured(2);
    QCOMPARE(widths, (QStringList{"9", "60", "15"}));
    // The title cells take a bold style of their own; the long code a format that shows every digit.
    const QRegularExpression title(QStringLiteral("<c r=\"[ABC]1\" s=\"(\\d+)\""));
    QSet<QString> titleStyles;
    int titles = 0;
    for (auto m = title.globalMatch(sheet); m.hasNext(); ++titles)
        titleStyles << m.next().captured(1);
    QCOMPARE(titles, 3);
    QCOMPARE(titleStyles.size(), qsizetype(1));
    QVERIFY(!sheet.contains(QLatin1String("<c r=\"A2\" s=")));
    const QString styles = part("xl/styles.xml");
    QVERIFY(styles.contains(QLatin1String("<b/>")));
    QVERIFY(styles.contains(QLatin1String("formatCode=\"0\"")));
    QVERIFY(sheet.contains(QLatin1String("<c r=\"C2\" s=")));
    QVERIFY(!sheet.contains(QLatin1String("<c r=\"C3\" s=")));
}

// A .csv field as its bytes: the text as seen, quoted where a reader needs it.
void TestMatchExport::csvFields_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("plain") << "Faretto" << Italian << QByteArray("Faretto\r\n");
    QTest::newRow("markers removed") << "Peso [b:netto]" << Italian << QByteArray("Peso netto\r\n");
    QTest::newRow("decimal comma quoted") << "2,5" << Italian << QByteArray("\"2,5\"\r\n");
    QTest::newRow("semicolon quoted") << "a;b" << English << QByteArray("\"a;b\"\r\n");
    QTest::newRow("quotes doubled") << "Dice \"sì\"" << Italian << QByteArray("\"Dice \"\"sì\"\"\"\r\n");
    QTest::newRow("line break inside quotes") << "uno$[i:due]" << Italian << QByteArray("\"uno\ndue\"\r\n");
    QTest::newRow("tab inside quotes") << "a#b" << Italian << QByteArray("\"a\tb\"\r\n");
    QTest::newRow("blank") << "" << Italian << QByteArray("\r\n");
    // What a spreadsheet would run as a formula becomes a text there; numbers stay numbers.
    QTest::newRow("formula") << "=HYPERLINK(\"http://x.it\";\"x\")" << Italian
                             << QByteArray("\"'=HYPERLINK(\"\"http://x.it\"\";\"\"x\"\")\"\r\n");
    QTest::newRow("formula, formatted") << "[b:=1+1]" << Italian << QByteArray("'=1+1\r\n");
    QTest::newRow("at") << "@SUM(A1:A9)" << Italian << QByteArray("'@SUM(A1:A9)\r\n");
    QTest::newRow("plus, sum") << "+1+2" << Italian << QByteArray("'+1+2\r\n");
    QTest::newRow("minus, sum") << "-2+3" << Italian << QByteArray("'-2+3\r\n");
    QTest::newRow("minus, reference") << "-A1" << Italian << QByteArray("'-A1\r\n");
    QTest::newRow("phone number") << "+39 02 1234567" << Italian << QByteArray("'+39 02 1234567\r\n");
    QTest::newRow("tab first") << "#=1+1" << Italian << QByteArray("\"'\t=1+1\"\r\n");
    QTest::newRow("carriage return first") << "\r=1+1" << Italian << QByteArray("\"'\r=1+1\"\r\n");
    QTest::newRow("negative number") << "-5" << Italian << QByteArray("-5\r\n");
    QTest::newRow("negative decimal") << "-2,5" << Italian << QByteArray("\"-2,5\"\r\n");
    QTest::newRow("negative, grouped") << "-1.234,5" << Italian << QByteArray("\"-1.234,5\"\r\n");
    QTest::newRow("negative, exponent") << "-1E-15" << English << QByteArray("-1E-15\r\n");
    QTest::newRow("prefix") << "+39" << Italian << QByteArray("+39\r\n");
    QTest::newRow("dash") << "-" << Italian << QByteArray("-\r\n");
    QTest::newRow("sign inside") << "a=b-c" << Italian << QByteArray("a=b-c\r\n");
}

void TestMatchExport::csvFields()
{
    QFETCH(QString, marked);
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, record);
    OneColumn grid({marked});
    const QString path = m_dir.filePath(QStringLiteral("campi.csv"));
    QVERIFY(search::exportMatches({grid.SG, {0}}, {path, ExportFormat::Csv}, locale).ok);
    QCOMPARE(testfiles::bytes(path), QByteArray("\xEF\xBB\xBFTesto\r\n") + record);
}

// Several columns, each separator: the reader of text catalogues finds the separator
// and reads the texts as seen (its "$" and "#" for line breaks and tabs).
void TestMatchExport::csvReadsBackAsShown()
{
    ColumnStore store(3, 3);
    const QStringList cells{"Codice", "Prezzo", "Note", "[b:AB]12", "2,5", "uno$due", "CD;20", "1.5", "a#\"b\""};
    for (int i = 0; i < cells.size(); ++i)
        store.setCell(i % 3, i / 3, cells[i]);
    FilteredGrid SG;
    SG.attach(&store);
    for (const QLocale &locale : {Italian, English}) {
        const QString path = m_dir.filePath(QStringLiteral("tre.csv"));
        QVERIFY(search::exportMatches({SG, {2, 0, 1}}, {path, ExportFormat::Csv}, locale).ok);
        SilentReporter rep;
        ColumnStore back;
        QVERIFY(LeggiTabellaXLS(path, QString(), back, QStringLiteral("Prova"), false, rep, locale));
        QCOMPARE(back.colCount(), 3);
        QCOMPARE(back.rowCount(), 3);
        const QStringList expected{"Note", "Codice", "Prezzo", "uno$due", "AB12", "2,5", "a#\"b\"", "CD;20", "1.5"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(back.cell(i % 3, i / 3), expected[i]);
        QCOMPARE(testfiles::bytes(path).at(3 + 4), locale == Italian ? ';' : ',');
    }
}

// A text guarded for spreadsheets reads back with its apostrophe: the reader of text
// catalogues takes every character as the file holds it.
void TestMatchExport::csvFormulaReadsBackGuarded()
{
    OneColumn grid({QStringLiteral("=1+1"), QStringLiteral("-5"), QStringLiteral("+39 02 1234567")});
    const QString path = m_dir.filePath(QStringLiteral("formule.csv"));
    QVERIFY(search::exportMatches({grid.SG, {0}}, {path, ExportFormat::Csv}, Italian).ok);
    SilentReporter rep;
    ColumnStore back;
    QVERIFY(LeggiTabellaXLS(path, QString(), back, QStringLiteral("Prova"), false, rep, Italian));
    QCOMPARE(back.rowCount(), 4);
    QCOMPARE(back.cell(0, 1), QStringLiteral("'=1+1"));
    QCOMPARE(back.cell(0, 2), QStringLiteral("-5"));
    QCOMPARE(back.cell(0, 3), QStringLiteral("'+39 02 1234567"));
}

void TestMatchExport::targets_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("workbook") << "/dati/scelti.xlsx" << "/dati/scelti.xlsx" << ExportFormat::Xlsx;
    QTest::newRow("capitals") << "/dati/scelti.CSV" << "/dati/scelti.CSV" << ExportFormat::Csv;
    QTest::newRow("text") << "/dati/scelti.txt" << "/dati/scelti.txt" << ExportFormat::Csv;
    QTest::newRow("no suffix") << "/dati/scelti" << "/dati/scelti.xlsx" << ExportFormat::Xlsx;
    QTest::newRow("another suffix") << "/dati/listino.2026" << "/dati/listino.2026.xlsx" << ExportFormat::Xlsx;
}

void TestMatchExport::targets()
{
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    QFETCH(ExportFormat, format);
    const search::ExportTarget t = search::exportTarget(chosen);
    QCOMPARE(t.path, path);
    QCOMPARE(t.format, format);
}

// A disk that fills up half way: the export fails with the reason, and the file it
// was to replace is still whole.
void TestMatchExport::failedWriteKeepsTheFile_data()
{
    eachFormat();
}

void TestMatchExport::failedWriteKeepsTheFile()
{
    QFETCH(ExportFormat, format);
    QStringList texts;
    for (int i = 0; i < 20000; ++i)
        texts << QStringLiteral("Articolo %1 con una descrizione lunga abbastanza").arg(i);
    OneColumn grid(texts);
    const QDir dir(m_dir.filePath(QTest::currentDataTag()));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    const QString path = dir.filePath(format == ExportFormat::Csv ? "pieno.csv" : "pieno.xlsx");
    const QByteArray before("il file di prima, intero");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    search::ExportOutcome outcome;
    {
        testdisk::FileSizeLimit limit(16 * 1024);
        QVERIFY(limit.ok());
        outcome = search::exportMatches({grid.SG, {0}}, {path, format}, Italian);
    }
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.error.startsWith(QStringLiteral("scrittura non riuscita")), qPrintable(outcome.error));
    QCOMPARE(testfiles::bytes(path), before);
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

// The target's folder taken away while the rows are written: the message says so, not
// that the file may be open in another program.
void TestMatchExport::folderRemovedDuringExport_data()
{
    eachFormat();
}

void TestMatchExport::folderRemovedDuringExport()
{
    QFETCH(ExportFormat, format);
    QStringList texts;
    for (int i = 0; i < 9000; ++i)
        texts << QStringLiteral("riga %1").arg(i);
    const OneColumn grid(texts);
    const QString folder = m_dir.filePath(QStringLiteral("tolta-") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + (format == ExportFormat::Csv ? "/scelti.csv" : "/scelti.xlsx");
    const search::ExportOutcome outcome = search::exportMatches(
        {grid.SG, {0}}, {path, format}, Italian, [&folder](double) { QDir(folder).removeRecursively(); });
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.error, QStringLiteral("la cartella [") + folder
                                + QStringLiteral("] non c'è più, tolta o spostata durante l'esportazione"));
}

// The workbook is made in the system's temporary folder: when that one is full or
// takes nothing, the message names it, in Italian, and not the roomy folder of the target.
void TestMatchExport::scratchFolderFails_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("error"); // after the temporary folder's path
    QTest::newRow("full") << false << QStringLiteral("scrittura non riuscita: la cartella temporanea [%1] è piena");
    QTest::newRow("read-only") << true
                               << QStringLiteral("impossibile creare una cartella nella cartella temporanea [%1] (");
}

void TestMatchExport::scratchFolderFails()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, error);
    const QString temp = m_dir.filePath(QStringLiteral("tmp-") + QTest::currentDataTag());
    testdisk::Scratch scratch(temp);
    if (!scratch.mounted())
        QSKIP("this process may not mount a file system");
    QVERIFY(readOnly ? scratch.makeReadOnly() : scratch.fill());
    const bool tempWasSet = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    const auto restore = qScopeGuard([&] { tempWasSet ? qputenv("TMPDIR", savedTemp) : qunsetenv("TMPDIR"); });
    QStringList texts;
    for (int i = 0; i < 2000; ++i)
        texts << QStringLiteral("Articolo %1 con una descrizione lunga abbastanza").arg(i);
    const OneColumn grid(texts);
    const QString path = m_dir.filePath(QStringLiteral("in-cartella-capiente.xlsx"));
    const search::ExportOutcome outcome = search::exportMatches({grid.SG, {0}}, {path, ExportFormat::Xlsx}, Italian);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.error.startsWith(error.arg(temp)), qPrintable(outcome.error));
    QVERIFY(!QFileInfo::exists(path));
}

// A long export tells how far it has come, every few thousand rows and between its
// steps, always further and never past the end.
void TestMatchExport::progressTold_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("told"); // at least
    QTest::newRow("xlsx") << int(ExportFormat::Xlsx) << 4; // two for the rows, packed, packing
    QTest::newRow("csv") << int(ExportFormat::Csv) << 2;
}

void TestMatchExport::progressTold()
{
    QFETCH(int, format);
    QFETCH(int, told);
    QStringList texts;
    for (int i = 0; i < 9000; ++i)
        texts << QStringLiteral("riga %1").arg(i);
    const OneColumn grid(texts);
    std::vector<double> seen;
    const QString path = m_dir.filePath(QStringLiteral("lunga"));
    const search::ExportOutcome out = search::exportMatches({grid.SG, {0}}, {path, ExportFormat(format)}, Italian,
                                                            [&seen](double done) { seen.push_back(done); });
    QVERIFY(out.ok);
    QVERIFY2(int(seen.size()) >= told, qPrintable(QString::number(seen.size())));
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(seen.front() > 0);
    QVERIFY(seen.back() <= 1);
}

QTEST_GUILESS_MAIN(TestMatchExport)
#include "tst_matchexport.moc"
