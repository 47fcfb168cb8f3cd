#pragma once
// The comparison module: up to eight articles side by side, one slot a column,
// one catalogue column a row, with their pictures above. Rows no article fills
// are hidden, rows where the articles disagree are bold.
#include "comparison/core/comparisongrids.h"
#include "widgets/shownpicture.h"

#include <QFont>
#include <QObject>
#include <array>

struct Catalogue;
class ComparisonModel;
class MessageLog;
class PictureBox;
class PrintCommands;
class QLabel;
class QScrollArea;
class FrozenRows;
class QSplitter;
class QTableView;
class QToolButton;
class QWidget;
class ScreenSplitter;

constexpr int ConfrontoMaxWidth = 1600;
constexpr int ConfrontoNumProd = 8;

// The comparison's place on the window: its view over the screen area, the tool-bar
// button that opens it, and the strip under the tool bar that lists the compared codes.
struct ComparisonControls
{
    QScrollArea *view = nullptr;      // ScrollBoxConfronto
    QToolButton *sbConfronto = nullptr;
    QWidget *strip = nullptr;         // MainPanel
    QLabel *stripCaption = nullptr;   // LabelProdottiInConfronto
    QLabel *stripCodes = nullptr;     // LabelProdConfronto
};

class Comparison : public QObject
{
    Q_OBJECT
public:
    // `window`: the window the boxes belong to.
    Comparison(const Catalogue &catalogue, MessageLog &log, ScreenSplitter &splitter,
               const ComparisonControls &controls, QWidget *window, QObject *parent);

    // True while an article is compared: there is something to print.
    bool printable() const;
    // SGConfronto and SGConfrontoDB.
    const ComparisonGrids &grids() const { return m_grids; }
    // What slot k (1..8) shows, for the viewer.
    const PictureSlot &pictureSlot(int k) const { return m_slots[size_t(k)]; }

    QWidget *PanelConfronto;
    QWidget *PanelImages;
    QSplitter *SplitterConfronto;
    QTableView *SGConfronto;
    ComparisonModel *model;
    QToolButton *sbExit2;
    // "Stampa..." and "Salva PDF..." under "Chiudi".
    QToolButton *sbStampa2 = nullptr;
    QToolButton *sbPdf2 = nullptr;
    PrintCommands *printing = nullptr;
    std::array<PictureBox *, 9> ImageC{};   // 1..8
    std::array<QToolButton *, 9> sbClear{}; // 1..8

    // Adds the article at SG row `row` to the first free slot.
    void AddProdotto(int row);
    void Clear(int Num);
    void sbClearClick(int k);
    void ImageCClick(int k);
    void sbConfrontoClick();
    void sbExit2Click();
    void hideView();
    // Places each slot's picture and button above the slot's column of the table,
    // wherever the table is scrolled to.
    void PanelImagesResize();
    // Fonts of the visible grid after a change of the bold rows.
    void ConfrontoSetFonts();
    // After a load: the row titles are the new catalogue's, and the comparison stays
    // while its articles are still the same rows of the same catalogue, else it is emptied.
    void catalogueLoaded();
    // As designed, or for fingers in the tablet aspect: buttons and rows a finger high.
    void setTabletAspect(bool on);
    // A row title for every titled catalogue column that can have a parameter.
    void setRowTitles();

Q_SIGNALS:
    // The comparison takes the screen area: the other views close.
    void opening();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // "Stampa..." and "Salva PDF..." under "Chiudi", as high as it is.
    void placePrintButtons();
    void buildWidgets();
    void buildPictureRow();
    void loadSlotPicture(int k, int row);
    void emptySlotView(int k);
    // Rows as high as their texts' lines.
    void fitRowHeights();
    // The strip of compared codes, shown while any slot is occupied.
    void showStrip();
    QString sgCell(int col, int row) const;

    const Catalogue &m_catalogue;
    MessageLog &m_log;
    FrozenRows *m_frozen = nullptr;
    QFont m_designedFont;
    int m_clearHeight;
    ScreenSplitter &m_splitter;
    ComparisonControls m_c;
    QWidget *m_window;
    ComparisonGrids m_grids;
    std::array<PictureSlot, ConfrontoNumProd + 1> m_slots; // 1..8
};
