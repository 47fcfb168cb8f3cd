#pragma once
// Why a workbook could not be read: a kind the program can act on, a detail that
// says where (a part, a record, a count), and one Italian sentence for the user,
// worded here and nowhere else.
#include <QString>

#include <utility>

namespace wb {

enum class ReadErrorKind {
    None,
    Missing,        // nothing at that path, or not a regular file
    Unreadable,     // the system refuses to read the file
    NotAWorkbook,   // neither an .xlsx package nor an .xls with a workbook in it
    Encrypted,      // encrypted, or protected by a password
    OldFormat,      // Excel 5.0/95 or older
    Truncated,      // the file ends before its data do; detail: where
    Damaged,        // detail: the part or record that cannot be read
    DamagedStrings, // the shared-string table cannot be read
    ZipBomb,        // a part inflates far past what its size allows; detail: the part
    PartTooLarge,   // a part read whole (the workbook, relationships) far larger than
                    // such a part is; detail: the part
    TooManyParts,   // more archive entries than a workbook has; detail: how many
    TooManyStrings, // a string table past the reader's limit; detail: the limit
    CellTooLarge,   // one cell or one string (or anything that cannot be cut) larger than
                    // the reader takes; detail: the part
    TooManyCells,   // a sheet too large to hold as a grid; detail: how many cells
    NoSheets,       // a workbook without sheets
    NoSuchSheet,    // a sheet index that does not exist
    OutOfMemory,
};

struct ReadError {
    ReadErrorKind kind = ReadErrorKind::None;
    QString detail;

    ReadError() = default;
    ReadError(ReadErrorKind k, QString d = QString()) : kind(k), detail(std::move(d)) {}
    // Defined in one place: clang 14 left the destructor of temporaries made in the
    // .xls reader's templates to another object file, which the fuzz build never had.
    ~ReadError();
    ReadError(const ReadError &) = default;
    ReadError(ReadError &&) noexcept = default;
    ReadError &operator=(const ReadError &) = default;
    ReadError &operator=(ReadError &&) noexcept = default;
    bool isError() const { return kind != ReadErrorKind::None; }
};

// The sentence shown to the user, in Italian.
QString reasonText(const ReadError &error);

} // namespace wb
