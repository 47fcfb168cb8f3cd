#pragma once
// The photo viewer: one article's picture large, in a window of its own, with the
// brand over the picture and the two codes under it. Each opening makes a new
// window; several may be open, and each frees itself when closed.
#include <QWidget>

class PictureBox;
class QLabel;
class QToolButton;

class TfrmVisualizzatoreFoto : public QWidget
{
    Q_OBJECT
public:
    TfrmVisualizzatoreFoto();

    PictureBox *Image;
    QLabel *LabelMarca;   // brand, over the picture
    QWidget *PanelCodici;  // bottom bar
    QLabel *LabelTitoloCodice1;   // title of the first code column
    QLabel *LabelCodice1;   // first code
    QLabel *LabelTitoloCodice2;   // title of the second code column
    QLabel *LabelCodice2;   // second code
    QToolButton *sbExit;

    // Puts the texts in place; titles and codes are sized to their text.
    void setTexts(const QString &titCod1, const QString &cod1, const QString &titCod2, const QString &cod2,
                  const QString &marca);

    void sbExitClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// Opens a viewer for the picture file `NomeImmagine`. A picture that cannot be read
// raises PictureError and no window is shown. Returns the new window.
TfrmVisualizzatoreFoto *ShowPanelArticolo(QObject *Sender, const QString &NomeImmagine, const QString &TitCod1,
                                          const QString &Cod1, const QString &TitCod2, const QString &Cod2,
                                          const QString &Marca);
