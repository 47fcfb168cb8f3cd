#pragma once
// The photo viewer: one article's picture large, in a window of its own, with the
// brand over the picture and the two codes under it. Each opening makes a new
// window; several may be open, and each frees itself when closed.
#include "widgets/markedlabel.h"

#include <QWidget>

class PictureBox;
class QToolButton;

class TfrmVisualizzatoreFoto : public QWidget
{
    Q_OBJECT
public:
    TfrmVisualizzatoreFoto();

    PictureBox *Image;
    widgets::MarkedLabel *LabelMarca;   // brand, over the picture
    QWidget *PanelCodici;  // bottom bar
    widgets::MarkedLabel *LabelTitoloCodice1;   // title of the first code column
    widgets::MarkedLabel *LabelCodice1;   // first code
    widgets::MarkedLabel *LabelTitoloCodice2;   // title of the second code column
    widgets::MarkedLabel *LabelCodice2;   // second code
    QToolButton *sbExit;

    // Puts the texts in place, formatted, in their lines; titles and codes are sized
    // to their text, titles shown without their header markers.
    void setTexts(const QString &titCod1, const QString &cod1, const QString &titCod2, const QString &cod2,
                  const QString &marca);

    void sbExitClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBar();
    int m_barHeight; // the bottom bar, higher than designed for codes of several lines
};

// Opens a viewer for the picture file `NomeImmagine`. A picture that cannot be read
// raises PictureError and no window is shown. Returns the new window.
TfrmVisualizzatoreFoto *ShowPanelArticolo(QObject *Sender, const QString &NomeImmagine, const QString &TitCod1,
                                          const QString &Cod1, const QString &TitCod2, const QString &Cod2,
                                          const QString &Marca);
