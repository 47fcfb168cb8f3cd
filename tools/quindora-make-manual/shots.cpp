// quindora-make-shots OUTPUT-DIR
// Pictures of the program for the user's manual: the real main window, run from the
// program folder on the sample catalogue, drawn off screen into PNG files. Each
// picture is cut to the part of the window its chapter explains and is placed in
// the manual at its own size (the PNG's resolution says how many of its pixels make
// one on screen), so that it reads as the window does on screen. Every step is a direct call on the window's own
// controls, so the pictures are the same at every build and no display, timer or network is involved.
#include "support/mainwindow.h"
#include "app/ui/application.h"
#include "app/ui/forms.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/core/celltext.h"
#include "comparison/ui/comparison.h"
#include "presentation/ui/gallery.h"
#include "presentation/ui/productsheet.h"
#include "search/core/rangeextremes.h"
#include "search/ui/linklabel.h"
#include "search/ui/parameterpanel.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/tfrmrange.h"
#include "search/ui/tfrmtabletinput.h"
#include "search/ui/valuebox.h"
#include "settings/ui/configpanel.h"
#include "settings/ui/radiogroup.h"
#include "support/controls.h"
#include "util/core/numericlocale.h"
#include "widgets/messageboxes.h"
#include "widgets/photoviewer.h"
#include "widgets/picturebox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class Shots
{
public:
    explicit Shots(const QString &dir) : m_dir(dir) {}
    bool ok() const { return m_ok; }

    // The part of `window` inside `area` (window coordinates).
    void save(QWidget &window, const QRect &area, const char *name)
    {
        settle();
        write(window.grab(area.intersected(window.rect())), name);
    }
    // A whole small window, such as a dialog.
    void save(QWidget &window, const char *name)
    {
        settle();
        write(window.grab(), name);
    }

private:
    void write(const QPixmap &pixmap, const char *name)
    {
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        // A thin frame sets the piece of window apart from the page.
        QPainter frame(&image);
        frame.setPen(QPen(QColor(150, 160, 180), 0));
        frame.drawRect(image.rect().adjusted(0, 0, -1, -1));
        frame.end();
        // The resolution tells the manual the picture's size on screen.
        const int dotsPerMeter = qRound(96 / 0.0254 * pixmap.devicePixelRatio());
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        const QString file = QDir(m_dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        if (!image.save(file)) {
            std::fprintf(stderr, "quindora-make-shots: impossibile scrivere [%s]\n", qPrintable(file));
            m_ok = false;
        }
    }

    QString m_dir;
    bool m_ok = true;
};

// Where the widgets lie in `window`, with a margin around them.
QRect around(const QWidget &window, std::initializer_list<const QWidget *> widgets, int margin = 6)
{
    QRect r;
    for (const QWidget *w : widgets)
        if (w && w->isVisible())
            r |= QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    return r.adjusted(-margin, -margin, margin, margin);
}

// The column of the sample catalogue with this title, or -1.
int columnTitled(const TfrmMain &frm, const QString &title)
{
    const FilteredGrid &SG = frm.catalogue().SG;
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
    if (c < 0 || !testwin::parameterPanel(frm).hasParameter(c))
        return;
    ValueBox *box = testwin::parameterPanel(frm).parameter(c).box;
    box->setText(value);
    Q_EMIT box->changedByUser();
    testwin::searchController(frm).deferredRefresh().stop();
    testwin::searchController(frm).Aggiorna();
}

// The parameters of the panel's `n`-th column of parameters (0 = the left one), with
// the rows from `first` to `last` (counted from 0) of that column.
QRect parameterColumn(const TfrmMain &frm, int n, int first = 0, int last = 1000)
{
    const ParameterPanel &P = testwin::parameterPanel(frm);
    std::map<int, std::vector<int>> byLeft; // the parameters of each column, top to bottom
    for (int c = 0; c <= MaxItems; ++c)
        if (P.hasParameter(c) && P.parameter(c).title->isVisible())
            byLeft[P.parameter(c).box->x()].push_back(c);
    if (n >= int(byLeft.size()))
        return {};
    const std::vector<int> &column = std::next(byLeft.begin(), n)->second;
    QRect r;
    for (int row = first; row <= last && row < int(column.size()); ++row) {
        const size_t c = size_t(column[size_t(row)]);
        r |= around(frm, {P.parameter(c).box, P.parameter(c).range, P.parameter(c).clear, P.parameter(c).tablet}, 0);
        // The title is right-aligned in a wide field: only its text counts.
        const QLabel *title = P.parameter(c).title;
        const QRect field(title->mapTo(&frm, QPoint(0, 0)), title->size());
        const int text = title->fontMetrics().horizontalAdvance(title->text());
        r |= QRect(field.right() - text, field.top(), text, field.height());
    }
    // Not so far up or down as to show half of the next parameter.
    return r.adjusted(-8, -3, 8, 3);
}

QRect messages(const TfrmMain &frm, int width)
{
    const QPoint top = ui::find<QTabWidget>(frm, "PGErrori")->mapTo(&frm, QPoint(0, 0));
    return QRect(top.x(), top.y(), width, frm.height() - top.y());
}

// The fields of the product sheet, down to the last one of its first column.
QRect sheetFields(const TfrmMain &frm, int width)
{
    const QTableView *grid = testwin::productSheet(frm).SGSheetPanel;
    int rows = 0;
    while (rows < grid->model()->rowCount() && !grid->model()->index(rows, 0).data().toString().isEmpty())
        ++rows;
    const QPoint at = grid->mapTo(&frm, QPoint(0, 0));
    const int bottom = rows > 0 ? grid->rowViewportPosition(rows - 1) + grid->rowHeight(rows - 1) : 0;
    return QRect(at.x() - 6, at.y() - 4, width, bottom + 8);
}

void tabletDialog(TfrmMain &frm, Shots &shots)
{
    const int c = columnTitled(frm, QStringLiteral("Famiglia"));
    const ParameterPanel &P = testwin::parameterPanel(frm);
    if (!P.hasParameter(c))
        return;
    TfrmTabletInput *dlg = ui::topLevel<TfrmTabletInput>("frmTabletInput");
    dlg->Load(P.parameter(c).title->text() + QStringLiteral(":"), P.parameter(c).box->items());
    const QList<QListWidgetItem *> found =
        dlg->ListValori->findItems(QStringLiteral("Campana industriale"), Qt::MatchExactly);
    if (!found.isEmpty())
        dlg->ListValori->setCurrentItem(found.first());
    dlg->show();
    shots.save(*dlg, "scelta-tablet");
    dlg->hide();
}

void rangeDialog(TfrmMain &frm, Shots &shots)
{
    const int c = columnTitled(frm, QStringLiteral("Potenza (W)"));
    const ParameterPanel &P = testwin::parameterPanel(frm);
    if (!P.hasParameter(c))
        return;
    const QStringList entries = P.parameter(c).box->items();
    const search::RangeExtremes r = search::rangeExtremes(entries);
    TfrmRange *dlg = ui::topLevel<TfrmRange>("frmRange");
    dlg->Load(entries, wb::numberText(r.nMin), wb::numberText(r.nMax));
    dlg->show();
    shots.save(*dlg, "intervallo");
    dlg->hide();
}

void configurationPanel(TfrmMain &frm, Shots &shots)
{
    ui::find<QAction>(frm, "mnuConfig")->trigger();
    settle();
    const ConfigPanel &p = testwin::configPanel(frm);
    const QRect files = around(frm, {p.LabelFile1, p.FilenameEdit1, p.LabelFile2, p.FilenameEdit2}, 8);
    shots.save(frm, QRect(files.left(), files.top(), 520, files.height()), "configurazione-file");
    QRect sheets = around(frm,
                          {p.EditSheet1, p.btnApriCatalogo, p.btnSfogliaCatalogo, p.EditSheet2, p.btnSfogliaRegole,
                           p.LabelFoglio2, p.LabelPrimoFoglio},
                          8);
    sheets.setLeft(around(frm, {p.FilenameEdit1}, 0).right() + 6);
    shots.save(frm, sheets, "configurazione-foglio");
    const QWidget *layoutGroup = p.Sovrapposta[0]->parentWidget();
    shots.save(frm, around(frm, {layoutGroup}, 6), "configurazione-disposizione");
    shots.save(frm, around(frm, {p.EditLarghezza, p.rgTipoInterfaccia, p.rgVisualizzazione, p.rgSchedaTecnica,
                                 p.GBKeys, p.btnChiudiVisualizzazione}, 8),
               "configurazione-opzioni");
    ui::find<QAction>(frm, "mnuConfig")->trigger();
    settle();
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
    util::keepCNumbers();
    // An option is no folder: "--help" once left the shots in a folder of that name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "Uso: quindora-make-shots CARTELLA\n");
        return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "quindora-make-shots: impossibile creare [%s]\n", argv[1]);
        return 1;
    }
    TfrmMain::SplashOnFirstShow = false;
    msg::setHook([](msg::Kind, const QString &) { return true; });

    TfrmMain &frm = *forms::frmMain();
    if (!QFileInfo::exists(QDir(frm.catalogue().WorkDir).filePath(QStringLiteral("Example.xlsx")))) {
        std::fprintf(stderr, "quindora-make-shots: manca il catalogo di esempio in [%s]\n",
                     qPrintable(frm.catalogue().WorkDir));
        return 1;
    }
    // Sized once shown: the window first opens fitted to the offscreen screen, which is small.
    frm.show();
    settle();
    frm.resize(1280, 860);
    settle();
    Shots shots(out);

    ui::find<QToolButton>(frm, "sbLoad")->click();
    settle();
    shots.save(frm,
               QRect(0, 0,
                     ui::find<QToolButton>(frm, "sbFoto")->mapTo(&frm, QPoint(0, 0)).x() +
                         ui::find<QToolButton>(frm, "sbFoto")->width() + 10,
                     ui::find<QWidget>(frm, "ButtonsPanel")->mapTo(&frm, QPoint(0, 0)).y() +
                         ui::find<QWidget>(frm, "ButtonsPanel")->height()),
               "comandi");
    tabletDialog(frm, shots);

    choose(frm, QStringLiteral("Famiglia"), QStringLiteral("Campana industriale"));
    shots.save(frm, parameterColumn(frm, 0), "parametri");
    shots.save(frm, parameterColumn(frm, 1, 1, 7), "parametri-grigi");
    shots.save(frm, messages(frm, 600), "messaggi");
    // The whole window at work, for the software centres (desktop/).
    shots.save(frm, frm.rect(), "finestra");
    rangeDialog(frm, shots);

    ui::find<QLineEdit>(frm, "EditCodice")->setText(QStringLiteral("Far"));
    shots.save(
        frm,
        around(frm, {ui::find<QLabel>(frm, "LabelCodice"), ui::find<QLineEdit>(frm, "EditCodice"),
                     ui::find<QRadioButton>(frm, "RBCodiceIniziaPer"), ui::find<QRadioButton>(frm, "RBCodiceContiene"),
                     ui::find<QToolButton>(frm, "sbCercaCodice"), ui::find<QLabel>(frm, "LabelCodiceOriginale"),
                     ui::find<QLineEdit>(frm, "EditProduttore"), ui::find<QWidget>(frm, "PanelModoProduttore"),
                     ui::find<QToolButton>(frm, "sbCercaProduttore")}),
        "ricerca-rapida");
    ui::find<QLineEdit>(frm, "EditCodice")->clear();

    ui::find<QToolButton>(frm, "sbReload")->click();
    ui::find<QToolButton>(frm, "sbFoto")->click();
    settle();
    const Gallery::Cell &third = testwin::gallery(frm).cells[3];
    shots.save(frm, around(frm, {third.ImageArt, third.LabelArt, third.LabelCnt, third.sbSel, third.sbScheda,
                                 testwin::gallery(frm).sbExit3}, 4)
                        .intersected(around(frm, {ui::find<QWidget>(frm, "PanelShowArticoli")}, 0)),
               "galleria");
    shots.save(frm, around(frm, {ui::find<QToolButton>(frm, "sbLeft"), ui::find<QToolButton>(frm, "sbRight")}, 4),
               "pagine");
    // A window as narrow as a 1024-pixel screen: the second quick search gives way to the
    // gallery's arrows.
    frm.resize(1024, 768);
    settle();
    shots.save(frm,
               around(frm, {ui::find<QLabel>(frm, "LabelCodiceOriginale"), ui::find<QLineEdit>(frm, "EditProduttore"),
                            ui::find<QWidget>(frm, "PanelModoProduttore"), ui::find<QToolButton>(frm, "sbRight"),
                            ui::find<QWidget>(frm, "ImageLogo")},
                      4)
                   .intersected(around(frm, {ui::find<QWidget>(frm, "ButtonsPanel")}, 0)),
               "barra-stretta");
    frm.resize(1280, 860);
    settle();

    if (!testwin::gallery(frm).pictureSlot(1).image.isEmpty()) {
        TfrmVisualizzatoreFoto *viewer = ShowPanelArticolo(
            nullptr, testwin::gallery(frm).pictureSlot(1).image, frm.catalogue().SG.title(frm.catalogue().TheCode1),
            testwin::gallery(frm).pictureSlot(1).codes[0], frm.catalogue().SG.title(frm.catalogue().TheCode2),
            testwin::gallery(frm).pictureSlot(1).codes[1], testwin::gallery(frm).pictureSlot(1).codes[2]);
        viewer->resize(600, 400);
        shots.save(*viewer, "visualizzatore");
        viewer->close();
    }

    testwin::gallery(frm).cells[1].sbScheda->click();
    settle();
    shots.save(frm, sheetFields(frm, 400), "scheda");
    shots.save(frm,
               around(frm, {testwin::productSheet(frm).sbAdd, testwin::productSheet(frm).sbExit,
                            testwin::productSheet(frm).PanelImageSheet}),
               "scheda-foto");
    testwin::productSheet(frm).sbExit->click();

    for (int k : {1, 3})
        testwin::gallery(frm).cells[size_t(k)].sbSel->click();
    ui::find<QToolButton>(frm, "sbConfronto")->click();
    settle();
    const QPoint strip = ui::find<QWidget>(frm, "MainPanel")->mapTo(&frm, QPoint(0, 0));
    const QTableView *table = testwin::comparison(frm).SGConfronto;
    // The titles and the first two slots, down to the row of the IP rating.
    const QPoint cells = table->viewport()->mapTo(&frm, QPoint(0, 0));
    const QRect bottomRight(cells + QPoint(table->columnViewportPosition(3), table->rowViewportPosition(14)),
                            QSize(4, table->rowHeight(14)));
    shots.save(frm, QRect(QPoint(strip.x(), strip.y()), bottomRight.bottomRight()), "confronto");
    testwin::comparison(frm).sbExit2->click();

    configurationPanel(frm, shots);

    // The desktop aspect, as a configuration that says so gives it at the next "Lettura".
    frm.settings().TabletAspect = false;
    ui::find<QToolButton>(frm, "sbLoad")->click();
    choose(frm, QStringLiteral("Famiglia"), QStringLiteral("Campana industriale"));
    shots.save(frm, parameterColumn(frm, 0, 0, 5), "parametri-desktop");

    // A catalogue that is not there.
    ui::find<QListWidget>(frm, "Memo")->clear();
    testwin::configPanel(frm).FilenameEdit1->setText(QStringLiteral("Catalogo.xlsx"));
    ui::find<QToolButton>(frm, "sbLoad")->click();
    shots.save(frm, messages(frm, 600), "errore-file");

    frm.close();
    forms::destroyAll();
    return shots.ok() ? 0 : 1;
}
