#pragma once
// The workbook formats behind wb::openWorkbook; the data come from `file` only.
#include "catalogue/core/readlimits.h"
#include "catalogue/core/workbook.h"

namespace wb {
std::unique_ptr<Workbook> openXlsx(const WorkbookFile &file, ReadError *error, const ReadLimits &limits = {});
std::unique_ptr<Workbook> openXls(const WorkbookFile &file, ReadError *error, const ReadLimits &limits = {});
std::unique_ptr<Workbook> openOds(const WorkbookFile &file, ReadError *error, const ReadLimits &limits = {});
// `path` names the one sheet, after the file.
std::unique_ptr<Workbook> openText(const WorkbookFile &file, const QString &path, ReadError *error,
                                   const ReadLimits &limits = {});
} // namespace wb
