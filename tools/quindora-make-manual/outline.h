#pragma once
// What Qt's PDF writer cannot write: the outline (bookmarks) and the links of the
// table of contents, added to its PDF with libqpdf.
#include "contents.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Writes `pdf` to `output` with the bookmarks (the chapters listed, each closed on
// its sections) and the table's lines as links; the reader opens with the
// bookmarks shown.
bool writeWithNavigation(const QByteArray &pdf, const QString &output, const std::vector<Bookmark> &bookmarks,
                         const std::vector<ContentsLink> &links, QString *error);
