#pragma once
// Writes the sample catalogue into a program folder, or a large catalogue for benchmarks.
#include <QString>

// Example.xlsx with `articles` articles and Config.xlsx, its rules.
bool writeSampleWorkbooks(const QString &dir, int articles, QString *error);
// data/: one picture per article (a few left missing on purpose) and NoImg.jpg.
bool writeSamplePictures(const QString &dir, int articles, QString *error);
// A title row and `rows` articles over the 25 benchmark columns, no pictures.
// inlineStrings: libxlsxwriter's constant-memory mode (texts in the cells, no
// shared-string table); otherwise texts go to the shared-string table as Excel does.
bool writeLargeCatalogue(const QString &path, int rows, bool inlineStrings, QString *error);
