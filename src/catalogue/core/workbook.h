#pragma once
// The workbook reader: one interface over .xlsx (zip + XML) and .xls (OLE2 + BIFF8).
// A workbook is opened by its content, never by its name. Everything a file holds is
// untrusted: damage is reported as a ReadError, never by a crash, a hang or
// an allocation larger than the file can justify.
#include "catalogue/core/readerror.h"
#include "catalogue/core/readlimits.h"
#include "catalogue/core/workbookfile.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace wb {

class MarkedTexts;
struct ColumnBatch;

enum class CellKind : uint8_t {
    Empty,    // nothing, or a blank formatted cell
    Number,   // `number`
    DateTime, // `number` holds the serial date (days since 1899-12-30, fraction = time)
    Text,     // `text` indexes Sheet::texts
    Bool,
    Error,
    Formula,  // a cell with a formula, whatever its cached result
};

// From `start` (0-based UTF-16 position in the plain text) on, the text has this font.
struct Run {
    uint32_t start = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false; // any kind of underline
};

// A text as the workbook stores it: the plain text and its formatting runs, in order.
struct RichText {
    QString text;
    std::vector<Run> runs;
};

struct Cell {
    CellKind kind = CellKind::Empty;
    uint32_t text = 0;
    double number = 0;
};

struct SheetCell {
    uint32_t col = 0; // 0-based
    Cell cell;
};

struct SheetRow {
    uint32_t row = 0;               // 0-based
    std::vector<SheetCell> cells;   // ascending col, non-empty cells only
};

// One sheet, read whole. Only rows and cells that hold a value are kept.
struct Sheet {
    std::vector<RichText> texts;    // the strings cells refer to (may be shared by many cells)
    std::vector<SheetRow> rows;     // ascending row
    int rowCount = 0;               // last row holding a value, 1-based; 0 for an empty sheet
    int colCount = 0;               // last column holding a value, 1-based; 0 for an empty sheet
    bool pastLastRow = false;       // values below the grid's last row were left out
    bool pastLastColumn = false;    // values right of the grid's last column were left out
};

// How far the reading of a sheet has come (bytes of the sheet, records...), told
// now and then on the thread that reads it.
using ReadProgress = std::function<void(uint64_t done, uint64_t total)>;

// Takes a sheet's rows as they are read, so that the whole sheet is never held as
// cells. Called on the thread that reads.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // The sheet's strings as cells show them (markedText), before the first rows.
    virtual void sharedTexts(MarkedTexts &&texts) = 0;
    // The next rows, in ascending order, each with cells in ascending columns and none
    // that points past the strings. A text cell's Cell::text indexes the shared
    // strings, or with `localFlag` set, `local` (the strings of these rows alone).
    // `done` is how much of the sheet these rows complete, from 0 to 1. False stops
    // the reading (the sink knows why).
    virtual bool rows(std::span<const SheetRow> rows, const MarkedTexts &local, uint32_t localFlag,
                      double done) = 0;
    // Every row handed on so far is to be forgotten: they all come again.
    virtual void restart() = 0;
    // The sheet says how many rows it spans, before its first rows: a hint for sizing,
    // which a damaged or hostile file may get wrong.
    virtual void expectRows(uint64_t rows) { (void)rows; }
    // The next rows, from a reader that hands them on column by column; as rows() with
    // the rows numbered as `batch` says. Taken as rows unless the sink takes columns.
    virtual bool columns(const ColumnBatch &batch, double done);

    // The same, from a reader that keeps `texts` as they are until the reading ends.
    virtual void sharedTextsKept(const MarkedTexts &texts);
    // Said by a reader, before its first rows, that leaves the rows (and `local`) of
    // each call to rows() as they are until its next call of rows() or settle(): the
    // sink may go on working on them after rows() has returned.
    virtual void rowsKeptUntilNext() {}
    // Said by such a reader before it lets go of the rows it handed on: the sink ends
    // the work it does on them. False when the sink stops the reading.
    virtual bool settle() { return true; }
    // Said by a reader that left out cells with a value below the grid's last row or
    // right of its last column: the sheet has been read, but not all of it.
    virtual void pastTheGrid(bool rows, bool columns) { (void)rows, (void)columns; }
};

class Workbook
{
public:
    virtual ~Workbook() = default;
    // Sheet names as the tabs show them, in tab order (worksheets only).
    virtual QStringList sheetNames() const = 0;
    // 0-based index of the sheet that was active when the workbook was saved.
    virtual int activeSheet() const = 0;
    // Reads sheet `index` (0-based). False, with `error` set, when the sheet is damaged.
    virtual bool readSheet(int index, Sheet &out, ReadError *error, const ReadProgress &progress = {}) = 0;
    // The same rows handed to `sink` as they are read; `progress` hears how far the
    // reading has come. False, with `error` set, when the sheet is damaged, or when the
    // sink stopped the reading (`error` then left as it was). Unless a reader does
    // better, the sheet is read whole and then handed on.
    virtual bool readRows(int index, RowSink &sink, ReadError *error, const ReadProgress &progress = {});
    // What the reader took upon itself that the user should know of (how a text's
    // encoding was taken), one line each, for the message log.
    virtual QStringList notes() const { return {}; }
};

enum class Format { Unknown, Xlsx, Xls, Ods, Text };
// Looks at the first bytes: a zip archive (an OpenDocument spreadsheet when its
// first entry says so), an OLE2 compound document. A text has no mark of its own:
// a file that is neither, named .csv or .txt after `path`, is a text catalogue.
Format detectFormat(const WorkbookFile &file, const QString &path = QString());

// Opens the workbook in `file`; nullptr with `error` set when it is not a workbook,
// damaged, encrypted or password-protected. The workbook keeps what it needs of the
// file: `file` may be closed afterwards. `path`, the file's name, only tells a text
// catalogue (and names its sheet).
std::unique_ptr<Workbook> openWorkbook(const WorkbookFile &file, ReadError *error,
                                       const ReadLimits &limits = {}, const QString &path = QString());
// The same from a path; a missing file, or one that is not a regular file, is an error too.
std::unique_ptr<Workbook> openWorkbook(const QString &path, ReadError *error, const ReadLimits &limits = {});

} // namespace wb
