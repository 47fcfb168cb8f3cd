// quindora-make-shots OUTPUT-DIR
// Pictures of the program for the user's manual: the real main window, run from the
// program folder on the sample catalogue, drawn off screen into PNG files. Every step
// is a direct call on the window's own controls, so the pictures are the same at
// every build and no display, timer or network is involved.
#include "app/ui/application.h"
#include "app/ui/messageboxes.h"
#include "app/ui/tfrmmain.h"
#include "comparison/ui/comparison.h"
#include "presentation/ui/gallery.h"
#include "presentation/ui/productsheet.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/valuebox.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool save(TfrmMain &frm, const QString &dir, const char *name)
{
    settle();
    const QString file = QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (frm.grab().save(file))
        return true;
    std::fprintf(stderr, "quindora-make-shots: impossibile scrivere [%s]\n", qPrintable(file));
    return false;
}

// The column of the sample catalogue with this title, or -1.
int columnTitled(const TfrmMain &frm, const QString &title)
{
    const FilteredGrid &SG = frm.catalogue.SG;
    for (int c = 0; c < SG.colCount(); ++c)
        if (SG.title(c).trimmed() == title)
            return c;
    return -1;
}

// A choice as the user makes it: the value written into the parameter's box, then
// the refresh the program runs half a second later, run at once.
void choose(TfrmMain &frm, const QString &title, const QString &value)
{
    const int c = columnTitled(frm, title);
    if (c < 0 || !frm.parameterPanel->hasParameter(c))
        return;
    ValueBox *box = frm.parameterPanel->ArC[size_t(c)];
    box->setText(value);
    Q_EMIT box->changedByUser();
    frm.Timer1.stop();
    frm.searchController->Aggiorna();
}

} // namespace

int main(int argc, char **argv)
{
    // Nothing of the person running the build is read or written: a private
    // settings folder, no splash and no update check, every message box answered.
    QTemporaryDir settingsDir;
    qputenv("XDG_CONFIG_HOME", settingsDir.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The manual is Italian: numbers, dates and standard buttons as an Italian user sees them.
    qputenv("LC_ALL", "it_IT.UTF-8");
    qputenv("LANG", "it_IT.UTF-8");
    Application app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Uso: quindora-make-shots CARTELLA\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "quindora-make-shots: impossibile creare [%s]\n", argv[1]);
        return 1;
    }
    TfrmMain::SplashOnFirstShow = false;
    msg::setHook([](msg::Kind, const QString &) { return true; });

    TfrmMain frm;
    if (!QFileInfo::exists(QDir(frm.WorkDir()).filePath(QStringLiteral("Example.xlsx")))) {
        std::fprintf(stderr, "quindora-make-shots: manca il catalogo di esempio in [%s]\n", qPrintable(frm.WorkDir()));
        return 1;
    }
    // Sized once shown: the window first opens fitted to the offscreen screen, which is small.
    frm.show();
    settle();
    frm.resize(1280, 860);
    settle();

    frm.sbLoad->click();
    choose(frm, QStringLiteral("Famiglia"), QStringLiteral("Campana industriale"));
    bool ok = save(frm, out, "lettura");

    frm.sbReload->click();
    frm.sbFoto->click();
    ok = save(frm, out, "galleria") && ok;

    frm.gallery->cells[1].sbScheda->click();
    ok = save(frm, out, "scheda") && ok;
    frm.productSheet->sbExit->click();

    for (int k : {1, 2, 3})
        frm.gallery->cells[size_t(k)].sbSel->click();
    frm.sbConfronto->click();
    ok = save(frm, out, "confronto") && ok;

    frm.close();
    return ok ? 0 : 1;
}
