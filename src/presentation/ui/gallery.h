#pragma once
// The photo gallery: the matching articles as pages of six pictures, three a row
// and two rows high, each with its code, its place in the list, a button that adds
// it to the comparison and one that opens its product sheet.
#include "widgets/markedlabel.h"
#include "presentation/core/gallerypage.h"
#include "widgets/shownpicture.h"

#include <QObject>
#include <array>

struct Catalogue;
class MessageLog;
class PictureBox;
class PrintCommands;
class QFrame;
class QLabel;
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

    void ShowImages(int r);
    void PutImage(int n, int m);
    void FotoOn();
    // Closes the gallery: the grid panel gets its height back.
    void FotoOff();
    // Back to the gallery as it was left, without filling it again (a sheet opened from it
    // closes), unless the rows it showed have moved meanwhile.
    void showAgain();
    // SG's rows have been put in another order: a page on show, or waiting behind a
    // sheet opened from it, starts again from the first article.
    void rowsReordered();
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
    // A page is being filled (it lets the window repaint between pictures).
    bool m_filling = false;
    // The page was left behind a sheet and its rows have moved since.
    bool m_stalePage = false;
};
