#pragma once
// The manual's cover: the program's name and picture, drawn by the program itself.
class QTextDocument;

void addCover(QTextDocument &doc);
