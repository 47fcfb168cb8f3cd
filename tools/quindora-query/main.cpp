// quindora-query CATALOGUE [options]: the search of the window from the command line.
// The same reading, rules, grids and refresh as "Lettura" and the parameter panel;
// prints the matching articles as quindora-read prints a sheet, or with --offered
// every value each parameter offers and the articles it leads to.
#include "catalogue/core/applicaregole.h"
#include "catalogue/core/leggitabellaxls.h"
#include "catalogue/core/preparagriglie.h"
#include "queryargs.h"
#include "querysearch.h"
#include "quindora_version.h"
#include "util/core/filenames.h"
#include "util/core/numericlocale.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <string>

namespace {

class StderrReporter : public SilentReporter
{
public:
    void Messaggio(const QString &s) override { print(s); }
    void information(const QString &s) override { print(s); }
    static void print(const QString &s) { std::fprintf(stderr, "%s\n", s.toUtf8().constData()); }
};

void printLine(const QStringList &cells)
{
    const std::string line = cells.join(u'\t').toUtf8().toStdString() + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// The grid's columns: those it does not hide.
void printMatches(const FilteredGrid &SG)
{
    for (int r = 0; r < SG.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < SG.colCount(); ++c)
            if (SG.colWidth(c) != 0)
                cells << SG.cell(c, r);
        printLine(cells);
    }
}

void printOffered(const FilteredGrid &SG, const search::RefreshOutcome &out)
{
    for (const search::ParamOutcome &p : out.params)
        for (qsizetype i = 0; i < p.values.size(); ++i)
            printLine({SG.title(p.col), p.values.at(i), QString::number(p.values.count(i))});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    util::keepCNumbers();
    // A file name that is not UTF-8 (Latin-1 from an old disk) keeps its bytes.
    const QueryArgs a = parseQueryArgs(util::argumentsAsFileNames(argc, argv));
    if (a.help) {
        std::fputs(queryUsage().toUtf8().constData(), stdout);
        return 0;
    }
    if (a.version) {
        std::printf("quindora-query %s\n", version::Text);
        return 0;
    }
    if (!a.error.isEmpty()) {
        StderrReporter::print(QStringLiteral("quindora-query: ") + a.error);
        std::fputs(queryUsage().toUtf8().constData(), stderr);
        return 2;
    }

    Catalogue cat;
    StderrReporter rep;
    ColumnStore asRead;
    if (!LeggiTabellaXLS(a.catalogue, a.sheet, asRead, QStringLiteral("quindora-query"), false, rep))
        return 1;
    if (!a.rules.isEmpty()) {
        // A rules file that is not there is an error here, where the window would
        // quietly go without rules: a script asked for it by name.
        if (!LeggiTabellaXLS(a.rules, QString(), cat.SGConf, QStringLiteral("quindora-query"), false, rep))
            return 1;
        ApplicaRegole(cat, asRead);
    }
    PreparaGriglie(cat, std::move(asRead));
    CatalogueIndex index;
    index.build(cat.SGDB, CatalogueIndex::localeCollator());

    search::RefreshOutcome out;
    const QString error = runQuery(cat, index, a, out);
    if (!error.isEmpty()) {
        StderrReporter::print(QStringLiteral("quindora-query: ") + error);
        return 2;
    }
    if (a.offered)
        printOffered(cat.SG, out);
    else
        printMatches(cat.SG);
    return 0;
}
