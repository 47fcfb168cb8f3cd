#pragma once
// The product sheet on paper: the article's code as a heading, its picture, then one
// row per field shown (title, value in bold, as on the screen), the note last.
#include "presentation/core/sheetfields.h"
#include "widgets/paper.h"
#include "widgets/papertable.h"

#include <QImage>

class SheetPaper : public paper::Document
{
public:
    SheetPaper(const QString &code, const std::vector<sheet::Field> &fields, QImage picture);

    QString title() const override { return QStringLiteral("Scheda prodotto"); }
    int layOut(QSizeF content) override;
    void paint(QPainter &p, int page, const QRectF &content) override;

    const paper::Table &table() const { return m_rows; }

private:
    qreal topHeight() const;

    QString m_code;
    QImage m_picture;
    paper::Table m_rows;
    paper::TablePainter m_table;
};
