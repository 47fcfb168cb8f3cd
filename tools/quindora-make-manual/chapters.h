#pragma once
// The chapters of the manual: Markdown files turned into one document, each chapter
// numbered and starting a page, with its pictures at their own size.
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class QTextDocument;

// A heading of the chapters, in reading order: level 1 a chapter, 2 a section.
struct Heading {
    int level = 1;
    QString title;
};

// Marks the blocks the chapters' shaping leaves as they are (the table of contents).
inline constexpr int OwnShapeProperty = 0x100000 + 1;
// Marks a block that must be on the page of the block after it (a picture and its caption).
inline constexpr int KeepWithNextProperty = 0x100000 + 3;

// Written in a chapter where the program's version ("2.0.0") is meant.
inline constexpr char VersionMark[] = "{versione}";

// The chapters one after the other, each version mark replaced by the version.
QString readChapters(const QStringList &files, QString *error);
QFont bodyFont();

// Puts its number in front of every chapter's title ("3. Il catalogo") and lists
// the headings of levels 1 to 3.
std::vector<Heading> numberChapters(QTextDocument &chapters);

// Every chapter (a first-level heading) starts a page; tables get room and a light grid.
void shapeChapters(QTextDocument &doc);

// Pictures of the chapters, by name from the pictures folder, centred and at their own
// size on screen (the PNG's resolution says how many pixels make one on screen). A
// picture wider than the text is refused: it is to be cut to the part it explains.
// A paragraph in italics right after a picture is its caption, kept on its page.
bool placePictures(QTextDocument &doc, const QString &dir, double textWidth, QString *error);
