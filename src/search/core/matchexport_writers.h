#pragma once
// The two writers behind exportMatches, and what they share.
#include "search/core/matchexport.h"
#include "util/core/cellmarkup.h"

class QIODevice;

namespace search::exporting {

// Rows and columns of a workbook sheet.
inline constexpr int MaxSheetRows = 1048576;
inline constexpr int MaxSheetColumns = 16384;

// A write that failed, with the system's reason.
QString writeError(const QString &reason);

// A cell text as the user sees it, in lines ("$" a line feed, "#" a tab).
markup::Shown shownText(QStringView marked);

// A title as the grid's header shows it, still marked.
QString shownTitle(const ExportColumns &table, size_t i);

// Tells `progress` (when there is one) how far the rows have come, every few thousand
// rows: from `from` at row 1 to `to` past the last one.
void rowsDone(const ExportProgress &progress, int row, int rows, double from, double to);

// The .csv, whole, into `out`; false with `error` set when a write fails.
bool writeCsv(const ExportColumns &table, QIODevice &out, const QLocale &locale, QString *error,
              const ExportProgress &progress);

// The .xlsx, whole, as the file `path`; its scratch files go to `scratchDir`.
bool writeXlsx(const ExportColumns &table, const QString &path, const QString &scratchDir, const QLocale &locale,
               ExportOutcome &outcome, const ExportProgress &progress);

} // namespace search::exporting
