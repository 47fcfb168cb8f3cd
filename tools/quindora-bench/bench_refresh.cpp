// quindora-bench refresh [--rows N] [--runs K]: the search refresh against SQLite.
// One catalogue of N rows x 25 columns in memory; both sides answer the same two
// questions, side by side in paired runs: every column's values with the articles each
// leads to with no choice, and with three choices the matching rows, the values of every
// other column with their counts, and each chosen column's counts under the other two.
// SQLite gets an index per column (COLLATE NOCASE) and answers with GROUP BY ... COUNT(*);
// our side its per-column index.
#include "benchcommand.h"
#include "benchstats.h"

#include "catalogue/core/filteredgrid.h"
#include "search/core/columnindex.h"
#include "search/core/filterengine.h"
#include "search/core/refresh.h"

#include <QElapsedTimer>
#include <QLocale>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Cols = 25;

// The table's column c as SQL names it: "c0", "c1"...
std::string columnName(int c)
{
    return std::string(1, 'c').append(std::to_string(c));
}

// Realistic columns: codes all distinct, a few with a handful of values in mixed
// case, some with thousands, numbers with a decimal comma, blanks and "0" here and there.
ColumnStore makeCatalogue(int rows)
{
    std::mt19937 rng(20261216);
    auto pick = [&rng](int n) { return int(rng() % uint32_t(n)); };
    const QStringList colours = {"rosso", "Rosso", "blu", "verde", "Verde", "nero", "bianco", "giallo",
                                 "grigio", "arancio", "viola", "marrone"};
    const QStringList titles = {"Codice", "Codice produttore", "Colore", "+Peso", "Marca", ">Descrizione",
                                "Materiale", "Finitura", "+Lunghezza", "+Larghezza", "Serie", "Classe",
                                "#Interno", "Norma", "+Diametro", "Confezione", "Paese", "Linea",
                                "+Prezzo", "Famiglia", "Tipo", "Attacco", "!Note", "Tensione", "Foto"};
    ColumnStore g(Cols, rows + 1);
    for (int c = 0; c < Cols; ++c)
        g.setCell(c, 0, titles[c]);
    for (int r = 1; r <= rows; ++r) {
        g.setCell(0, r, QStringLiteral("A%1").arg(r, 6, 10, QLatin1Char('0')));
        g.setCell(1, r, QStringLiteral("P-%1").arg(pick(60000)));
        g.setCell(2, r, colours[pick(colours.size())]);
        g.setCell(3, r, QStringLiteral("%1,%2").arg(pick(500)).arg(pick(10)));
        g.setCell(4, r, QStringLiteral("Marca %1").arg(pick(50)));
        g.setCell(5, r, QStringLiteral("articolo %1 serie %2").arg(pick(3000)).arg(QChar(u'A' + pick(3))));
        g.setCell(6, r, QStringLiteral("Materiale %1").arg(pick(8)));
        g.setCell(7, r, pick(10) == 0 ? QString() : QStringLiteral("fin %1").arg(pick(15)));
        g.setCell(8, r, QString::number(pick(2000)));
        g.setCell(9, r, QStringLiteral("%1,5").arg(pick(300)));
        g.setCell(10, r, QStringLiteral("S%1").arg(pick(1200)));
        g.setCell(11, r, QStringLiteral("Classe %1").arg(QChar(u'A' + pick(6))));
        g.setCell(12, r, QStringLiteral("int-%1").arg(pick(150000)));
        g.setCell(13, r, QStringLiteral("UNI EN %1").arg(1000 + pick(400)));
        g.setCell(14, r, QString::number(pick(80)));
        g.setCell(15, r, QStringLiteral("%1 pz").arg((1 + pick(20)) * 5));
        g.setCell(16, r, pick(2) ? QStringLiteral("Italia") : QStringLiteral("germania"));
        g.setCell(17, r, QStringLiteral("Linea %1").arg(pick(40)));
        g.setCell(18, r, QStringLiteral("%1,%2").arg(pick(900)).arg(pick(100), 2, 10, QLatin1Char('0')));
        g.setCell(19, r, QStringLiteral("Famiglia %1").arg(pick(25)));
        g.setCell(20, r, pick(20) == 0 ? QStringLiteral("0") : QStringLiteral("Tipo %1").arg(pick(30)));
        g.setCell(21, r, QStringLiteral("M%1").arg(4 + pick(20)));
        g.setCell(22, r, QStringLiteral("nota %1").arg(pick(5000)));
        g.setCell(23, r, QStringLiteral("%1 V").arg(QList<int>{12, 24, 110, 230, 400}[pick(5)]));
        g.setCell(24, r, QStringLiteral("foto%1.jpg").arg(r));
    }
    return g;
}

struct Choice
{
    int col;
    QString text;
};
const std::vector<Choice> ThreeChoices = {{2, "ROSSO"}, {6, "Materiale 3"}, {3, "100<>300"}};

search::RefreshInput input(const std::vector<Choice> &choices)
{
    search::RefreshInput in;
    in.codice = {0, QString(), true};
    in.produttore = {1, QString(), true};
    for (int c = 0; c < Cols; ++c) {
        if (c == 22) // "!": no parameter
            continue;
        search::ParamInput p{c, false, QString(), 0, {}, {}};
        for (const Choice &ch : choices) {
            if (ch.col == c) {
                p.chosen = true;
                p.text = ch.text;
                p.listCount = 10;
            }
        }
        in.params.push_back(p);
    }
    return in;
}

struct Sqlite
{
    sqlite3 *db = nullptr;
    ~Sqlite() { sqlite3_close(db); }
    void exec(const std::string &sql) const
    {
        char *err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "sqlite: %s\n", err);
            sqlite3_free(err);
        }
    }
};

void load(Sqlite &s, const ColumnStore &g)
{
    sqlite3_open(":memory:", &s.db);
    std::string create = "CREATE TABLE t(";
    std::string insert = "INSERT INTO t VALUES(";
    for (int c = 0; c < Cols; ++c) {
        create += (c ? ", c" : "c") + std::to_string(c) + " TEXT";
        insert += c ? ",?" : "?";
    }
    s.exec(create + ")");
    s.exec("BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(s.db, (insert + ")").c_str(), -1, &st, nullptr);
    for (int r = 1; r < g.rowCount(); ++r) {
        for (int c = 0; c < Cols; ++c) {
            const QByteArray v = g.cell(c, r).toUtf8();
            sqlite3_bind_text(st, c + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    s.exec("COMMIT");
    for (int c = 0; c < Cols; ++c)
        s.exec("CREATE INDEX i" + std::to_string(c) + " ON t(" + columnName(c) + " COLLATE NOCASE)");
    s.exec("ANALYZE");
}

std::string whereOf(const std::vector<Choice> &choices, int leaveOut = -1)
{
    std::string w;
    for (const Choice &ch : choices) {
        if (ch.col == leaveOut)
            continue;
        const std::string col = columnName(ch.col);
        std::string term;
        if (ch.text.contains(QLatin1String("<>"))) {
            const QString lo = ch.text.section(QLatin1String("<>"), 0, 0);
            const QString hi = ch.text.section(QLatin1String("<>"), 1);
            term = "CAST(REPLACE(" + col + ", ',', '.') AS REAL) BETWEEN " + lo.toStdString() + " AND " + hi.toStdString();
        } else {
            term = col + " = '" + ch.text.toStdString() + "' COLLATE NOCASE";
        }
        w += (w.empty() ? " WHERE " : " AND ") + term;
    }
    return w;
}

// The matching rows, then every other column's distinct values in case-insensitive order
// with their rows, then each chosen column's values with the rows the other choices leave.
// With choices the matching rows go to a temporary table first: SQLite's own plan for
// DISTINCT ... WHERE ... ORDER BY walks the NOCASE index and looks every row up, which is
// many times slower; the baseline is the better of the two.
size_t sqliteRefresh(const Sqlite &s, const std::vector<Choice> &choices)
{
    const std::string where = whereOf(choices);
    const std::string from = choices.empty() ? " FROM t" : " FROM m";
    size_t got = 0;
    auto run = [&](const std::string &sql) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(s.db, sql.c_str(), -1, &st, nullptr);
        std::vector<std::pair<std::string, int>> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char *text = sqlite3_column_text(st, 0);
            out.emplace_back(text ? reinterpret_cast<const char *>(text) : "",
                             sqlite3_column_count(st) > 1 ? sqlite3_column_int(st, 1) : 0);
        }
        sqlite3_finalize(st);
        got += out.size();
    };
    if (!choices.empty()) {
        s.exec("DROP TABLE IF EXISTS m");
        s.exec("CREATE TEMP TABLE m AS SELECT * FROM t" + where);
    }
    run("SELECT c0" + from);
    for (int c = 0; c < Cols; ++c) {
        if (c == 22 || std::any_of(choices.begin(), choices.end(), [c](const Choice &ch) { return ch.col == c; }))
            continue;
        const std::string col = columnName(c);
        run("SELECT " + col + ", COUNT(*)" + from + " GROUP BY " + col + " COLLATE NOCASE ORDER BY " + col +
            " COLLATE NOCASE");
    }
    for (const Choice &ch : choices) {
        const std::string col = columnName(ch.col);
        run("SELECT " + col + ", COUNT(*) FROM t" + whereOf(choices, ch.col) + " GROUP BY " + col +
            " COLLATE NOCASE ORDER BY " + col + " COLLATE NOCASE");
    }
    return got;
}

size_t ourRefresh(FilteredGrid &SG, const ColumnStore &SGDB, const CatalogueIndex &index, const search::RefreshInput &in)
{
    search::RestoreGrid(SG);
    const search::RefreshOutcome out = search::Aggiorna(SG, SGDB, index, in);
    size_t got = size_t(out.selected);
    for (const search::ParamOutcome &p : out.params)
        got += size_t(p.values.size());
    return got;
}

int run(const QStringList &args)
{
    const int rows = bench::intOption(args, "--rows", 200000);
    const int runs = bench::intOption(args, "--runs", 7);
    std::printf("catalogo: %d righe x %d colonne, locale %s\n", rows, Cols, qPrintable(QLocale().name()));
    const ColumnStore SGDB = makeCatalogue(rows);

    QElapsedTimer t;
    t.start();
    CatalogueIndex index;
    index.build(SGDB, CatalogueIndex::localeCollator());
    const double ourSetup = t.nsecsElapsed() / 1e6;
    t.restart();
    Sqlite db;
    load(db, SGDB);
    const double sqliteSetup = t.nsecsElapsed() / 1e6;
    std::printf("preparazione: indice %.0f ms, sqlite (insert + indici) %.0f ms, rapporto %.2f\n", ourSetup,
                sqliteSetup, ourSetup / sqliteSetup);

    FilteredGrid SG;
    SG.attach(&SGDB);
    const search::RefreshInput none = input({});
    search::RefreshInput three = input(ThreeChoices);
    // A chosen parameter keeps the list it offered before: its counts follow the others.
    search::RestoreGrid(SG);
    const search::RefreshOutcome offered = search::Aggiorna(SG, SGDB, index, none);
    for (size_t i = 0; i < three.params.size(); ++i)
        if (three.params[i].chosen)
            three.params[i].listed = offered.params[i].values;
    std::vector<double> rNone, rThree, rBoth;
    for (int i = 0; i < runs; ++i) {
        t.restart();
        const size_t a = ourRefresh(SG, SGDB, index, none);
        const double oN = t.nsecsElapsed() / 1e6;
        t.restart();
        const size_t b = sqliteRefresh(db, {});
        const double sN = t.nsecsElapsed() / 1e6;
        t.restart();
        const size_t c = ourRefresh(SG, SGDB, index, three);
        const double oT = t.nsecsElapsed() / 1e6;
        const int kept = SG.rowCount() - 1;
        t.restart();
        const size_t d = sqliteRefresh(db, ThreeChoices);
        const double sT = t.nsecsElapsed() / 1e6;
        rNone.push_back(oN / sN);
        rThree.push_back(oT / sT);
        rBoth.push_back((oN + oT) / (sN + sT));
        std::printf("giro %d: nessuna scelta %.1f / %.1f ms = %.3f (%zu / %zu valori); tre scelte %.1f / %.1f ms = %.3f "
                    "(%d articoli, %zu / %zu)\n",
                    i + 1, oN, sN, oN / sN, a, b, oT, sT, oT / sT, kept, c, d);
    }
    std::printf("nessuna scelta: refresh/sqlite = %.3f\n", bench::median(rNone));
    std::printf("tre scelte: refresh/sqlite = %.3f\n", bench::median(rThree));
    std::printf("refresh/sqlite = %.3f\n", bench::median(rBoth));
    return 0;
}

const bool registered = bench::add("refresh", "refresh [--rows N] [--runs K]", run);

} // namespace
