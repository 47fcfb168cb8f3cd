#pragma once
// The product sheet: one article's data beside its picture, in one of two modes
// (title and value side by side in a grid, or value under title in columns of
// labels). Opened from the catalogue grid or from a gallery cell.
#include "catalogue/core/catalogue.h"

#include <QObject>
#include <array>

class PictureBox;
class QFrame;
class QLabel;
class QScrollArea;
class QTableView;
class QToolButton;
class SheetGridModel;
class TfrmMain;

class ProductSheet : public QObject
{
    Q_OBJECT
public:
    explicit ProductSheet(TfrmMain &frm);

    // The title and value labels of the panel mode, one pair per catalogue column,
    // made anew at every catalogue load.
    std::array<QLabel *, MaxItems + 1> ArLSP{};
    std::array<QLabel *, MaxItems + 1> ArLSPV{};
    void resetFieldLabels();
    void addFieldLabels(int c);

    // Where the sheet was opened from: 2 a gallery cell, 0 anything else.
    int Tag = 0;

    QToolButton *sbExit;
    QToolButton *sbAdd;
    // The panel mode's fields, which scroll when they need more room than the sheet has.
    QScrollArea *SheetScroll;
    QWidget *SheetFields;
    QFrame *PanelImageSheet;
    PictureBox *ImageSheet;
    QTableView *SGSheetPanel;
    SheetGridModel *sheetGrid;
    QWidget *PanelNota;
    QLabel *LabelNota;
    QLabel *LabelData;

    void MakeSheetPanel(int r);
    void MakeSheetPanel_Grid(int r);
    void MakeSheetPanel_Panel(int r);
    void SGDblClick();
    void sbExitClick();
    void sbAddClick();
    void ImageSheetClick();
    void SheetPanelResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void pictureStep();
    // Lays the fields of `RowSelected` into the grid for its present height.
    void layOutGrid();
    // SG's cell, empty beyond the last row (the sheet of an empty gallery cell).
    QString cellOf(int col, int row) const;

    // Places the panel mode's note near the bottom, below the fields, and gives the
    // fields' scroll area their extent.
    void placeNoteAndExtent();

    TfrmMain &m_frm;
    QLabel *m_noteTitle = nullptr; // the panel mode's note, when the sheet has one
    QLabel *m_noteValue = nullptr;
};
