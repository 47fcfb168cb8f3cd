#pragma once
// The two workbook formats behind wb::openWorkbook.
#include "catalogue/core/workbook.h"

namespace wb {
std::unique_ptr<Workbook> openXlsx(const QString &path, QString *error);
std::unique_ptr<Workbook> openXls(const QString &path, QString *error);
} // namespace wb
