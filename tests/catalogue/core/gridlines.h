#pragma once
// Test helper: a string grid as lines of cells joined by "|", so that a whole grid
// compares against a short list in one QCOMPARE.
#include "util/core/stringgrid.h"

#include <QStringList>

inline QStringList lines(const StringGrid &SG)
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
