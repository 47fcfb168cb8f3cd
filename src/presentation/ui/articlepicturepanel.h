#pragma once
// The article picture panel laid over the screen area: a picture and its "Chiudi".
// It is set up hidden; the gallery hides it again whenever it fills a page.
class PictureBox;
class QToolButton;
class QWidget;

struct ArticlePicturePanel
{
    PictureBox *ImageArticolo = nullptr;
    QToolButton *sbExit4 = nullptr;
};
ArticlePicturePanel setUpPanelImageArticolo(QWidget *panel);
