// quindora-bench read: reads a large .xlsx, .xls, .ods and .csv into the program's
// grid and, side by side in the same run, with the established readers
// (scripts/bench-peers.sh installs them); plain decompression, FreeXL and cat as the
// yardsticks.
#include "benchcommand.h"
#include "measuredrun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <optional>
#include <vector>

#ifndef QUINDORA_SOURCE_DIR
// When the build does not define the source folder, the peer scripts are looked for under the
// current directory.
#define QUINDORA_SOURCE_DIR "."
#endif

namespace {

// One reader to time: a command line run as a child process. A non-empty missing keeps it in the
// table as unavailable instead of running it, and discardOutput is handed to bench::runMedian
// unchanged.
struct Contender {
    QString name;
    QStringList argv;
    QString missing;        // why it cannot run here, empty when it can
    bool discardOutput = false;
};

// Pairs a contender with its measurement. m stays default-constructed when the contender was not
// run.
struct Result {
    Contender who;
    bench::Measured m;
};

QString binDir() { return QCoreApplication::applicationDirPath(); }
// The peer scripts are found through the source tree fixed at compile time, not next to the
// binary.
QString peersDir() { return QStringLiteral(QUINDORA_SOURCE_DIR "/tools/bench-peers"); }

// Searches PATH. nullopt when the program is absent, so callers use the result directly as a
// presence test.
std::optional<QString> tool(const QString &name)
{
    const QString p = QStandardPaths::findExecutable(name);
    return p.isEmpty() ? std::nullopt : std::optional<QString>(p);
}

// The module counts as installed when importing it exits with status 0; each call starts an
// interpreter.
bool pythonHas(const QString &module)
{
    return QProcess::execute("/usr/bin/python3", {"-c", "import " + module}) == 0;
}

// Every Python peer gets the file as its only argument after the script path.
Contender python(const QString &name, const QString &script, const QString &module, const QString &file)
{
    return {name, {"/usr/bin/python3", peersDir() + "/" + script, file},
            pythonHas(module) ? QString() : "manca il modulo python3 " + module};
}

enum class Kind { Xlsx, Xls, Ods, Csv };

// LibreOffice gets a profile folder inside the work folder, so runs share it with
// convertWithLibreOffice. Its output is discarded.
Contender libreOfficeToCsv(const QString &file, const QString &work)
{
    return {"LibreOffice", {"soffice", "--headless", "--norestore",
                            "-env:UserInstallation=file://" + work + "/lo-profile",
                            "--convert-to", "csv", "--outdir", work + "/lo-out", file},
            tool("soffice") ? QString() : "soffice mancante", true};
}

// The order is meaningful: printTable takes the first contender as the time baseline. That is
// unzip for .xlsx and .ods, cat for .csv, and FreeXL for .xls; the program itself always comes
// right after it. For example, an .ods gives unzip -p, Quindora and, unless disabled, LibreOffice.
std::vector<Contender> contenders(const QString &file, Kind kind, const QString &work, bool libreOffice)
{
    std::vector<Contender> c;
    const Contender quindora{"Quindora", {binDir() + "/quindora-bench", "read-grid", file}, {}};
    if (kind == Kind::Ods) {
        c.push_back({"unzip -p", {"unzip", "-p", file, "content.xml"}, tool("unzip") ? QString() : "unzip mancante",
                     true});
        c.push_back(quindora);
        if (libreOffice)
            c.push_back(libreOfficeToCsv(file, work));
        return c;
    }
    if (kind == Kind::Csv) {
        c.push_back({"cat", {"cat", file}, {}, true});
        c.push_back(quindora);
        return c;
    }
    const bool xlsx = kind == Kind::Xlsx;
    if (xlsx) {
        // When no parts are returned, unzip is marked missing with the same message even if it is
        // installed.
        const QStringList parts = bench::yardstickParts(file);
        c.push_back({"unzip -p", QStringList{"unzip", "-p", file} + parts,
                     tool("unzip") && !parts.isEmpty() ? QString() : "unzip mancante", true});
    } else {
        const QString freexl = binDir() + "/freexl_read";
        c.push_back({"FreeXL", {freexl, file}, QFileInfo::exists(freexl) ? QString() : "freexl_read non compilato (libfreexl-dev)"});
    }
    c.push_back(quindora);
    if (libreOffice)
        c.push_back(libreOfficeToCsv(file, work));
    // SheetJS counts as installed only when its package.json is present under the peers folder.
    const bool sheetjs = QFileInfo::exists(peersDir() + "/js/node_modules/xlsx/package.json");
    c.push_back({"SheetJS", {"node", "--max-old-space-size=16384", peersDir() + "/js/read_sheetjs.js", file},
                 tool("node") && sheetjs ? QString() : "SheetJS non installato"});
    if (xlsx)
        c.push_back(python("openpyxl", "read_openpyxl.py", "openpyxl", file));
    // xlrd is listed for both .xlsx and .xls, while openpyxl is listed only for .xlsx.
    c.push_back(python("xlrd", "read_xlrd.py", "xlrd", file));
    return c;
}

// LibreOffice writes `from` again as `to` (format by its suffix; the text as
// semicolon-separated UTF-8 with every text quoted, as Italian users save it).
bool convertWithLibreOffice(const QString &from, const QString &to, const QString &work)
{
    // The target's suffix picks the filter: anything not ending in .csv is written as .ods.
    const bool csv = to.endsWith(".csv");
    const QString filter = csv ? QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1") : QStringLiteral("ods");
    const QString outDir = work + "/lo-convert";
    QDir().mkpath(outDir);
    if (QProcess::execute("soffice", {"--headless", "--norestore", "-env:UserInstallation=file://" + work + "/lo-profile",
                                      "--convert-to", filter, "--outdir", outDir, from}) != 0)
        return false;
    // soffice names its output after the input's base name. For example, /w/catalogo-200000.xlsx
    // becomes /w/lo-convert/catalogo-200000.ods, which is then moved to the requested path;
    // QFile::rename fails if that path already exists.
    const QString made = outDir + "/" + QFileInfo(from).completeBaseName() + (csv ? ".csv" : ".ods");
    return QFile::rename(made, to);
}

// The benchmark inputs are made once and kept in the work folder; the .ods and the
// .csv are the .xlsx written again by LibreOffice.
bool ensureInput(const QString &path, Kind kind, int rows, const QString &xlsx, const QString &work)
{
    // An existing file is reused as is, without checking its rows. Changing --rows still makes
    // fresh inputs because the default names carry the row count.
    if (QFileInfo::exists(path))
        return true;
    std::printf("Preparo %s (%d righe)...\n", qPrintable(path), rows);
    std::fflush(stdout);
    const QString maker = binDir() + "/quindora-make-sample";
    switch (kind) {
    case Kind::Xlsx:
        return QProcess::execute(maker, {"--rows", QString::number(rows), "--out", path}) == 0;
    case Kind::Xls:
        return QProcess::execute("bash", {peersDir() + "/make-xls.sh", maker, QString::number(rows), path}) == 0;
    case Kind::Ods:
    case Kind::Csv:
        // Needs the .xlsx already in place, which runRead's loop order guarantees by preparing it
        // first.
        return tool("soffice") && convertWithLibreOffice(xlsx, path, work);
    }
    return false;
}

QString ratio(double a, double b)
{
    // Prints "-" when the divisor is zero or negative. For example, 3.0 s against 1.5 s gives
    // "2.00".
    return b > 0 ? QString::number(a / b, 'f', 2) : QStringLiteral("-");
}

// Finds the first result with that name that succeeded; failed or unrun ones count as absent.
const Result *find(const std::vector<Result> &rs, const QString &name)
{
    for (const Result &r : rs) {
        if (r.who.name == name && r.m.ok)
            return &r;
    }
    return nullptr;
}

void printTable(const QString &file, const std::vector<Result> &rs)
{
    // Only the first result can be the baseline. If it failed or was not run, no time ratios are
    // printed instead of falling back to another reader.
    const Result *base = rs.empty() || !rs.front().m.ok ? nullptr : &rs.front();
    const Result *sheetjs = find(rs, "SheetJS");
    std::printf("\n== %s (%.1f MB)\n", qPrintable(QFileInfo(file).fileName()), QFileInfo(file).size() / 1048576.0);
    // The ratio header uses the baseline's first word, so "unzip -p" gives "tempo/unzip".
    std::printf("%-12s %9s %9s %12s %14s  %s\n", "lettore", "tempo s", "picco MB",
                qPrintable("tempo/" + (base ? base->who.name.section(' ', 0, 0) : QString("base"))),
                "memoria/SheetJS", "letto");
    for (const Result &r : rs) {
        if (!r.who.missing.isEmpty()) {
            std::printf("%-12s non disponibile: %s\n", qPrintable(r.who.name), qPrintable(r.who.missing));
            continue;
        }
        if (!r.m.ok) {
            std::printf("%-12s errore: %s\n", qPrintable(r.who.name), r.m.err.trimmed().constData());
            continue;
        }
        // Peak memory comes in kB and is shown in MB; the last column is whatever the reader
        // printed on its standard output.
        std::printf("%-12s %9.2f %9.1f %12s %14s  %s\n", qPrintable(r.who.name), r.m.seconds, r.m.peakKB / 1024.0,
                    qPrintable(base ? ratio(r.m.seconds, base->m.seconds) : "-"),
                    qPrintable(sheetjs ? ratio(r.m.peakKB, sheetjs->m.peakKB) : "-"),
                    r.m.out.trimmed().constData());
    }
    std::fflush(stdout);
}

// Contenders run one after another, each its median over runs. The unavailable ones are still
// added so the table can list them.
std::vector<Result> measure(const QString &file, Kind kind, const QString &work, bool libreOffice, int runs)
{
    std::vector<Result> rs;
    for (const Contender &c : contenders(file, kind, work, libreOffice)) {
        Result r{c, {}};
        if (c.missing.isEmpty()) {
            std::fprintf(stderr, "  %s...\n", qPrintable(c.name));
            r.m = bench::runMedian(c.argv, runs, c.discardOutput);
        }
        rs.push_back(r);
    }
    return rs;
}

int runRead(const QStringList &args)
{
    QCommandLineParser cl;
    const QCommandLineOption xlsxOpt("xlsx", "Catalogo .xlsx (altrimenti creato).", "FILE");
    const QCommandLineOption xlsOpt("xls", "Catalogo .xls (altrimenti creato).", "FILE");
    const QCommandLineOption rowsOpt("rows", "Righe del .xlsx creato.", "N", "200000");
    const QCommandLineOption xlsRowsOpt("xls-rows", "Righe del .xls creato.", "N", "60000");
    const QCommandLineOption runsOpt("runs", "Misure per lettore (mediana).", "K", "3");
    const QCommandLineOption workOpt("work", "Cartella di lavoro.", "DIR", QDir::tempPath() + "/quindora-bench");
    const QCommandLineOption odsOpt("ods", "Catalogo .ods (altrimenti il .xlsx convertito da LibreOffice).", "FILE");
    const QCommandLineOption csvOpt("csv", "Catalogo .csv (altrimenti il .xlsx convertito da LibreOffice).", "FILE");
    const QCommandLineOption noLoOpt("no-libreoffice", "Senza LibreOffice.");
    cl.addOptions({xlsxOpt, xlsOpt, odsOpt, csvOpt, rowsOpt, xlsRowsOpt, runsOpt, workOpt, noLoOpt});
    // The parser treats the first element as the program name, hence the leading "read".
    if (!cl.parse(QStringList{"read"} + args)) {
        std::fprintf(stderr, "%s\n", qPrintable(cl.errorText()));
        return 2;
    }
    const QString work = QDir(cl.value(workOpt)).absolutePath();
    QDir().mkpath(work);
    const int rows = cl.value(rowsOpt).toInt();
    const int xlsRows = cl.value(xlsRowsOpt).toInt();
    // Without --xlsx, the path is derived from the work folder and the row count, for example
    // work/catalogo-200000.xlsx.
    const QString xlsx = cl.isSet(xlsxOpt) ? cl.value(xlsxOpt) : work + QString("/catalogo-%1.xlsx").arg(rows);
    const QString xls = cl.isSet(xlsOpt) ? cl.value(xlsOpt) : work + QString("/catalogo-%1.xls").arg(xlsRows);
    const QString ods = cl.isSet(odsOpt) ? cl.value(odsOpt) : work + QString("/catalogo-%1.ods").arg(rows);
    const QString csv = cl.isSet(csvOpt) ? cl.value(csvOpt) : work + QString("/catalogo-%1.csv").arg(rows);
    // A non-numeric or zero --runs gives 0 from toInt and is raised to 1.
    const int runs = std::max(1, cl.value(runsOpt).toInt());
    const bool lo = !cl.isSet(noLoOpt);

    int status = 0;
    // The .xlsx comes first because the .ods and .csv are converted from it. The .xls uses its own
    // row count, by default 60000 against 200000.
    for (const auto &[file, kind, n] : {std::tuple{xlsx, Kind::Xlsx, rows}, std::tuple{xls, Kind::Xls, xlsRows},
                                        std::tuple{ods, Kind::Ods, rows}, std::tuple{csv, Kind::Csv, rows}}) {
        // A format that cannot be prepared is skipped; the others still run, but the exit status
        // becomes 1.
        if (!ensureInput(file, kind, n, xlsx, work)) {
            std::fprintf(stderr, "Impossibile preparare [%s].\n", qPrintable(file));
            status = 1;
            continue;
        }
        const std::vector<Result> rs = measure(file, kind, work, lo, runs);
        printTable(file, rs);
        // The run fails when the program's own reader did not succeed, whatever the peers did.
        if (!find(rs, "Quindora"))
            status = 1;
    }
    return status;
}

// Registration happens during static initialisation; the flag itself is never read.
const bool registered = bench::add(
    "read", "read [--xlsx FILE] [--xls FILE] [--ods FILE] [--csv FILE] [--rows N] [--xls-rows N] [--runs K] "
            "[--work DIR] [--no-libreoffice]",
    runRead);

} // namespace
