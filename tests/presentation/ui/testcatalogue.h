#pragma once
// A catalogue built in code for the window tests of the gallery, the sheet and the
// comparison: the grids filled as a load leaves them, and pictures drawn on the spot.
#include "support/mainwindow.h"
#include "app/ui/tfrmmain.h"
#include "catalogue/ui/cataloguegrid.h"
#include "catalogue/ui/cataloguemodel.h"
#include "catalogue/ui/loadsequence.h"
#include "comparison/ui/comparison.h"
#include "presentation/ui/productsheet.h"
#include "settings/ui/configpanel.h"
#include "util/core/strfun.h"
#include "widgets/messageboxes.h"
#include "widgets/photoviewer.h"

#include <QApplication>
#include <memory>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace testcat {

// A main window on screen whose message boxes are answered Yes and recorded in
// `boxes`; with `withKind` each text is led by "E: " (error) or "I: ".
inline std::unique_ptr<TfrmMain> showRecordingBoxes(QStringList &boxes, bool withKind = false)
{
    boxes.clear();
    msg::setHook([&boxes, withKind](msg::Kind kind, const QString &text) {
        boxes << (withKind ? (kind == msg::Kind::Error ? QStringLiteral("E: ") : QStringLiteral("I: ")) + text
                           : text);
        return true;
    });
    auto frm = std::make_unique<TfrmMain>();
    frm->show();
    return frm;
}

// A picture of `size` with a coloured frame and a caption, in the format of the suffix.
inline void drawPicture(const QString &path, const QString &caption, QColor colour, QSize size = {320, 240})
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(colour, 8));
    p.setBrush(colour.lighter(170));
    p.drawRoundedRect(img.rect().adjusted(10, 10, -10, -10), 24, 24);
    QFont f = p.font();
    f.setPixelSize(std::min(size.height() / 6, size.width() * 2 / std::max<int>(int(caption.size()) * 3, 1)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour.darker(150));
    p.drawText(img.rect(), Qt::AlignCenter, caption);
    p.end();
    img.save(path);
}

// Fills the catalogue of `frm` as a load would: SGDB with every marker, SG over it
// without "+" and ">", the comparison grids' row titles and the sheet's labels.
inline void prepare(TfrmMain &frm, const QString &mediaDir, int mediaIndex);
inline void prepareViews(TfrmMain &frm);

inline void load(TfrmMain &frm, const QStringList &titles, const QList<QStringList> &rows, const QString &mediaDir,
                 int mediaIndex)
{
    Catalogue &cat = frm.catalogue();
    cat.SGDB.setSize(int(titles.size()), int(rows.size()) + 1);
    for (int c = 0; c < titles.size(); ++c) {
        cat.SGDB.setCell(c, 0, titles[c]);
        for (int r = 0; r < rows.size(); ++r) {
            const QString v = rows[r].value(c);
            cat.SGDB.setCell(c, r + 1, v == QLatin1String("0") ? QStringLiteral("-") : v);
        }
    }
    prepare(frm, mediaDir, mediaIndex);
}

// The rest of a load, once SGDB holds the catalogue.
inline void prepare(TfrmMain &frm, const QString &mediaDir, int mediaIndex)
{
    Catalogue &cat = frm.catalogue();
    cat.SG.attach(&cat.SGDB);
    for (int c = 0; c < cat.SGDB.colCount(); ++c) {
        QString t = cat.SG.title(c);
        if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('>')))
            cat.SG.setTitle(c, t.mid(1));
        if (t.startsWith(QLatin1Char('!')) || t.startsWith(QLatin1Char('#')))
            cat.SG.setColWidth(c, 0);
    }
    cat.MediaDir = mediaDir;
    cat.MediaIndex = mediaIndex;
    cat.TheCode1 = 0;
    cat.TheCode2 = 1;
    prepareViews(frm);
}

// What the parameter panel's build prepares for the presentation and the comparison
// once SG shows a catalogue: the comparison grids' row titles and the sheet's labels.
inline void prepareViews(TfrmMain &frm)
{
    Catalogue &cat = frm.catalogue();
    testwin::productSheet(frm).catalogueLoaded();
    testwin::comparison(frm).setRowTitles();

    // The catalogue grid shows the catalogue built here through a plain model of its
    // own (none for the speed test's big catalogue): the program's model follows only
    // the catalogue its load builds.
    if (cat.SG.rowCount() < 1000) {
        auto *m = new QStandardItemModel(cat.SG.rowCount() - 1, cat.SG.colCount(), ui::find<QTableView>(frm, "SG"));
        for (int r = 1; r < cat.SG.rowCount(); ++r)
            for (int c = 0; c < cat.SG.colCount(); ++c)
                m->setItem(r - 1, c, new QStandardItem(cat.SG.cell(c, r)));
        ui::find<QTableView>(frm, "SG")->setModel(m);
    } else {
        ui::find<QTableView>(frm, "SG")->setModel(nullptr);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui::find<QToolButton>(frm, "sbFoto"), ui::find<QToolButton>(frm, "sbReload"),
             ui::find<QTableView>(frm, "SG"), ui::find<QWidget>(frm, "MainPanel")})
        w->setEnabled(true);
}

// The standard test catalogue: n articles "A01".. with a picture each (PNG), in `dir`,
// plus the placeholder NoImg.jpg.
inline QStringList standardTitles()
{
    return {"Codice", "#Codice produttore", "Foto", "Descrizione", "Marca", "+Peso", "!Interno", "Colore"};
}

inline QList<QStringList> standardRows(int n, const QString &dir, bool drawPictures = true)
{
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i) {
        const QString code = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString pic = code.toLower() + QStringLiteral(".png");
        if (drawPictures)
            drawPicture(dir + QLatin1Char('/') + pic, code, QColor::fromHsv((i * 37) % 360, 160, 200));
        rows << QStringList{code, QStringLiteral("P-%1").arg(i), pic, QStringLiteral("Articolo %1").arg(i),
                            QStringLiteral("Acme"), QString::number(i * 10), QStringLiteral("x"),
                            i % 2 ? QStringLiteral("rosso") : QStringLiteral("blu")};
    }
    return rows;
}

inline void drawPlaceholder(const QString &dir)
{
    drawPicture(dir + QStringLiteral("/NoImg.jpg"), QStringLiteral("Nessuna immagine"), Qt::gray);
}

// A workbook or a damaged picture of tests/fixtures/pictures.
inline QString pictureFixture(const QString &name)
{
    return QStringLiteral(QUINDORA_FIXTURES "/pictures/") + name;
}

// The picture folder "foto" that the picture fixtures' rules name, in `workDir`: the good
// pictures drawn, the damaged ones copied, "manca.jpg" left out; with `noImg`, the
// folder's own "NoImg.jpg". Returns the folder.
inline QString pictureFolder(const QString &workDir, bool noImg)
{
    const QString d = workDir + QStringLiteral("/foto");
    QDir().mkpath(d);
    const QStringList good{"buona1.png", "buona2.jpg", "buona3.png", "lx_bianco.png", "lx_nero.png", "lx200.png",
                           "w1.png", "w2.png"};
    for (int i = 0; i < good.size(); ++i)
        drawPicture(d + QLatin1Char('/') + good[i], good[i].section(QLatin1Char('.'), 0, 0),
                    QColor::fromHsv(i * 45 % 360, 160, 200));
    for (const char *bad : {"rotta.jpg", "testo.png"})
        QFile::copy(pictureFixture(QString::fromLatin1(bad)), d + QLatin1Char('/') + QString::fromLatin1(bad));
    if (noImg)
        drawPlaceholder(d);
    return d;
}

// "Lettura" pressed on the window with the two workbooks in the configuration panel,
// and `workDir` as the program folder (the rules' picture folder lies in it).
inline bool lettura(TfrmMain &frm, const QString &catalogue, const QString &rules, const QString &workDir)
{
    // The grid shows the program's own model again, after a catalogue built in code.
    if (ui::find<QTableView>(frm, "SG")->model() != testwin::catalogueGrid(frm).model())
        ui::find<QTableView>(frm, "SG")->setModel(testwin::catalogueGrid(frm).model());
    frm.catalogue().WorkDir = workDir;
    testwin::configPanel(frm).FilenameEdit1->setText(catalogue);
    testwin::configPanel(frm).FilenameEdit2->setText(rules);
    QSignalSpy loaded(&testwin::loadSequence(frm), &LoadSequence::loaded);
    QTest::mouseClick(ui::find<QToolButton>(frm, "sbLoad"), Qt::LeftButton);
    return loaded.count() == 1;
}

// The lines of the message log that name `text`.
inline int logLinesWith(const TfrmMain &frm, const QString &text)
{
    int n = 0;
    for (int i = 0; i < ui::find<QListWidget>(frm, "Memo")->count(); ++i)
        n += ui::find<QListWidget>(frm, "Memo")->item(i)->text().contains(text) ? 1 : 0;
    return n;
}

// Every picture of the gallery's page is in: they are read off the window's thread.
inline bool picturesIn(const TfrmMain &frm)
{
    return QTest::qWaitFor([&frm] { return !testwin::gallery(frm).picturesPending(); }, 20000);
}

inline QList<TfrmVisualizzatoreFoto *> viewers()
{
    QList<TfrmVisualizzatoreFoto *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<TfrmVisualizzatoreFoto *>(w); v && v->isVisible())
            out << v;
    return out;
}

inline void closeViewers()
{
    for (auto *v : viewers())
        v->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testcat
