#pragma once
// The articles the grid shows, written to a file for a spreadsheet: the rows in the
// grid's order, the columns it shows in its order, under the titles it shows. An
// .xlsx keeps the formatting and the numbers (what the workbook reader reads back
// from it is the grid's texts); a .csv holds the texts as they are seen, those a
// spreadsheet would run as formulas ("=...", "+39 02...") after an apostrophe. The file
// is written aside and only then takes the place of one already there, so that a
// failure never leaves half a file where a whole one was.
#include "catalogue/core/filteredgrid.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace search {

enum class ExportFormat { Xlsx, Csv };

struct ExportTarget {
    QString path;
    ExportFormat format = ExportFormat::Xlsx;
};

// The file a name chosen in the save dialog stands for: ".csv" and ".txt" a text
// file, ".xlsx" a workbook; any other name gets ".xlsx" added.
ExportTarget exportTarget(const QString &chosen);

// The number a cell text is written as in a workbook: the text read as the range
// filter reads a number, when the number written back in the reader's own format is
// the same text. Otherwise the text stays a text ("007", "1e3", "12 mm", "-", a
// formatted number), since the workbook would read back something else.
std::optional<double> exportedNumber(QStringView marked, const QLocale &locale = QLocale());

// The field separator of a .csv for the spreadsheets of `locale`: a semicolon where
// the decimal separator is a comma (so numbers need no quotes there), else a comma.
char csvSeparator(const QLocale &locale = QLocale());

// The columns of the grid, as they are written.
struct ExportColumns {
    const FilteredGrid &SG;
    std::vector<int> columns; // SG's columns, left to right
};

struct ExportOutcome {
    bool ok = false;
    int articles = 0;
    QString error; // why not, when not ok
    int cutTexts = 0; // texts longer than a workbook cell holds, written cut
};

// How far a writing has come, from 0 to 1, told now and then.
using ExportProgress = std::function<void(double done)>;

// Writes SG's data rows 1.. under its titles (without their header markers).
ExportOutcome exportMatches(const ExportColumns &table, const ExportTarget &target,
                            const QLocale &locale = QLocale(), const ExportProgress &progress = {});

} // namespace search
