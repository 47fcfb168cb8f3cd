#pragma once
// The comparison on paper: each printed article's picture above its column on the
// first page, then the table, the code rows again at the top of every page.
#include "comparison/core/comparisonprint.h"
#include "widgets/paper.h"
#include "widgets/papertable.h"

#include <QImage>

#include <vector>

class ComparisonPaper : public paper::Document
{
public:
    // `pictures`: what each slot 1..8 shows (index 0 unused).
    ComparisonPaper(const ComparisonGrids &grids, std::vector<QImage> pictures);

    QString title() const override { return QStringLiteral("Confronto"); }
    QPageLayout::Orientation orientation() const override;
    int layOut(QSizeF content) override;
    void paint(QPainter &p, int page, const QRectF &content) override;

    const confronto::Printed &printed() const { return m_printed; }
    const paper::TablePainter &table() const { return m_table; }

private:
    qreal pictureHeight() const;

    confronto::Printed m_printed;
    std::vector<QImage> m_pictures;
    paper::TablePainter m_table;
};
