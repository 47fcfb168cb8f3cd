#pragma once
// The table of contents after the cover, and where each heading lands: the page
// numbers of the table's lines, the PDF's bookmarks and the links of the lines.
#include "chapters.h"

#include <QRectF>
#include <QString>
#include <vector>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;
struct Pages;

// A place on a page: the page (0 = the cover) and a rectangle in PDF points,
// measured from the page's top left corner.
struct PagePlace {
    int page = 0;
    QRectF rect;
};

// A heading as the PDF's outline shows it.
struct Bookmark {
    int level = 1;
    QString title;
    PagePlace place;
};

// A line of the table of contents, leading to its heading.
struct ContentsLink {
    PagePlace line;
    PagePlace heading;
};

// Writes the title "Indice" at the cursor, as a chapter of its own, and a line for
// every chapter and section of `headings`, to be numbered by fillPageNumbers.
void insertContents(QTextCursor &cursor, const std::vector<Heading> &headings, const QTextCharFormat &titleFormat);

// Every heading of the laid-out document, in reading order: "Indice" first.
std::vector<Bookmark> bookmarksOf(const QTextDocument &laidOut, const Pages &pages);

// Writes into the table's lines the page of each heading, as the bookmarks give it
// (1 is the cover). False, with `error`, when the lines and the headings disagree.
bool fillPageNumbers(QTextDocument &doc, const std::vector<Bookmark> &bookmarks, const Pages &pages, QString *error);

// The places of the table's lines, each with its heading's.
std::vector<ContentsLink> contentsLinks(const QTextDocument &laidOut, const std::vector<Bookmark> &bookmarks,
                                        const Pages &pages);
