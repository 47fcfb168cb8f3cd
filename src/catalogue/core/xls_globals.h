#pragma once
// The workbook globals substream of a BIFF8 stream: sheet list, active tab, fonts and
// shared strings, read once when the workbook is opened.
#include "catalogue/core/readerror.h"
#include "catalogue/core/readlimits.h"
#include "catalogue/core/sheetlist.h"
#include "catalogue/core/xls_strings.h"

#include <QString>
#include <vector>

namespace wb::xls {

struct SheetEntry {
    QString name;
    size_t offset = 0;      // of the sheet's BOF record in the stream, checked on reading
    bool worksheet = false; // a chart sheet, a macro sheet... hold no cells to read
};

struct Globals {
    std::vector<SheetEntry> sheets; // every tab, in tab order
    int active = 0;                 // index into `sheets`
    FontTable fonts;
    MarkedTexts sst;  // the shared strings as cells show them
    Record sstRecord; // where they were read, for their runs (its bytes are the stream's)
};

// False with `error` when the stream is not BIFF8 (Excel 5.0/95 and older are not
// read), is password-protected, or is damaged.
// A string table of more than `maxStrings` texts is refused.
bool readGlobals(Bytes stream, Globals &out, ReadError &error, const ReadLimits &limits = {});

} // namespace wb::xls
