// The sample catalogue that the build writes into the program folder, read back the
// way "Lettura" reads it.
#include "catalogue/core/applicaregole.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/preparagriglie.h"
#include "../core/gridlines.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Resolves a name inside the build's binary folder, given at compile time as QUINDORA_BIN_DIR; the
// sample workbooks, the data folder and the sample generator are all looked up through it.
QString bin(const QString &name) { return QDir(QUINDORA_BIN_DIR).filePath(name); }

// Finds a column by the exact text of its row-0 title, scanning left to right so the first match
// wins. It returns -1 when no title matches, and callers check for >= 0 before using the index.
int column(const ColumnStore &g, const QString &title)
{
    for (int c = 0; c < g.colCount(); ++c) {
        if (g.cell(c, 0) == title)
            return c;
    }
    return -1;
}

// How many cells of a column satisfy `pred`.
template <class Pred> int count(const ColumnStore &g, int col, Pred pred)
{
    int n = 0;
    // Row 0 holds the titles, so counting starts at row 1; the column index is not checked here.
    for (int r = 1; r < g.rowCount(); ++r)
        n += pred(g.cell(col, r)) ? 1 : 0;
    return n;
}

} // namespace

class TestSample : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void catalogueShape();
    void rulesGiveEveryMarkerAndColumn();
    void cellTexts_data();
    void cellTexts();
    void picturesAreDistinctWithAFewMissing();
    void benchmarkCatalogueBothWays();

private:
    // The catalogue is loaded once by initTestCase and then only read by the other tests, so their
    // order does not matter.
    Catalogue cat;
};

void TestSample::initTestCase()
{
    // The Italian locale is passed for both workbooks, while the benchmark test reads its files
    // without one.
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    SilentReporter rep;
    ColumnStore asRead;
    QVERIFY(LeggiTabellaXLS(bin("Example.xlsx"), QString(), asRead, "Lettura file", false, rep, italian));
    QVERIFY(LeggiTabellaXLS(bin("Config.xlsx"), QString(), cat.SGConf, "Lettura file", false, rep, italian));
    cat.WorkDir = QUINDORA_BIN_DIR;
    // WorkDir is set before the rules are applied, and the test below expects MediaDir to be the
    // data folder under it. PreparaGriglie takes asRead by move, so it runs last and asRead is not
    // used afterwards.
    ApplicaRegole(cat, asRead);
    PreparaGriglie(cat, std::move(asRead));
}

void TestSample::catalogueShape()
{
    // At least 300 articles plus the title row, and the shown grid SG has as many rows as the full
    // one.
    QVERIFY(cat.SGDB.rowCount() >= 301);
    QVERIFY(cat.SGDB.colCount() >= 20);
    QCOMPARE(cat.SG.rowCount(), cat.SGDB.rowCount());
    QCOMPARE(cat.SGDB.cell(CodiceOwner, 0), "Codice");
    QCOMPARE(cat.SGDB.cell(CodiceProduttore, 0), "Codice produttore");
    QCOMPARE(cat.SGDB.cell(MarcaProduttore, 0), "Marca");
    // Every rules row names the catalogue column at its place.
    QCOMPARE(cat.SGConf.rowCount() - 1, cat.SGDB.colCount());
    for (int c = 0; c < cat.SGDB.colCount(); ++c)
        QVERIFY(cat.SGDB.cell(c, 0).endsWith(cat.SGConf.cell(0, c + 1)));
}

void TestSample::rulesGiveEveryMarkerAndColumn()
{
    const ColumnStore &g = cat.SGDB;
    // In SGDB titles keep their marker prefix. The shown grid drops the "+", gives "!Note" and
    // "#EAN" zero width, and takes "!Foto" as the media column.
    for (const char *t : {"+Potenza (W)", "+Prezzo (€)", ">Applicazioni", "#EAN", "!Note", "!Foto"})
        QVERIFY2(column(g, t) >= 0, t);
    QCOMPARE(cat.SG.title(column(g, "+Potenza (W)")), "Potenza (W)");
    QCOMPARE(cat.SG.colWidth(column(g, "!Note")), 0);
    QCOMPARE(cat.SG.colWidth(column(g, "#EAN")), 0);
    QCOMPARE(cat.MediaIndex, column(g, "!Foto"));
    // MediaDir uses native separators, so the expected path is converted the same way.
    QCOMPARE(cat.MediaDir, bin("data").replace('/', QDir::separator()));
    QCOMPARE((QList<int>{cat.TheCode1, cat.TheCode2}), (QList<int>{CodiceProduttore, CodiceOwner}));
    QCOMPARE((QList<int>{cat.Search1, cat.Search2}), (QList<int>{MarcaProduttore, CodiceOwner}));
}

void TestSample::cellTexts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("atLeast");
    // Each row gives a column title, a text to look for and the least number of article cells that
    // must contain it; for "-" the whole cell must equal it.
    QTest::newRow("decimal comma") << "+Efficienza (lm/W)" << "," << 100;
    QTest::newRow("bold runs") << "Descrizione" << "[b:" << 20;
    QTest::newRow("italic runs") << "Descrizione" << "[i:" << 20;
    QTest::newRow("underlined runs") << "Descrizione" << "[u:" << 3;
    QTest::newRow("two-line notes") << "!Note" << "$" << 10;
    QTest::newRow("zeroes shown as -") << "Sconto (%)" << "-" << 3;
    QTest::newRow("lists to search in") << ">Applicazioni" << ", " << 250;
}

void TestSample::cellTexts()
{
    QFETCH(QString, title);
    QFETCH(QString, kind);
    QFETCH(int, atLeast);
    const int col = column(cat.SGDB, title);
    QVERIFY(col >= 0);
    // For "-" only an exact match counts, so dashes inside longer texts are not counted; every
    // other kind matches anywhere in the cell.
    const int n = count(cat.SGDB, col, [&](const QString &s) { return kind == "-" ? s == kind : s.contains(kind); });
    QVERIFY2(n >= atLeast, qPrintable(QString::number(n)));
}

void TestSample::picturesAreDistinctWithAFewMissing()
{
    const QDir data(cat.MediaDir);
    // The placeholder picture in the data folder is expected to be 320 by 240.
    QCOMPARE(QImage(data.filePath("NoImg.jpg")).size(), QSize(320, 240));
    QSet<QByteArray> hashes;
    int missing = 0;
    int unnamed = 0;
    // Each article's picture name falls in one case: empty, a file that cannot be opened, or a
    // readable file whose SHA-1 goes into the set.
    for (int r = 1; r < cat.SGDB.rowCount(); ++r) {
        const QString name = cat.SGDB.cell(cat.MediaIndex, r);
        QFile f(data.filePath(name));
        if (name.isEmpty())
            ++unnamed;
        else if (!f.open(QIODevice::ReadOnly))
            ++missing;
        else
            hashes.insert(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    // The set must be as large as the count of readable files, so no two pictures share their
    // bytes. With 300 articles, 3 missing and 1 unnamed, 296 hashes are expected.
    QCOMPARE(hashes.size(), cat.SGDB.rowCount() - 1 - missing - unnamed);
    QVERIFY2(missing >= 2 && missing <= 10, qPrintable(QString::number(missing)));
    QVERIFY(unnamed >= 1);
}

void TestSample::benchmarkCatalogueBothWays()
{
    // The benchmark catalogue, with texts in a shared table (as Excel writes them) and
    // inline in the cells (libxlsxwriter's constant-memory mode): the same grid.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shared = dir.filePath("shared.xlsx"), inlined = dir.filePath("inline.xlsx");
    // The generator writes the same 50 rows twice, once with a shared string table and once with
    // --inline-strings.
    QCOMPARE(QProcess::execute(bin("quindora-make-sample"), {"--rows", "50", "--out", shared}), 0);
    QCOMPARE(QProcess::execute(bin("quindora-make-sample"), {"--rows", "50", "--out", inlined, "--inline-strings"}), 0);
    SilentReporter rep;
    ColumnStore a, b;
    QVERIFY(LeggiTabellaXLS(shared, QString(), a, "Lettura file", false, rep));
    QVERIFY(LeggiTabellaXLS(inlined, QString(), b, "Lettura file", false, rep));
    // 25 columns and 51 rows: the title row plus 50 articles.
    QCOMPARE(a.colCount(), 25);
    QCOMPARE(a.rowCount(), 51);
    QCOMPARE(b.colCount(), a.colCount());
    QCOMPARE(b.rowCount(), a.rowCount());
    for (int c = 0; c < a.colCount(); ++c) {
        QVERIFY(!a.cell(c, 0).isEmpty());
        // Every column must read as the same texts from both files.
        QCOMPARE(columnTexts(b, c), columnTexts(a, c));
    }
    // With zero rows the generator refuses and exits with status 1.
    QCOMPARE(QProcess::execute(bin("quindora-make-sample"), {"--rows", "0", "--out", shared}), 1);
}

QTEST_MAIN(TestSample)
#include "tst_sample.moc"
