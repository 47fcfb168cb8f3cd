// quindora-query run on the sample catalogue against the real main window after the
// same choices: the same articles in the grid's columns, the same values offered,
// each with the same count of articles.
#include "support/mainwindow.h"
#include "selectionfixture.h"

#include "widgets/itemroles.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

using namespace fixture;

namespace {

// Paths of the sample catalogue and of its rules workbook in the program folder. query passes both
// to every run, and the window test loads the same pair, so the two sides read the same data.
const QString Example = QStringLiteral(QUINDORA_BIN_DIR "/Example.xlsx");
const QString Config = QStringLiteral(QUINDORA_BIN_DIR "/Config.xlsx");

// Title and value of each choice, in the order they are made.
using Choices = QList<QPair<QString, QString>>;

// Runs quindora-query on Example with --rules Config and the extra arguments, and returns its
// standard output as lines. A run that passes the 60-second wait or ends with a nonzero exit code
// returns one line holding the error text instead, so the comparison with the grid fails and shows
// why.
QStringList query(const QStringList &extra)
{
    QProcess p;
    p.start(QStringLiteral(QUINDORA_BIN_DIR "/quindora-query"), QStringList{Example, QStringLiteral("--rules"), Config} + extra);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("quindora-query failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    // Splitting on '\n' leaves an empty last piece when the output ends in a newline: "a\nb\n"
    // gives ["a","b",""]. Dropping it makes the list match windowGrid, which has one entry per
    // row. Empty output gives [""] and so becomes an empty list, which matches a grid with no
    // rows.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Renders the filtered grid the way quindora-query prints it: one line per row, with the cells of
// every column of nonzero width joined by tabs. Columns of width 0 are hidden in the window, so
// they are left out here.
QStringList windowGrid(const FilteredGrid &SG)
{
    QStringList lines;
    for (int r = 0; r < SG.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < SG.colCount(); ++c)
            if (SG.colWidth(c) != 0)
                cells << SG.cell(c, r);
        lines << cells.join(u'\t');
    }
    return lines;
}

} // namespace

// Compares quindora-query with the main window after the same choices. It then checks, case by
// case, the exit codes and the Italian messages the command line gives for bad input.
class TestQueryAgainstWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameArticlesValuesAndCounts_data();
    void sameArticlesValuesAndCounts();
    void faultsAreSaidInItalian_data();
    void faultsAreSaidInItalian();
};

// Each row is a list of (title, value) choices, made in order in the window and passed in the same
// order to the program.
void TestQueryAgainstWindow::sameArticlesValuesAndCounts_data()
{
    QTest::addColumn<Choices>("choices");
    QTest::newRow("nothing chosen") << Choices{};
    QTest::newRow("one value") << Choices{{"Grado IP", "IP65"}};
    QTest::newRow("two parameters") << Choices{{"Grado IP", "IP65"}, {"Marca", "Kelvia"}};
    // "10<>40" contains "<>", so it is passed with --range, and "No" is passed with --set.
    QTest::newRow("a range and a value") << Choices{{"Potenza (W)", "10<>40"}, {"Dimmerabile", "No"}};
}

void TestQueryAgainstWindow::sameArticlesValuesAndCounts()
{
    QFETCH(Choices, choices);
    if (!QFileInfo::exists(Example))
        QSKIP("the sample catalogue is not in the program folder");
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    useLayout(w, Affiancato, false);
    testwin::configPanel(w).FilenameEdit1->setText(Example);
    testwin::configPanel(w).FilenameEdit2->setText(Config);
    // The spy exists before the click, and its count is checked right after the click returns, so
    // the load must end and emit loaded exactly once while the click is being handled.
    QSignalSpy loaded(&testwin::loadSequence(w), &LoadSequence::loaded);
    QTest::mouseClick(ui::find<QToolButton>(w, "sbLoad"), Qt::LeftButton);
    QCOMPARE(loaded.count(), 1);

    const FilteredGrid &SG = w.catalogue().SG;
    ParameterPanel &panel = testwin::parameterPanel(w);
    // Finds the first grid column that has this title and also has a parameter in the panel. It
    // returns -1 when there is none, which fails the QVERIFY2 below with the title as its message.
    auto columnOf = [&](const QString &title) {
        for (int c = 0; c < SG.colCount(); ++c)
            if (panel.hasParameter(c) && SG.title(c) == title)
                return c;
        return -1;
    };
    QStringList args;
    for (const auto &[title, value] : choices) {
        const int c = columnOf(title);
        QVERIFY2(c >= 0, qPrintable(title));
        // A new spy for each choice makes waitRefresh wait for the refresh that this choice's
        // typing causes, not for an earlier one.
        QSignalSpy refreshes(&testwin::searchController(w), &SearchController::refreshed);
        ValueBox *box = panel.parameter(c).box;
        box->setFocus();
        QTest::keyClicks(box->lineEdit(), value);
        QVERIFY(waitRefresh(refreshes));
        // Builds the arguments in the order the choices were made, as "title=value" after --range
        // or --set.
        args << (value.contains(QLatin1String("<>")) ? QStringLiteral("--range") : QStringLiteral("--set"))
             << title + u'=' + value;
    }

    // The program's rows must equal the window's grid line for line, in the same order.
    QCOMPARE(query(args), windowGrid(SG));

    // "TITLE\tVALUE" -> count, as the program prints them.
    QMap<QString, QString> printed;
    QStringList order;
    // With --offered, each line is title, value and count, separated by tabs. printed maps
    // "title\tvalue" to the count, and order keeps the program's order for the last comparison.
    for (const QString &line : query(args + QStringList{QStringLiteral("--offered")})) {
        const QStringList f = line.split(u'\t');
        QCOMPARE(f.size(), 3);
        printed.insert(f[0] + u'\t' + f[1], f[2]);
        order << f[0] + u'\t' + f[1];
    }
    QStringList shown;
    // Walks the panel's parameter columns in grid order and reads each box's list. Each line of
    // the list gives a key from the marked text and a count from the note role.
    for (int c = 0; c < SG.colCount(); ++c) {
        if (!panel.hasParameter(c))
            continue;
        const ValueBox *box = panel.parameter(c).box;
        const QAbstractItemModel &m = *box->model();
        for (int r = 0; r < m.rowCount(); ++r) {
            // The program prints values as stored, markers and all, as --set takes them.
            const QString key = SG.title(c) + u'\t' + m.index(r, 0).data(widgets::MarkedTextRole).toString();
            const QString count = m.index(r, 0).data(widgets::NoteRole).toString();
            // A chosen parameter keeps the list it had when chosen: its counts agree.
            if (box->isChosen())
                QCOMPARE(printed.value(key, QStringLiteral("0")), count);
            else
                shown << key + u'\t' + count;
        }
    }
    // Lists the program's unchosen lines in the program's order. Comparing them with shown, which
    // was built in panel order, checks the order of the values as well as their counts.
    QStringList unchosen;
    for (const QString &key : order) {
        const int c = columnOf(key.section(u'\t', 0, 0));
        if (!panel.parameter(c).box->isChosen())
            unchosen << key + u'\t' + printed.value(key);
    }
    QCOMPARE(unchosen, shown);
}

// Each row gives the arguments, the expected exit code, a text stdout must start with and a text
// stderr must contain. An empty out or err means that stream must be empty.
void TestQueryAgainstWindow::faultsAreSaidInItalian_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // In these rows, bad arguments exit with 2, and files that cannot be opened as a catalogue
    // exit with 1.
    QTest::newRow("unknown title") << QStringList{Example, "--set", "Nessuno=1"} << 2 << QString()
                                   << "quindora-query: parametro di ricerca sconosciuto: \"Nessuno\"";
    QTest::newRow("missing file") << QStringList{"non-esiste.xlsx"} << 1 << QString()
                                  << "Il file [non-esiste.xlsx] non esiste.";
    // "@junk" is replaced in the test with the path of a text file named testo.xlsx.
    QTest::newRow("unreadable file") << QStringList{"@junk"} << 1 << QString()
                                     << "Il file non è una cartella di lavoro .xls, .xlsx o .ods, né un testo .csv o .txt.";
    QTest::newRow("range without bounds") << QStringList{Example, "--range", "Potenza (W)=10"} << 2 << QString()
                                          << "intervallo non valido: \"Potenza (W)=10\"";
    QTest::newRow("range with a word") << QStringList{Example, "--range", "Potenza (W)=1<>molti"} << 2 << QString()
                                       << "intervallo non valido";
    QTest::newRow("choice without a title") << QStringList{Example, "--set", "=IP65"} << 2 << QString()
                                            << "scelta non valida";
    // --help and --version exit with 0, and write only to stdout.
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Uso: quindora-query CATALOGO" << QString();
    QTest::newRow("version") << QStringList{"--version"} << 0 << "quindora-query 2." << QString();
}

void TestQueryAgainstWindow::faultsAreSaidInItalian()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // "@junk": a file of text named as a workbook.
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("testo.xlsx"));
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("non sono un catalogo\n");
    f.close();
    // replaceInStrings changes "@junk" wherever it occurs inside each argument, not only when an
    // argument is exactly that text.
    args.replaceInStrings(QStringLiteral("@junk"), junk);
    QProcess p;
    p.start(QStringLiteral(QUINDORA_BIN_DIR "/quindora-query"), args);
    QVERIFY(p.waitForFinished(60000));
    const QString stdoutText = QString::fromUtf8(p.readAllStandardOutput());
    const QString stderrText = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), exitCode);
    // For stdout the expected text must be a prefix; for stderr it may appear anywhere. The actual
    // text is printed when the check fails.
    QVERIFY2(out.isEmpty() ? stdoutText.isEmpty() : stdoutText.startsWith(out), qPrintable(stdoutText));
    QVERIFY2(err.isEmpty() ? stderrText.isEmpty() : stderrText.contains(err), qPrintable(stderrText));
}

QTEST_MAIN(TestQueryAgainstWindow)
#include "tst_queryagainstwindow.moc"
