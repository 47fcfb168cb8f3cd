#pragma once
// Test helpers: a table of texts as lines of cells joined by "|", so that a whole
// table compares against a short list in one QCOMPARE; one column's texts in order.
#include "catalogue/core/columnstore.h"

#include <QStringList>

template <typename Table>
QStringList lines(const Table &SG)
{
    QStringList out;
    for (int r = 0; r < SG.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < SG.colCount(); ++c)
            cells << SG.cell(c, r);
        out << cells.join(u'|');
    }
    return out;
}

inline QStringList columnTexts(const ColumnStore &store, int col)
{
    QStringList out;
    for (int r = 0; r < store.rowCount(); ++r)
        out << store.cell(col, r);
    return out;
}
