#pragma once
// The photo gallery: the matching articles as pages of six pictures, three a row
// and two rows high, each with its code, its place in the list, a button that adds
// it to the comparison and one that opens its product sheet.
#include "widgets/markedlabel.h"
#include "presentation/core/gallerypage.h"
#include "widgets/shownpicture.h"

#include <QObject>
#include <array>
#include <atomic>

struct Catalogue;
class MessageLog;
class PictureBox;
class PrintCommands;
class QFrame;
class QLabel;
class QThreadPool;
class QToolButton;
class ScreenSplitter;

// The gallery's place on the window: its panel over the screen area, the tool-bar
// buttons that open it and page it, and the article picture panel.
struct GalleryControls
{
    QWidget *panel = nullptr; // PanelShowArticoli
    QToolButton *sbFoto = nullptr;
    QToolButton *sbLeft = nullptr;
    QToolButton *sbRight = nullptr;
    QToolButton *sbRitornaFoto = nullptr;
    QWidget *picturePanel = nullptr; // PanelImageArticolo
};

class Gallery : public QObject
{
    Q_OBJECT
public:
    // `window`: the window the print dialogs and boxes belong to.
    Gallery(const Catalogue &catalogue, MessageLog &log, ScreenSplitter &splitter, const GalleryControls &controls,
            QWidget *window, QObject *parent);
    ~Gallery() override;

    struct Cell
    {
        PictureBox *ImageArt = nullptr;
        widgets::MarkedLabel *LabelArt = nullptr; // the article's first code, formatted on one line
        QLabel *LabelCnt = nullptr;   // "n/total"
        QToolButton *sbSel = nullptr; // "Aggiungi al confronto"
        QToolButton *sbScheda = nullptr;
    };
    std::array<Cell, gallery::Cells + 1> cells; // 1..6
    QFrame *Linea1;
    QFrame *Linea2;
    QFrame *LineaRighe;
    QToolButton *sbExit3;
    // "Stampa..." and "Salva PDF..." of the page shown, under "Chiudi".
    QToolButton *sbStampa3 = nullptr;
    QToolButton *sbPdf3 = nullptr;
    PrintCommands *printing = nullptr;

    // The SG row shown in cell 1.
    int imgShowed = 1;
    // What each cell 1..6 shows, for the viewer.
    const PictureSlot &pictureSlot(int k) const { return m_slots[size_t(k)]; }

    // Fills the page at once; the pictures not read lately come as they are read, off
    // the window's thread, so that paging never waits for them.
    void ShowImages(int r);
    void PutImage(int n, int m);
    // Pictures of the page shown that are still being read.
    bool picturesPending() const { return m_pending > 0; }
    // Returns once they are in (or after a while, should a reading hang).
    void waitForPictures();
    void FotoOn();
    // Closes the gallery: the grid panel gets its height back.
    void FotoOff();
    // Back to the gallery as it was left, without filling it again (a sheet opened from it
    // closes), unless the rows it showed have moved meanwhile.
    void showAgain();
    // SG's rows have been put in another order: a page on show, or waiting behind a
    // sheet opened from it, starts again from the first article.
    void rowsReordered();
    // A refresh has run: a page whose rows no longer hold the articles it shows starts
    // again from the first article of the new matches.
    void matchesChanged();
    // The SG row that shows cell k's article now; 0 when the cell shows none or its
    // article has left the matches.
    int rowOf(int k) const;
    // A catalogue is loaded: "Foto" can open the gallery.
    void catalogueLoaded();
    // As designed, or for fingers in the tablet aspect: every button a finger high.
    void setTabletAspect(bool on);
    void sbFotoClick();
    void sbLeftClick();
    void sbRightClick();
    void sbRitornaFotoClick();
    void sbExit3Click();
    void ImageArtClick(int k);
    void sbSelClick(int k);
    void sbSchedaClick(int k);
    void PanelShowArticoliResize();

Q_SIGNALS:
    // The gallery takes the screen area: the other views close.
    void opening();
    // "Aggiungi al confronto" under the article at SG row `row`.
    void addToComparison(int row);
    // "Scheda" under the article at SG row `row`.
    void sheetRequested(int row);
    // Every picture of the page shown is in.
    void pageShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCell(int k);
    void buildPrinting(QWidget *window);

    const Catalogue &m_catalogue;
    MessageLog &m_log;
    ScreenSplitter &m_splitter;
    GalleryControls m_c;
    std::array<PictureSlot, gallery::Cells + 1> m_slots;
    // Reads cell m's picture at `path` off the window's thread; `codes` go with it.
    void readLater(int m, const QString &path, const std::array<QString, 3> &codes);
    // A picture read for `page` has come: shown if that page still is.
    void pictureRead(quint64 page, int m, const QString &path, const std::array<QString, 3> &codes,
                     const QImage &picture, const QString &error);

    QThreadPool *m_readers;
    // The page shown: readings of another page are dropped, or not started.
    std::atomic<quint64> m_page{0};
    int m_pending = 0;
    // The page was left behind a sheet and its rows have moved since.
    bool m_stalePage = false;
    // The articles the cells show, and among how many rows of SG they were counted:
    // every button of a cell acts on the article it shows, wherever SG has moved it.
    gallery::PageArticles m_articles = gallery::articlesAt({}, 1);
    int m_pageRowCount = -1;
};
