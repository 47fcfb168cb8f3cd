#pragma once
// The photo gallery: the matching articles as pages of six pictures, three a row
// and two rows high, each with its code, its place in the list, a button that adds
// it to the comparison and one that opens its product sheet.
#include "presentation/core/gallerypage.h"

#include <QObject>
#include <array>

class PictureBox;
class QFrame;
class QLabel;
class QToolButton;
class TfrmMain;

class Gallery : public QObject
{
    Q_OBJECT
public:
    explicit Gallery(TfrmMain &frm);

    struct Cell
    {
        PictureBox *ImageArt = nullptr;
        QLabel *LabelArt = nullptr;   // the article's first code
        QLabel *LabelCnt = nullptr;   // "n/total"
        QToolButton *sbSel = nullptr; // "Aggiungi al confronto"
        QToolButton *sbScheda = nullptr;
    };
    std::array<Cell, gallery::Cells + 1> cells; // 1..6
    QFrame *Bv1v;
    QFrame *Bv2v;
    QFrame *Bv1h;
    QToolButton *sbExit3;

    // The SG row shown in cell 1.
    int imgShowed = 1;

    void ShowImages(int r);
    void PutImage(int n, int m);
    void FotoOn();
    void sbFotoClick();
    void sbLeftClick();
    void sbRightClick();
    void sbRitornaFotoClick();
    void sbExit3Click();
    void ImageArtClick(int k);
    void sbSelClick(int k);
    void sbSchedaClick(int k);
    void PanelShowArticoliResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCell(int k);

    TfrmMain &m_frm;
    // A page is being filled (it lets the window repaint between pictures).
    bool m_filling = false;
};
