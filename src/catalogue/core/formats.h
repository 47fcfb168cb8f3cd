#pragma once
// The two workbook formats behind wb::openWorkbook. `path` names the file in messages;
// the data come from `file` only.
#include "catalogue/core/workbook.h"
#include "catalogue/core/workbookfile.h"

namespace wb {
std::unique_ptr<Workbook> openXlsx(const WorkbookFile &file, const QString &path, QString *error);
std::unique_ptr<Workbook> openXls(const WorkbookFile &file, const QString &path, QString *error);
} // namespace wb
