#pragma once
// Reads one worksheet of a workbook into a column store: one row for every sheet row
// that is not blank, every cell turned into its text.
#include "catalogue/core/columnstore.h"
#include "catalogue/core/readreporter.h"

#include <QLocale>
#include <QString>

// NomeTabella: workbook path; SheetName: blank for the sheet active when the
// workbook was saved; Titolo: only for the log line; AppendSheet: add the rows
// after those already in SG instead of replacing them. True when read to the end.
bool LeggiTabellaXLS(const QString &NomeTabella, const QString &SheetName, ColumnStore &SG,
                     const QString &Titolo, bool AppendSheet, ReadReporter &rep,
                     const QLocale &locale = QLocale());

// The same, reading the workbook at `file` while the log and the messages name it
// `NomeTabella` (a relative path as the user typed it, say).
bool LeggiTabellaXLSFrom(const QString &file, const QString &NomeTabella, const QString &SheetName, ColumnStore &SG,
                         const QString &Titolo, bool AppendSheet, ReadReporter &rep,
                         const QLocale &locale = QLocale());

// Empties every cell and leaves a single row.
void CancellaGriglia(ColumnStore &SG);
