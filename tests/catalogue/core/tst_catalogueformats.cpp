// Text catalogues (.csv, .txt) and OpenDocument spreadsheets (.ods), written by
// other programs, read as the program reads every catalogue.
#include "catalogue/core/celltext.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/text_layout.h"
#include "catalogue/core/workbook.h"
#include "gridlines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(QUINDORA_FIXTURES "/") + name;
}

const QLocale italian(QLocale::Italian, QLocale::Italy);

QString tool()
{
    return QCoreApplication::applicationDirPath() + "/../bin/quindora-read";
}

struct Printed {
    int exitCode = -1;
    QByteArray out, err;
};

Printed quindoraRead(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "it_IT.UTF-8");
    env.insert("LC_ALL", "it_IT.UTF-8");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral(QUINDORA_FIXTURES));
    p.start(tool(), args);
    if (!p.waitForFinished(30000))
        return {};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QStringList read(const QString &file, const QString &sheet = QString(), QStringList *boxes = nullptr)
{
    ColumnStore SG;
    class Boxes : public SilentReporter
    {
    public:
        QStringList said;
        void information(const QString &s) override { said << s; }
        void Messaggio(const QString &s) override { said << s; }
    } rep;
    LeggiTabellaXLS(fixture(file), sheet, SG, "Prova", false, rep, italian);
    if (boxes)
        *boxes = rep.said;
    return lines(SG);
}

} // namespace

class TestCatalogueFormats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsBackAsTheXlsx_data();
    void readsBackAsTheXlsx();
    void grids_data();
    void grids();
    void separator_data();
    void separator();
    void sheets_data();
    void sheets();
    void cannotBeRead_data();
    void cannotBeRead();
};

void TestCatalogueFormats::readsBackAsTheXlsx_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("reference");
    for (const char *sep : {"tab", "semicolon", "comma"})
        for (const char *enc : {"utf8", "utf8_bom", "cp1252", "utf16"}) {
            const QString name = QStringLiteral("csv/texts_%1_%2.csv").arg(sep, enc);
            QTest::newRow(qPrintable(name)) << QStringList{name} << QStringList{"csv/texts.xlsx"};
        }
    QTest::newRow("all quoted, LF, .txt") << QStringList{"csv/texts_all_quoted_lf.txt"}
                                          << QStringList{"csv/texts.xlsx"};
    QTest::newRow(".ods by name") << QStringList{"--sheet", "Catalogo", "ods/catalogue.ods"}
                                  << QStringList{"--sheet", "Catalogo", "ods/catalogue.xlsx"};
    QTest::newRow(".ods first sheet") << QStringList{"ods/catalogue.ods"} << QStringList{"ods/catalogue.xlsx"};
    QTest::newRow(".ods active sheet") << QStringList{"ods/active_sheet.ods"}
                                       << QStringList{"--sheet", "Catalogo", "ods/catalogue.xlsx"};
}

// What quindora-read prints of each file is what it prints of the same catalogue
// saved as .xlsx by LibreOffice.
void TestCatalogueFormats::readsBackAsTheXlsx()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, reference);
    if (!QFileInfo::exists(tool()))
        QSKIP("quindora-read is not built in this configuration");
    const Printed got = quindoraRead(args), expected = quindoraRead(reference);
    QCOMPARE(expected.exitCode, 0);
    QVERIFY(!expected.out.isEmpty());
    QCOMPARE(got.err, QByteArray());
    QCOMPARE(got.exitCode, 0);
    QCOMPARE(QString::fromUtf8(got.out), QString::fromUtf8(expected.out));
}

void TestCatalogueFormats::grids_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("quoting at its edges")
        << "csv/quoting_edges.csv"
        << QStringList{"Uno|Due|Tre", "a#b|c$d|e \"f\"", "|x|", "g|i\"j|k", "aperto;fino$alla fine||"};
    QTest::newRow("Windows-1252 after many valid lines") << "csv/late_windows_byte.csv"
                                                         << QStringList{"Codice|Nome", "X1|perché"};
    QTest::newRow("separator decided by several lines") << "csv/separator_from_several_lines.csv"
                                                        << QStringList{"Misura, mm|Peso, kg", "10|2", "12|3"};
    QTest::newRow("tabs, breaks, blanks, notes, spans, types")
        << "ods/text_elements.ods"
        << QStringList{"a#b$c   d$e|visibile|[i:x][i:[b:y]zw|0,75|12,5|||dal valore|senza tipo"};
    QTest::newRow("no settings: tables from the content") << "ods/no_settings.ods" << QStringList{"a"};
}

void TestCatalogueFormats::grids()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    QCOMPARE(read(file), expected);
}

void TestCatalogueFormats::separator_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<char>("expected");
    QTest::newRow("semicolon, decimal commas") << QByteArray("a;b\n3,5;4,25\n1;2\n") << ';';
    QTest::newRow("comma, a semicolon in quotes") << QByteArray("\"a;b\",c\n1,2\n") << ',';
    QTest::newRow("tab beats a stray comma") << QByteArray("a\tb, c\n1\t2\n") << '\t';
    QTest::newRow("quoted line break") << QByteArray("a;\"x\ny,z\"\n1;2\n") << ';';
    QTest::newRow("one column") << QByteArray("Codice\nA1\n") << '\t';
    QTest::newRow("uneven: the most frequent") << QByteArray("a,b,c;d\n1,2\n") << ',';
}

void TestCatalogueFormats::separator()
{
    QFETCH(QByteArray, head);
    QFETCH(char, expected);
    QCOMPARE(wb::text::detectSeparator(std::string_view(head.constData(), size_t(head.size()))), expected);
}

void TestCatalogueFormats::sheets_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("active");
    QTest::newRow("text: named after the file") << "csv/texts_comma_utf8.csv" << QStringList{"texts_comma_utf8"} << 0;
    QTest::newRow(".ods, saved on the first") << "ods/catalogue.ods" << QStringList{"Listino", "Catalogo"} << 0;
    QTest::newRow(".ods, saved on the second") << "ods/active_sheet.ods" << QStringList{"Listino", "Catalogo"} << 1;
    QTest::newRow(".ods without settings") << "ods/no_settings.ods" << QStringList{"Uno", "Due"} << 0;
}

void TestCatalogueFormats::sheets()
{
    QFETCH(QString, file);
    QFETCH(QStringList, names);
    QFETCH(int, active);
    wb::ReadError error;
    const auto book = wb::openWorkbook(fixture(file), &error);
    QVERIFY2(book, qPrintable(wb::reasonText(error)));
    QCOMPARE(book->sheetNames(), names);
    QCOMPARE(book->activeSheet(), active);
    // Picked by name as for the other formats, whatever the case and the blanks.
    QCOMPARE(read(file, " " + names.last().toUpper() + " ").isEmpty(), false);
    QStringList boxes;
    read(file, "Nessuno", &boxes);
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().startsWith("Attenzione il foglio [Nessuno]"));
}

void TestCatalogueFormats::cannotBeRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("repeats past any grid") << "ods/huge_repeats.ods" << "Il foglio è troppo grande per essere letto.";
    QTest::newRow("damaged content") << "ods/damaged_content.ods" << "Il file è danneggiato (content.xml).";
    QTest::newRow("a text file not named as one") << "xlsx/not_a_workbook.xlsx"
                                                  << "Il file non è una cartella di lavoro .xls o .xlsx.";
}

void TestCatalogueFormats::cannotBeRead()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QStringList boxes;
    QCOMPARE(read(file, QString(), &boxes), QStringList{""});
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.last(), reason);
}

QTEST_GUILESS_MAIN(TestCatalogueFormats)
#include "tst_catalogueformats.moc"
