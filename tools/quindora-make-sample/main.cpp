// quindora-make-sample [--dir DIR] [--articles N]
//   writes the sample catalogue (Example.xlsx, Config.xlsx, data/) into DIR, by
//   default the folder of this program (the program folder of Quindora).
// quindora-make-sample --rows N --out FILE [--inline-strings]
//   writes a large catalogue of N articles and 25 columns, without pictures.
// quindora-make-sample --placeholder FILE
//   writes the placeholder picture (PNG) that the program carries inside itself.
#include "samplepictures.h"
#include "samplewriter.h"
#include "util/core/numericlocale.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Only the sample's pictures need the drawing half of Qt; they are drawn without a
    // display, since the build runs this tool.
    bool large = false;
    for (int i = 1; i < argc; ++i)
        large = large || QByteArray(argv[i]).startsWith("--rows") || QByteArray(argv[i]).startsWith("--out");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(large ? new QCoreApplication(argc, argv) : new QGuiApplication(argc, argv));
    util::keepCNumbers();

    QCommandLineParser cl;
    cl.setApplicationDescription("Scrive il catalogo di esempio di Quindora.");
    cl.addHelpOption();
    const QCommandLineOption dirOpt("dir", "Cartella del programma.", "DIR", QCoreApplication::applicationDirPath());
    const QCommandLineOption articlesOpt("articles", "Articoli del catalogo di esempio.", "N", "320");
    const QCommandLineOption rowsOpt("rows", "Articoli del catalogo grande.", "N");
    const QCommandLineOption outOpt("out", "File del catalogo grande.", "FILE");
    const QCommandLineOption inlineOpt("inline-strings", "Testi nelle celle, senza tabella condivisa.");
    const QCommandLineOption placeholderOpt("placeholder", "Immagine sostitutiva del programma (PNG).", "FILE");
    cl.addOptions({dirOpt, articlesOpt, rowsOpt, outOpt, inlineOpt, placeholderOpt});
    cl.process(*app);

    if (cl.isSet(placeholderOpt)) {
        const QString file = cl.value(placeholderOpt);
        return drawNoImage().save(file, "PNG") ? 0 : fail("Impossibile scrivere [" + file + "]");
    }

    QString error;
    if (cl.isSet(rowsOpt) || cl.isSet(outOpt)) {
        bool ok = false;
        const int rows = cl.value(rowsOpt).toInt(&ok);
        if (!ok || rows < 1 || rows > 1048575 || cl.value(outOpt).isEmpty())
            return fail("uso: quindora-make-sample --rows N --out FILE [--inline-strings] (1 <= N <= 1048575)");
        return writeLargeCatalogue(cl.value(outOpt), rows, cl.isSet(inlineOpt), &error) ? 0 : fail(error);
    }

    bool ok = false;
    const int articles = cl.value(articlesOpt).toInt(&ok);
    if (!ok || articles < 1 || articles > 100000)
        return fail("uso: quindora-make-sample [--dir DIR] [--articles N] (1 <= N <= 100000)");
    const QString dir = cl.value(dirOpt);
    if (!writeSampleWorkbooks(dir, articles, &error) || !writeSamplePictures(dir, articles, &error))
        return fail(error);
    return 0;
}
