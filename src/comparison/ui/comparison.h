#pragma once
// The comparison module: up to eight articles side by side, one slot a column,
// one catalogue column a row, with their pictures above. Rows no article fills
// are hidden, rows where the articles disagree are bold.
#include <QObject>
#include <array>

class ComparisonModel;
class PictureBox;
class QSplitter;
class QTableView;
class QToolButton;
class QWidget;
class TfrmMain;

class Comparison : public QObject
{
    Q_OBJECT
public:
    explicit Comparison(TfrmMain &frm);

    QWidget *PanelConfronto;
    QWidget *PanelImages;
    QSplitter *Splitter2;
    QTableView *SGConfronto;
    ComparisonModel *model;
    QToolButton *sbExit2;
    std::array<PictureBox *, 9> ImageC{};   // 1..8
    std::array<QToolButton *, 9> sbClear{}; // 1..8

    // Adds the article at SG row RowSelected to the first free slot.
    void AddProdotto();
    void Clear(int Num);
    void sbClearClick(int k);
    void ImageCClick(int k);
    void sbConfrontoClick();
    void sbExit2Click();
    // Places each slot's picture and button above the slot's column of the table,
    // wherever the table is scrolled to.
    void PanelImagesResize();
    // Fonts of the visible grid after a change of the bold rows.
    void ConfrontoSetFonts();
    // After a load has prepared the grids for its catalogue: the comparison stays while
    // its articles are still the same rows of the same catalogue, else it is emptied.
    void catalogueLoaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void buildPictureRow();
    void loadSlotPicture(int k);
    void emptySlotView(int k);
    // The strip of compared codes, shown while any slot is occupied.
    void showStrip();
    QString sgCell(int col, int row) const;

    TfrmMain &m_frm;
};
