// quindora-read [--sheet NAME] FILE: prints one sheet as Quindora holds it after
// reading it, one line per grid row, cells joined by a TAB. For users who script
// their catalogues, and for the benchmarks.
#include "catalogue/core/leggitabellaxls.h"
#include "quindora_version.h"
#include "util/core/filenames.h"
#include "util/core/numericlocale.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {

// The log and the status bar stay silent; what a window would show in a box,
// and the missing-file line, go to standard error.
class StderrReporter : public SilentReporter
{
public:
    void Messaggio(const QString &s) override { print(s); }
    void information(const QString &s) override { print(s); }

private:
    static void print(const QString &s) { std::fprintf(stderr, "%s\n", s.toUtf8().constData()); }
};

void printGrid(const ColumnStore &SG)
{
    std::string line;
    for (int r = 0; r < SG.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < SG.colCount(); ++c) {
            if (c > 0)
                line += '\t';
            line += SG.textOf(c, r).toUtf8().toStdString();
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
}

const char Usage[] =
    "Uso: quindora-read [--sheet NOME] FILE\n"
    "Stampa un foglio di una cartella di lavoro (.xls, .xlsx) come Quindora lo legge.\n"
    "\n"
    "Una riga per ogni riga del foglio (le righe vuote omesse), le celle separate da un TAB,\n"
    "numeri e date nel formato regionale di LANG/LC_ALL, le parti formattate segnate con\n"
    "\"[b:\", \"[i:\", \"[u:\" ... \"]\". FILE si intende nella cartella di lavoro.\n"
    "\n"
    "  --sheet NOME  il foglio con questo nome (senza: il primo)\n"
    "  --help        mostra questo aiuto ed esce\n"
    "  --version     mostra la versione ed esce\n"
    "\n"
    "Esce con 1 quando il file manca, non si può leggere o non ha il foglio: il messaggio\n"
    "di Quindora, che dice il perché, va sull'errore standard.\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    util::keepCNumbers();
    // A file name that is not UTF-8 (Latin-1 from an old disk) keeps its bytes.
    QStringList args = util::argumentsAsFileNames(argc, argv);
    // A file really named so is still read as ./--help.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args.contains(QLatin1String("--version"))) {
        std::printf("quindora-read %s\n", version::Text);
        return 0;
    }
    QString sheet;
    if (args.size() >= 2 && args.first() == QLatin1String("--sheet")) {
        sheet = args.at(1);
        args = args.mid(2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "uso: quindora-read [--sheet NOME] FILE\nProva \"quindora-read --help\".\n");
        return 2;
    }
    // A relative path is taken from the working directory, and shown as typed.
    ColumnStore SG;
    StderrReporter rep;
    if (!LeggiTabellaXLS(args.first(), sheet, SG, QStringLiteral("quindora-read"), false, rep))
        return 1;
    printGrid(SG);
    return 0;
}
