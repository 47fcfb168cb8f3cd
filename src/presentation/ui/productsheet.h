#pragma once
// The product sheet: one article's data beside its picture, in one of two modes
// (title and value side by side in a grid, or value under title in columns of
// labels). Opened from the catalogue grid or from a gallery cell.
#include "catalogue/core/catalogue.h"
#include "widgets/markedlabel.h"
#include "widgets/shownpicture.h"

#include <QObject>
#include <array>

class MessageLog;
class PictureBox;
class PrintCommands;
class QFrame;
class QLabel;
class QMainWindow;
class QScrollArea;
class QTableView;
class QToolButton;
class ScreenArea;
class ScreenSplitter;
class SheetGridModel;
struct Settings;

class ProductSheet : public QObject
{
    Q_OBJECT
public:
    // `sheet` (SheetPanel) lies over the screen area `area`; `window` is the main window,
    // whose height bounds the panel mode's columns.
    ProductSheet(const Catalogue &catalogue, const Settings &settings, MessageLog &log, ScreenSplitter &splitter,
                 QWidget *sheet, ScreenArea *area, QMainWindow *window, QObject *parent);

    // The title and value labels of the panel mode, one pair per catalogue column,
    // made anew at every catalogue load.
    std::array<widgets::MarkedLabel *, MaxItems + 1> ArLSP{};
    std::array<widgets::MarkedLabel *, MaxItems + 1> ArLSPV{};
    void resetFieldLabels();
    void addFieldLabels(int c);
    // A catalogue is loaded: a pair of labels for every titled column.
    void catalogueLoaded();
    // As designed, or for fingers in the tablet aspect: buttons and rows a finger high.
    void setTabletAspect(bool on);

    // The SG row of the article on the sheet.
    int RowSelected = 0;
    // What the sheet's picture shows, for the viewer.
    const PictureSlot &pictureSlot() const { return m_picture; }

    QToolButton *sbExit;
    QToolButton *sbAdd;
    // "Stampa..." and "Salva PDF..." beside "Aggiungi al confronto".
    QToolButton *sbStampa = nullptr;
    QToolButton *sbPdf = nullptr;
    PrintCommands *printing = nullptr;
    // The panel mode's fields, which scroll when they need more room than the sheet has.
    QScrollArea *SheetScroll;
    QWidget *SheetFields;
    QFrame *PanelImageSheet;
    PictureBox *ImageSheet;
    QTableView *SGSheetPanel;
    SheetGridModel *sheetGrid;
    QWidget *PanelNota;
    widgets::MarkedLabel *LabelNota;
    widgets::MarkedLabel *LabelData;

    void MakeSheetPanel(int r);
    void MakeSheetPanel_Grid(int r);
    void MakeSheetPanel_Panel(int r);
    // The sheet of the article at SG row `row`, from the catalogue grid or a gallery cell.
    void openFromGrid(int row);
    void openFromGallery(int row);
    void hideView();
    // A new search: the sheet closes; one opened from the gallery closes back to it, as
    // its "Chiudi" would, so that the gallery shows the new matches.
    void searchRestarted();
    // SG's rows have changed: the sheet follows its article to its new row, and a sheet
    // on show whose article has left the matches closes as its "Chiudi" would.
    void matchesChanged();
    void sbExitClick();
    void sbAddClick();
    void ImageSheetClick();
    void SheetPanelResize();

Q_SIGNALS:
    // The sheet takes the screen area: the comparison closes.
    void opening();
    // "Chiudi" of a sheet opened from the gallery: the gallery shows again.
    void closedToGallery();
    // "Aggiungi al confronto" for the article at SG row `row`.
    void addToComparison(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the sheet was opened from: its "Chiudi" leads back to a gallery it came from.
    enum class Origin { Grid, Gallery };

    void buildWidgets();
    void pictureStep();
    // Lays the fields of `RowSelected` into the grid for its present height.
    void layOutGrid();
    // RowSelected := r, and the article there.
    void select(int r);
    // SG's cell, empty beyond the last row (the sheet of an empty gallery cell).
    QString cellOf(int col, int row) const;

    // Places the panel mode's note near the bottom, below the fields, and gives the
    // fields' scroll area their extent.
    void placeNoteAndExtent();

    const Catalogue &m_catalogue;
    const Settings &m_settings;
    MessageLog &m_log;
    ScreenSplitter &m_splitter;
    QWidget *m_sheet;
    QMainWindow *m_window;
    PictureSlot m_picture;
    Origin m_origin = Origin::Grid;
    // The article (base row) on the sheet, -1 for none (the sheet of an empty gallery
    // cell): its "Aggiungi al confronto" adds it wherever SG's rows have moved it.
    int m_article = -1;
    widgets::MarkedLabel *m_noteTitle = nullptr; // the panel mode's note, when the sheet has one
    widgets::MarkedLabel *m_noteValue = nullptr;
};
