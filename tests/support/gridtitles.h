#pragma once
// A click on a column title of a table view, where a user clicks: the middle of the title.
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace testgrid {

inline void clickTitle(QTableView *view, int col, int times = 1)
{
    QHeaderView *header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace testgrid
