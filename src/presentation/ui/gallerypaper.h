#pragma once
// A gallery page on paper: the six cells two a row, each picture scaled to its cell
// with its caption (the article's code, formatted) and its place in the list under it.
#include "widgets/paper.h"

#include <QImage>

#include <vector>

class GalleryPaper : public paper::Document
{
public:
    struct Cell
    {
        QImage picture;
        QString code;    // as stored, markers kept
        QString counter; // "n/total"
    };
    explicit GalleryPaper(std::vector<Cell> cells) : m_cells(std::move(cells)) {}

    QString title() const override { return QStringLiteral("Foto"); }
    int layOut(QSizeF) override { return 1; }
    void paint(QPainter &p, int page, const QRectF &content) override;

private:
    std::vector<Cell> m_cells;
};
