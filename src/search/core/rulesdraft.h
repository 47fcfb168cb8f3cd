#pragma once
// A rules workbook drafted from a catalogue as read, in the layout the rules sheet
// reads: one row per catalogue title in order, "range" where every value reads as a
// number the way the range filter reads it, the picture folder on the column whose
// values name picture files, and the code and quick-search flags on the first two
// columns that hold codes. The user goes on from there in a spreadsheet.
#include "catalogue/core/columnstore.h"

#include <QString>
#include <vector>

namespace search {

struct RulesRow {
    QString field;
    QString keyword;    // "range" or empty
    QString pictureDir; // on the picture column only
    bool code = false;
    bool quickSearch = false;
};

// `catalogue`: titles in row 0, articles after; `pictureDir`: the folder written on
// the picture column (the catalogue's own).
std::vector<RulesRow> draftRules(const ColumnStore &catalogue, const QString &pictureDir);

// Writes the rules as an .xlsx; false with `error` set when it cannot be written.
bool writeRulesWorkbook(const QString &path, const std::vector<RulesRow> &rows, QString *error);

// Where the rules of the catalogue at `cataloguePath` are written when it has none:
// beside it, named after it.
QString rulesPathBeside(const QString &cataloguePath);

} // namespace search
