// quindora-screens: pictures of the presentation views for a person to look at, not a
// test (scripts/screens.sh runs it). Each picture is the desktop as the windows shown at
// that moment cover it, drawn by the windows themselves, so no display is needed.
// QUINDORA_SHOT_DIR names the folder the PNG files go to.
#include "support/mainwindow.h"
#include "testcatalogue.h"

#include "app/ui/application.h"
#include "comparison/ui/comparison.h"
#include "presentation/ui/gallery.h"
#include "widgets/picturebox.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A product-like picture: a lit background and a screw-like shape in the article's colour.
void drawProduct(const QString &path, QColor c, int variant)
{
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 480);
    bg.setColorAt(0, QColor(250, 250, 250));
    bg.setColorAt(1, QColor(215, 220, 228));
    p.fillRect(img.rect(), bg);
    QLinearGradient metal(0, 180, 0, 300);
    metal.setColorAt(0, c.lighter(160));
    metal.setColorAt(0.5, c);
    metal.setColorAt(1, c.darker(160));
    p.setPen(QPen(c.darker(200), 2));
    p.setBrush(metal);
    // The shank length varies with the variant: 260, 300, 340 or 380 px.
    const int len = 260 + 40 * (variant % 4);
    p.drawRoundedRect(QRect(120, 160, 90, 160), 12, 12);   // head
    p.drawRect(QRect(210, 205, len, 70));                   // shank
    p.setPen(QPen(c.darker(220), 3));
    // Thread strokes every 18 px, each slanting 9 px across the 70 px shank, stopping before its
    // end.
    for (int x = 240; x < 210 + len - 10; x += 18)
        p.drawLine(x, 205, x + 9, 275);
    // The painter is ended before saving so the image is no longer being painted.
    p.end();
    img.save(path);
}

// The windows on screen, the active one on top, over the desktop's background.
void shot(const QString &name)
{
    // Ten rounds of events with 30 ms waits give pending layouts and repaints time to finish
    // before the windows are grabbed.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    QImage image(desktop.size(), QImage::Format_RGB32);
    image.fill(QColor(58, 110, 165));
    QPainter p(&image);
    QList<QWidget *> windows;
    // The active window is held back and appended last, so it is painted over the others. The rest
    // keep `topLevelWidgets` order.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != QApplication::activeWindow())
            windows << w;
    if (QApplication::activeWindow() && QApplication::activeWindow()->isVisible())
        windows << QApplication::activeWindow();
    for (QWidget *w : windows)
        p.drawPixmap(w->geometry().topLeft() - desktop.topLeft(), w->grab());
    p.end();
    const QString file = QDir(qEnvironmentVariable("QUINDORA_SHOT_DIR")).filePath(name + ".png");
    // A picture with no windows in it fails the test rather than saving only the blue background.
    QVERIFY2(!windows.isEmpty(), qPrintable(name));
    QVERIFY2(image.save(file), qPrintable(file));
}
} // namespace

class TestScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void screens();
    void pictureFaultsAndWideSheets();
};

void TestScreens::initTestCase()
{
    const QString dir = qEnvironmentVariable("QUINDORA_SHOT_DIR");
    QVERIFY2(!dir.isEmpty(), "QUINDORA_SHOT_DIR names no folder for the pictures");
    // `mkpath` also creates any missing parent folders. The test stops if the folder cannot be
    // made.
    QVERIFY2(QDir().mkpath(dir), qPrintable(dir));
}

void TestScreens::screens()
{
    // The hook answers every message of any kind with true.
    msg::setHook([](msg::Kind, const QString &) { return true; });
    QTemporaryDir dir;
    const QString d = dir.path();
    testcat::drawPlaceholder(d);
    const QStringList titles{"Codice", "Codice produttore", "Foto", "Descrizione", "Marca", "Tipo", "Materiale",
                             "Finitura", "Diametro (mm)", "Lunghezza (mm)", "Peso (g)", "Confezione", "Note"};
    const QStringList materials{"Acciaio inox A2", "Acciaio zincato", "Ottone", "Acciaio inox A4"};
    const QStringList brands{"Ferrotec", "Bullonia", "Vitalpa"};
    QList<QStringList> rows;
    // There are 14 articles. Article 5 names "manca.jpg", a file that is never drawn. The weight
    // is "0" when i is a multiple of 4, and otherwise 3.5 + i with a comma, as "4,5" for i = 1.
    // Only article 2 has a note.
    for (int i = 1; i <= 14; ++i) {
        const QString code = QStringLiteral("VT-%1").arg(1000 + i * 7);
        const QString pic = QStringLiteral("vt%1.jpg").arg(i);
        drawProduct(d + "/" + pic, QColor::fromHsv((i * 53) % 360, 90, 190), i);
        rows << QStringList{code, QStringLiteral("FX%1").arg(420 + i), i == 5 ? QStringLiteral("manca.jpg") : pic,
                            QStringLiteral("Vite a testa esagonale M%1").arg(4 + i % 5), brands[i % 3],
                            i % 2 ? "Esagonale" : "Cilindrica", materials[i % 4], i % 3 ? "Naturale" : "Brunita",
                            QString::number(4 + i % 5), QString::number(20 + 5 * (i % 6)),
                            i % 4 ? QString::number(3.5 + i, 'f', 1).replace('.', ',') : "0",
                            i % 2 ? "100 pz" : "50 pz", i == 2 ? "Disponibile su ordinazione" : ""};
    }
    TfrmMain frm;
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // The sample catalogue through "Lettura" from the program folder where it is built,
    // else the catalogue above.
    frm.catalogue().WorkDir = QStringLiteral(QUINDORA_BIN_DIR);
    // If the build folder holds Example.xlsx, the load button is used and its screen recorded.
    // Otherwise the 14 articles above are loaded and no "lettura" picture is made.
    if (QFileInfo::exists(frm.catalogue().WorkDir + "/Example.xlsx")) {
        QTest::mouseClick(ui::find<QToolButton>(frm, "sbLoad"), Qt::LeftButton);
        shot("lettura");
    } else {
        testcat::load(frm, titles, rows, d, 2);
    }

    QTest::mouseClick(ui::find<QToolButton>(frm, "sbFoto"), Qt::LeftButton);
    QVERIFY(testcat::picturesIn(frm));
    shot("gallery");
    // Cells 1–3 are selected on the first page, then cell 2 on the next page, so page two shows
    // selections.
    QTest::mouseClick(testwin::gallery(frm).cells[1].sbSel, Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(frm).cells[2].sbSel, Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(frm).cells[3].sbSel, Qt::LeftButton);
    QTest::mouseClick(ui::find<QToolButton>(frm, "sbRight"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(frm).cells[2].sbSel, Qt::LeftButton);
    QVERIFY(testcat::picturesIn(frm));
    shot("gallery-page2");

    // The mode is set before "Scheda" is clicked, and the sheet is closed between the two modes,
    // so the same article appears first as a grid and then as a panel.
    frm.settings().DataSheetMode = GridMode;
    QTest::mouseClick(testwin::gallery(frm).cells[2].sbScheda, Qt::LeftButton);
    shot("sheet-grid");
    QTest::mouseClick(testwin::productSheet(frm).sbExit, Qt::LeftButton);
    frm.settings().DataSheetMode = PanelMode;
    QTest::mouseClick(testwin::gallery(frm).cells[2].sbScheda, Qt::LeftButton);
    shot("sheet-panel");
    QTest::mouseClick(testwin::productSheet(frm).sbExit, Qt::LeftButton);

    QTest::mouseClick(ui::find<QToolButton>(frm, "sbConfronto"), Qt::LeftButton);
    shot("comparison");

    // Clicking a comparison picture opens the viewer. Open viewers are closed before the main
    // window.
    QTest::mouseClick(testwin::comparison(frm).ImageC[1], Qt::LeftButton);
    shot("viewer");
    testcat::closeViewers();
    frm.close();
}

void TestScreens::pictureFaultsAndWideSheets()
{
    msg::setHook([](msg::Kind, const QString &) { return true; });
    QTemporaryDir dir;
    const QString work = dir.path() + "/programma";
    // The program folder is a subfolder of the temporary folder, so it goes away with it.
    testcat::pictureFolder(work, false);
    TfrmMain frm;
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    // Damaged, missing and text files among the pictures, no NoImg.jpg in the folder.
    QVERIFY(testcat::lettura(frm, testcat::pictureFixture("immagini_miste.xlsx"),
                             testcat::pictureFixture("regole_foto.xlsx"), work));
    QTest::mouseClick(ui::find<QToolButton>(frm, "sbFoto"), Qt::LeftButton);
    QVERIFY(testcat::picturesIn(frm));
    shot("gallery-bad-pictures");
    // Cell 2 is selected before the wider catalogue is loaded.
    QTest::mouseClick(testwin::gallery(frm).cells[2].sbSel, Qt::LeftButton);

    // 61 fields: the panel-mode sheet and the comparison scroll.
    QVERIFY(testcat::lettura(frm, testcat::pictureFixture("scheda_61_colonne.xlsx"),
                             testcat::pictureFixture("regole_foto.xlsx"), work));
    frm.settings().DataSheetMode = PanelMode;
    QTest::mouseClick(ui::find<QToolButton>(frm, "sbFoto"), Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(frm).cells[1].sbScheda, Qt::LeftButton);
    shot("sheet-panel-61");
    // The article is added from the sheet, then cell 2 is selected, before comparison opens.
    QTest::mouseClick(testwin::productSheet(frm).sbAdd, Qt::LeftButton);
    QTest::mouseClick(testwin::productSheet(frm).sbExit, Qt::LeftButton);
    QTest::mouseClick(testwin::gallery(frm).cells[2].sbSel, Qt::LeftButton);
    QTest::mouseClick(ui::find<QToolButton>(frm, "sbConfronto"), Qt::LeftButton);
    shot("comparison-61");

    // A photo of 8000 x 6000 in the viewer.
    QImage big(8000, 6000, QImage::Format_RGB32);
    QPainter p(&big);
    QLinearGradient g(0, 0, 8000, 6000);
    g.setColorAt(0, QColor(40, 90, 160));
    g.setColorAt(1, QColor(230, 180, 90));
    p.fillRect(big.rect(), g);
    p.setPen(QPen(Qt::white, 60));
    p.drawEllipse(QRect(2000, 1000, 4000, 4000));
    p.end();
    const QString photo = dir.path() + "/grande.jpg";
    QVERIFY(big.save(photo, "JPG", 80));
    // Dropping the image frees its 8000 × 6000 × 4 = 192,000,000 bytes of pixels before the viewer
    // loads the file.
    big = QImage();
    ShowPanelArticolo(nullptr, photo, "Codice", "W1", "Codice produttore", "PW1", "Lumen");
    shot("viewer-large");
    testcat::closeViewers();
    frm.close();
}

// The program's own application: its fonts and Italian translations.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestScreens t;
    // QTest runs `initTestCase` first, so the picture folder exists before any `shot` saves into
    // it.
    return QTest::qExec(&t, argc, argv);
}
#include "screens.moc"
