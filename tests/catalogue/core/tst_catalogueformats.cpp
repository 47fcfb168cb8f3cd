// Text catalogues (.csv, .txt) and OpenDocument spreadsheets (.ods), written by
// other programs, read as the program reads every catalogue.
#include "catalogue/core/celltext.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/text_layout.h"
#include "catalogue/core/text_pieces.h"
#include "catalogue/core/text_source.h"
#include "catalogue/core/workbookfile.h"
#include "catalogue/core/workbook.h"
#include "gridlines.h"
#include "util/core/threadpool.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/resource.h>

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

// `addressSpace`: when not 0, the bytes of address space the reader may take, on two
// cores with one heap arena, so that what it may take is the same on every machine.
Printed quindoraRead(const QStringList &args, rlim_t addressSpace = 0)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "it_IT.UTF-8");
    env.insert("LC_ALL", "it_IT.UTF-8");
    if (addressSpace) {
        env.insert("MALLOC_ARENA_MAX", "1");
        p.setChildProcessModifier([addressSpace] {
            cpu_set_t all, two;
            CPU_ZERO(&two);
            if (sched_getaffinity(0, sizeof all, &all) == 0)
                for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu)
                    if (CPU_ISSET(cpu, &all)) {
                        CPU_SET(cpu, &two);
                        ++kept;
                    }
            sched_setaffinity(0, sizeof two, &two);
            const rlimit limit{addressSpace, addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        });
    }
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral(QUINDORA_FIXTURES));
    p.start(tool(), args);
    if (!p.waitForFinished(120000))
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

// A file of `bytes` written into `dir`; its path.
QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    return path;
}

// What a read said: in boxes, and in the log (its own line's end included).
class Said : public SilentReporter
{
public:
    QStringList boxes, log;
    void information(const QString &s) override { boxes << s; }
    void Messaggio(const QString &s) override { log << s; }
    void MessaggioEnd(const QString &s) override { log << s; }
};

// Reads a catalogue written for a test into `SG`, as "Lettura" reads it.
bool readInto(const QString &path, ColumnStore &SG)
{
    SilentReporter rep;
    return LeggiTabellaXLS(path, QString(), SG, "Prova", false, rep, italian);
}

QByteArray bytesOf(const QString &file)
{
    QFile f(fixture(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text catalogue's body as the reader takes it: past a UTF-8 byte order mark.
std::string_view bodyOf(const QByteArray &bytes)
{
    const std::string_view all(bytes.constData(), size_t(bytes.size()));
    return all.starts_with("\xEF\xBB\xBF") ? all.substr(3) : all;
}

// The records of `body` read in the pieces that start at `cuts`, as "row:col=text"
// lines numbered in the whole text.
QStringList records(std::string_view body, const std::vector<size_t> &cuts, util::ThreadPool *pool)
{
    wb::text::PieceOptions options;
    options.separator = wb::text::detectSeparator(body);
    options.encoding = wb::text::validUtf8(body) ? wb::text::Encoding::Utf8 : wb::text::Encoding::Windows1252;
    options.maxFieldBytes = size_t(1) << 20;
    QStringList out;
    uint32_t before = 0;
    std::vector<wb::SheetRow> rows;
    wb::MarkedTexts texts;
    wb::text::readPieces(wb::text::Source(body), cuts, options, pool, [&](wb::text::Piece &piece) {
        wb::toRows(piece.batch(piece.rowNumbers.size()), rows, texts, 0);
        for (const wb::SheetRow &row : rows) {
            QStringList cells;
            for (const wb::SheetCell &c : row.cells)
                cells << QString::number(c.col) + "=" + texts.at(c.cell.text).toString();
            out << QString::number(before + row.row) + ":" + cells.join('|');
        }
        before += piece.records;
        return true;
    });
    return out;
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
    void encodingLogged_data();
    void encodingLogged();
    void utf16ConvertedAcrossParts();
    void separator_data();
    void separator();
    void sheets_data();
    void sheets();
    void cannotBeRead_data();
    void cannotBeRead();
    void piecesReadAsOne_data();
    void piecesReadAsOne();
    void lastCharacterCutByAPiece_data();
    void lastCharacterCutByAPiece();
    void largeFileReadsAsItsParts_data();
    void largeFileReadsAsItsParts();
    void columnsStoredOnce();
    void longRecordsReadWhole();
    void cutFileUnreadable();
    void wideRowsWithinMemory_data();
    void wideRowsWithinMemory();
    void textHasNoSheetLimit();
    void pastTheGridIsSaid_data();
    void pastTheGridIsSaid();
};

void TestCatalogueFormats::readsBackAsTheXlsx_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("reference");
    QTest::addColumn<QString>("said"); // on standard error: what the log would say
    for (const char *sep : {"tab", "semicolon", "comma"})
        for (const char *enc : {"utf8", "utf8_bom", "cp1252", "utf16"}) {
            const QString name = QStringLiteral("csv/texts_%1_%2.csv").arg(sep, enc);
            QTest::newRow(qPrintable(name)) << QStringList{name} << QStringList{"csv/texts.xlsx"} << QString();
        }
    for (const char *order : {"le", "be"}) {
        const QString name = QStringLiteral("csv/texts_semicolon_utf16%1_no_bom.csv").arg(order);
        QTest::newRow(qPrintable(name))
            << QStringList{name} << QStringList{"csv/texts.xlsx"}
            << QStringLiteral("Testo UTF-16 (%1) senza indicatore dell'ordine dei byte.\n")
                   .arg(order == QLatin1String("le") ? "little-endian" : "big-endian");
    }
    QTest::newRow("all quoted, LF, .txt") << QStringList{"csv/texts_all_quoted_lf.txt"}
                                          << QStringList{"csv/texts.xlsx"} << QString();
    QTest::newRow(".ods by name") << QStringList{"--sheet", "Catalogo", "ods/catalogue.ods"}
                                  << QStringList{"--sheet", "Catalogo", "ods/catalogue.xlsx"} << QString();
    QTest::newRow(".ods first sheet") << QStringList{"ods/catalogue.ods"} << QStringList{"ods/catalogue.xlsx"}
                                      << QString();
    QTest::newRow(".ods active sheet") << QStringList{"ods/active_sheet.ods"}
                                       << QStringList{"--sheet", "Catalogo", "ods/catalogue.xlsx"} << QString();
}

// What quindora-read prints of each file is what it prints of the same catalogue
// saved as .xlsx by LibreOffice.
void TestCatalogueFormats::readsBackAsTheXlsx()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, reference);
    QFETCH(QString, said);
    QVERIFY2(QFileInfo::exists(tool()), "quindora-read is not built");
    const Printed got = quindoraRead(args), expected = quindoraRead(reference);
    QCOMPARE(expected.exitCode, 0);
    QVERIFY(!expected.out.isEmpty());
    QCOMPARE(QString::fromUtf8(got.err), said);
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
    QTest::newRow("one stray byte in UTF-8") << "csv/utf8_one_stray_byte.csv"
                                             << QStringList{"Codice|Nome", "X1|città", "X2|perché", "X3|più"};
    QTest::newRow("one column, a semicolon in one text") << "csv/one_column_stray_semicolon.csv"
                                                         << QStringList{"Descrizione", "Vite", "Dado; M8", "Rondella", "Bullone"};
    QTest::newRow("split by |, commas in texts")
        << "csv/pipe_commas_in_texts.csv"
        << QStringList{"Codice|Descrizione", "A1|Vite, dado", "A2|Rondella", "A3|Dado, M8, zincato"};
    QStringList crLines;
    for (int i = 0; i < 12; ++i)
        crLines << QString::number(i) + "|qui$là|caffè";
    QTest::newRow("a quoted CR in a file of lone CR line ends") << "csv/cr_line_ends.csv" << crLines;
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

void TestCatalogueFormats::encodingLogged_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("UTF-8") << "csv/texts_semicolon_utf8.csv" << QStringList();
    QTest::newRow("Windows-1252") << "csv/texts_semicolon_cp1252.csv" << QStringList();
    QTest::newRow("UTF-16 with its mark") << "csv/texts_semicolon_utf16.csv" << QStringList();
    QTest::newRow("one stray byte in UTF-8")
        << "csv/utf8_one_stray_byte.csv"
        << QStringList{"Testo UTF-8 con 1 byte non validi, letti come Windows-1252."};
    QTest::newRow("UTF-16 LE without its mark")
        << "csv/texts_semicolon_utf16le_no_bom.csv"
        << QStringList{"Testo UTF-16 (little-endian) senza indicatore dell'ordine dei byte."};
    QTest::newRow("UTF-16 BE without its mark")
        << "csv/texts_semicolon_utf16be_no_bom.csv"
        << QStringList{"Testo UTF-16 (big-endian) senza indicatore dell'ordine dei byte."};
}

// How a text was decoded is said in the log when the file did not say it plainly.
void TestCatalogueFormats::encodingLogged()
{
    QFETCH(QString, file);
    QFETCH(QStringList, logged);
    QStringList said;
    QVERIFY(read(file, QString(), &said).size() > 1);
    QCOMPARE(said, logged);
}

// UTF-16 is turned into UTF-8 a part of the file at a time: a character of two
// units across the parts' border, and a lone surrogate, come out whole.
void TestCatalogueFormats::utf16ConvertedAcrossParts()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("unicode.txt");
    QString text = "Codice\tNome\r\n";
    QStringList expected{"Codice|Nome"};
    // The first unit of the emoji ends the first MiB after the byte order mark.
    constexpr qsizetype Border = (qsizetype(1) << 20) / 2 - 1;
    for (int i = 0; text.size() < Border - 40; ++i) {
        text += "R" + QString::number(i) + "\tvalore\r\n";
        expected << "R" + QString::number(i) + "|valore";
    }
    const QString smile = QString::fromUtf8("\U0001F600");
    const QString filler(Border - text.size() - 2, QChar('x'));
    text += "E\t" + filler + smile + " fine\r\nS\t" + QChar(0xDC00) + "\r\n";
    QCOMPARE(text.indexOf(smile), Border);
    expected << "E|" + filler + smile + " fine" << QString::fromUtf8("S|\uFFFD");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    out.write(bytes);
    out.close();
    ColumnStore SG;
    QVERIFY(readInto(path, SG));
    QCOMPARE(lines(SG), expected);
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
    QTest::newRow("one column, one stray semicolon") << QByteArray("Nome\nVite\nDado; M8\nRondella\nBullone\n") << '\t';
    QTest::newRow("bar, commas in texts") << QByteArray("a|b\n1|x, y\n2|z\n3|u, v, w\n") << '|';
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
    // The content is checked whole against the archive's records, also past the tables.
    QTest::newRow("stored content, one byte changed") << "ods/stored_part_one_byte_changed.ods"
                                                      << "Il file è danneggiato (content.xml).";
    QTest::newRow("deflated content, one bit flipped") << "ods/deflated_content_bit_flipped.ods"
                                                       << "Il file è danneggiato (content.xml).";
    QTest::newRow("content damaged past the tables") << "ods/deflated_content_damaged_after_tables.ods"
                                                     << "Il file è danneggiato (content.xml).";
    QTest::newRow("saved with a password") << "ods/password_protected.ods" << "Il file è cifrato o protetto da password.";
    QTest::newRow("content that is no XML") << "ods/content_not_xml.ods" << "Il file è danneggiato (content.xml).";
    QTest::newRow("a text file not named as one") << "xlsx/not_a_workbook.xlsx"
                                                  << "Il file non è una cartella di lavoro .xls, .xlsx o .ods, né un testo .csv o .txt.";
}

void TestCatalogueFormats::cannotBeRead()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QStringList boxes;
    QCOMPARE(read(file, QString(), &boxes), QStringList{""});
    QCOMPARE(boxes, QStringList{"Attenzione il file [" + fixture(file) + "] non può essere letto. " + reason});
}

void TestCatalogueFormats::piecesReadAsOne_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("quoted line breaks and separators, CRLF") << "csv/quoted_breaks.csv";
    QTest::newRow("quotes that quote nothing") << "csv/stray_quotes.csv";
    QTest::newRow("lone CR line ends, Windows-1252") << "csv/cr_line_ends.csv";
    QTest::newRow("no line end after the last record, a quote left open") << "csv/quoting_edges.csv";
    QTest::newRow("Windows-1252 in the last line only") << "csv/late_windows_byte.csv";
    QTest::newRow("CRLF, every kind of field") << "csv/texts_semicolon_utf8.csv";
}

// Cut anywhere, guessed or not, a text gives the records it gives read in one piece
// on one thread: cuts inside quotes, a quoted record running over a cut, a cut
// between CR and LF, pieces smaller than a record.
void TestCatalogueFormats::piecesReadAsOne()
{
    QFETCH(QString, file);
    const QByteArray bytes = bytesOf(file);
    const std::string_view body = bodyOf(bytes);
    QVERIFY(!body.empty());
    const QStringList whole = records(body, {0, body.size()}, nullptr);
    QVERIFY(whole.size() > 1);
    for (size_t cut = 1; cut < body.size(); ++cut)
        QCOMPARE(records(body, {0, cut, body.size()}, nullptr), whole);
    for (const size_t pieceBytes : {1, 2, 3, 7, 16, 61, 1 << 20}) {
        const wb::text::Survey survey = wb::text::survey(wb::text::Source(body), pieceBytes, &util::threadPool());
        QCOMPARE(survey.utf8, wb::text::validUtf8(body));
        QCOMPARE(records(body, survey.cuts, &util::threadPool()), whole);
    }
}

void TestCatalogueFormats::lastCharacterCutByAPiece_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("a letter and a byte order mark") << QByteArray("x\xEF\xBB\xBF");
    QTest::newRow("an accent closing the last record") << QByteArray("Codice;Nome\r\nX1;citt\xC3\xA0");
}

// A piece's edge that falls inside the body's last character leaves it UTF-8.
void TestCatalogueFormats::lastCharacterCutByAPiece()
{
    QFETCH(QByteArray, body);
    const std::string_view text(body.constData(), size_t(body.size()));
    QVERIFY(wb::text::validUtf8(text));
    const QStringList whole = records(text, {0, text.size()}, nullptr);
    for (size_t pieceBytes = 1; pieceBytes <= text.size(); ++pieceBytes) {
        const wb::text::Survey survey = wb::text::survey(wb::text::Source(text), pieceBytes, &util::threadPool());
        QVERIFY(survey.utf8);
        QCOMPARE(records(text, survey.cuts, &util::threadPool()), whole);
    }
}

void TestCatalogueFormats::largeFileReadsAsItsParts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QStringList>("tailLines");
    QTest::newRow("quoted line breaks after a byte order mark") << "csv/quoted_breaks.csv" << QByteArray()
                                                                << QStringList();
    QTest::newRow("quotes that quote nothing") << "csv/stray_quotes.csv" << QByteArray() << QStringList();
    QTest::newRow("lone CR line ends, Windows-1252") << "csv/cr_line_ends.csv" << QByteArray() << QStringList();
    QTest::newRow("a Windows-1252 byte at the very end, no line end")
        << "csv/quoted_breaks.csv" << QByteArray("Z;perch\xe9") << QStringList{"Z|perché|"};
}

// A text of many pieces, read as the program reads a catalogue (on the thread pool),
// gives the rows of its parts one after the other: the records of a fixture written
// again and again, then `tail`.
void TestCatalogueFormats::largeFileReadsAsItsParts()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, tail);
    QFETCH(QStringList, tailLines);
    const QByteArray bytes = bytesOf(file);
    const QStringList part = read(file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString big = dir.filePath("grande.csv");
    QFile out(big);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QStringList expected;
    out.write(bytes.left(int(bytes.size() - qsizetype(bodyOf(bytes).size()))));
    while (out.size() < (qint64(3) << 20)) {
        out.write(bodyOf(bytes).data(), qint64(bodyOf(bytes).size()));
        expected += part;
    }
    out.write(tail);
    out.close();
    expected += tailLines;
    ColumnStore SG;
    QVERIFY(readInto(big, SG));
    QCOMPARE(lines(SG), expected);
}

// A catalogue of many pieces whose columns the store takes piece by piece: a value
// written in different ways is one text of its column, a row of blanks is left out
// while a blank cell of a row that holds text stays, and a column met only late in the
// file is empty above, the fields met before it in its piece kept as they were.
void TestCatalogueFormats::columnsStoredOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("colonne.csv");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("Codice;Nome;Nota\r\n");
    QStringList expected{"Codice|Nome|Nota"};
    constexpr int Rows = 30000, NotesFrom = 20000;
    QSet<QByteArray> codes;
    for (int i = 1; i <= Rows; ++i) {
        // Codes, each new but a few met again, in the same piece or an earlier one.
        const int codeOf = i > 5000 && i % 97 == 0 ? i - 5 : i > 5000 && i % 89 == 0 ? i - 4000 : i;
        const QByteArray code = "K" + QByteArray::number(codeOf);
        codes.insert(code);
        QByteArray name = i % 3 == 0 ? "\"Rosso\"" : i % 3 == 1 ? "Rosso" : "Verde";
        QString shown = i % 3 == 2 ? "Verde" : "Rosso";
        if (i >= NotesFrom) {
            // Fields whose quotes are undone, met as the piece grows wider.
            name = "\"Verde \"\"chiaro\"\" " + QByteArray::number(i % 50) + "\"";
            shown = "Verde \"chiaro\" " + QString::number(i % 50);
        }
        if (i % 777 == 0) {
            name = "  ";
            shown = "  ";
        }
        QByteArray line = code + ";" + name;
        if (i >= NotesFrom)
            line += i % 2 ? ";\"a\nb\"" : ";\"a\r\nb\"";
        out.write(line + "\r\n");
        expected << QString::fromLatin1(code) + "|" + shown + "|" + (i >= NotesFrom ? "a$b" : "");
        if (i % 1000 == 0)
            out.write("  ;   \r\n");
    }
    out.close();
    QVERIFY(out.size() > (qint64(1) << 19)); // several pieces
    ColumnStore SG;
    QVERIFY(readInto(file, SG));
    QCOMPARE(SG.colCount(), 3);
    QCOMPARE(lines(SG), expected);
    // Besides the empty text: every code, then the header, 52 names and a blank one, and one note.
    QVERIFY(codes.size() < Rows - 500);
    QCOMPARE(SG.column(0).distinctCount(), uint32_t(codes.size() + 2));
    QCOMPARE(SG.column(1).distinctCount(), uint32_t(55));
    QCOMPARE(SG.column(2).distinctCount(), uint32_t(3));
}

// Records far longer than what a piece reads past its end (quoted fields holding
// separators and line breaks, each over many pieces) are read whole from the file,
// wherever the pieces were cut.
void TestCatalogueFormats::longRecordsReadWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("lunghi.csv");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // A quote in an unquoted field opens nothing, but it misleads the guesses of where
    // records start: they fall inside the long fields, and pieces are read again.
    out.write("Codice;Testo\nQ\"1;strano\n");
    QStringList expected{"Codice|Testo", "Q\"1|strano"};
    const QByteArray longText = QByteArray("x;y\r\n").repeated(40000 + 7);
    const QString shown = QString("x;y$").repeated(40000 + 7);
    for (int g = 0; g < 12; ++g) {
        for (int i = 0; i < 30; ++i) {
            out.write("S" + QByteArray::number(g * 100 + i) + ";corto\n");
            expected << "S" + QString::number(g * 100 + i) + "|corto";
        }
        out.write("L" + QByteArray::number(g) + ";\"" + longText + "\"\r\n");
        expected << "L" + QString::number(g) + "|" + shown;
    }
    out.close();
    ColumnStore SG;
    QVERIFY(readInto(file, SG));
    QCOMPARE(SG.rowCount(), expected.size());
    QCOMPARE(lines(SG), expected);
}

// A file that gives fewer bytes than it had when opened (cut while it is read) is
// reported as unreadable, never read as what is left of it.
void TestCatalogueFormats::cutFileUnreadable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("tagliato.csv");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("a;b\n1;2\n");
    out.close();
    wb::WorkbookFile file;
    QCOMPARE(file.open(QFile::encodeName(path).constData()), wb::WorkbookFile::Status::Ok);
    const wb::text::Source whole(file.duplicate(), 0, 8), beyond(file.duplicate(), 4, 8);
    util::PodBuffer<char> buffer;
    std::string_view text;
    QVERIFY(whole.read(0, 8, buffer, text));
    QCOMPARE(QByteArray(text.data(), qsizetype(text.size())), QByteArray("a;b\n1;2\n"));
    QVERIFY(!beyond.read(2, 8, buffer, text));
}

void TestCatalogueFormats::wideRowsWithinMemory_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("fields"); // of the first line printed
    QTest::newRow("one row of 16,384 cells, .xlsx") << "xlsx/one_row_16384_cells.xlsx" << 0 << QByteArray() << 16384;
    QTest::newRow("one row of 16,384 cells, .ods") << "ods/one_row_16384_cells.ods" << 0 << QByteArray() << 16384;
    QTest::newRow("16 million cells, more than the memory given")
        << "ods/wide_rows_past_memory.ods" << 1
        << QByteArray("Attenzione il file [ods/wide_rows_past_memory.ods] non può essere letto. "
                      "Memoria insufficiente per leggere il file.\n")
        << 0;
}

// What a cell costs stays in proportion to the cells, however few rows they are in;
// and a reader that runs out of memory says so and ends the read, not the program.
void TestCatalogueFormats::wideRowsWithinMemory()
{
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    QFETCH(int, fields);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("a sanitizer's shadow memory takes more address space than the limit");
#endif
    if (!QFileInfo::exists(tool()))
        QSKIP("quindora-read is not built in this configuration");
    const Printed got = quindoraRead({file}, rlim_t(256) << 20);
    QCOMPARE(got.err, err);
    QCOMPARE(got.exitCode, exitCode);
    QCOMPARE(got.out.left(got.out.indexOf('\n')).count('\t') + (got.out.isEmpty() ? 0 : 1), fields);
}

// A text catalogue is no sheet: its records past a sheet's 1,048,576 rows are read too.
void TestCatalogueFormats::textHasNoSheetLimit()
{
    QTemporaryDir dir;
    QByteArray text = "Codice;Nome\n";
    for (int i = 1; i <= 1100000; ++i)
        text += "C" + QByteArray::number(i) + ";n\n";
    const QString path = written(dir, "lungo.csv", text);
    QVERIFY(!path.isEmpty());
    ColumnStore SG;
    Said rep;
    QVERIFY(LeggiTabellaXLS(path, QString(), SG, "Prova", false, rep, italian));
    QCOMPARE(rep.log, QStringList{"terminata. Letti nr. 1100001 record"});
    QVERIFY(rep.boxes.isEmpty());
    QCOMPARE(SG.rowCount(), 1100001);
    QCOMPARE(SG.cell(0, 1100000), QStringLiteral("C1100000"));
}

void TestCatalogueFormats::pastTheGridIsSaid_data()
{
    QTest::addColumn<QString>("file"); // a fixture, or a text made here when it starts with "*"
    QTest::addColumn<QString>("leftOut");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow(".ods row past the last") << "ods/far_corner.ods" << "le righe oltre la riga 1048576"
                                            << QString(16383, '|') + "fine";
    QTest::newRow(".ods cell past the last column") << "ods/cell_past_last_column.ods"
                                                    << "le colonne oltre la colonna 16384" << "primo";
    QTest::newRow("text record past the last column") << "*largo.csv" << "le colonne oltre la colonna 16384"
                                                      << "a";
    QTest::newRow(".xlsx row past the last") << "xlsx/cell_past_last_row.xlsx" << "le righe oltre la riga 1048576"
                                             << "secondo";
    QTest::newRow(".xlsx row past the last, read whole") << "xlsx/cell_past_last_row_unordered.xlsx"
                                                         << "le righe oltre la riga 1048576" << "secondo";
    QTest::newRow(".xlsx cell past the last column") << "xlsx/cell_past_last_column.xlsx"
                                                     << "le colonne oltre la colonna 16384" << "primo";
}

// Cells beyond the grid's last row or column are left out, and the log and a box say so.
void TestCatalogueFormats::pastTheGridIsSaid()
{
    QFETCH(QString, file);
    QFETCH(QString, leftOut);
    QFETCH(QString, lastLine);
    QTemporaryDir dir;
    const QString path = file.startsWith('*') ? written(dir, file.mid(1), "a" + QByteArray(16384, ';') + "b\n")
                                              : fixture(file);
    QVERIFY(!path.isEmpty());
    ColumnStore SG;
    Said rep;
    QVERIFY(LeggiTabellaXLS(path, QString(), SG, "Prova", false, rep, italian));
    const QString said = "Attenzione il file [" + path + "] è più grande di un foglio: " + leftOut + " non sono state lette.";
    QCOMPARE(rep.boxes, QStringList{said});
    QCOMPARE(rep.log.mid(1), QStringList{said});
    QCOMPARE(lines(SG).last(), lastLine);
}

QTEST_GUILESS_MAIN(TestCatalogueFormats)
#include "tst_catalogueformats.moc"
