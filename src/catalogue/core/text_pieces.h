#pragma once
// A text catalogue's records read on the thread pool. The body is cut into pieces
// at record boundaries; each piece's records are cut into fields and decoded by one
// thread, and the pieces are handed on in order. Where a record starts can only be
// known by reading from the top (a line break inside quotes ends nothing, a quote
// inside an unquoted field opens nothing), so each cut is guessed from the count of
// quotes before it and then checked: a piece is taken only when the piece before it
// ended exactly where it begins, and is read again from that end otherwise. The
// records are the one-thread reading's, whatever the guesses.
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/text_layout.h"
#include "catalogue/core/workbook.h"

#include <functional>
#include <string_view>
#include <vector>

namespace util {
class ThreadPool;
}

namespace wb::text {

// What one pass over the whole body finds before any record is read.
struct Survey {
    bool utf8 = true;          // well-formed UTF-8 throughout
    std::vector<size_t> cuts;  // where the pieces begin, ascending: 0 first, the body's size last
    size_t lineBreaks = 0;     // LF, or CR in a text without LF: about how many records there are
};

// Looks at `body` in pieces of about `pieceBytes` (on `pool` when there is one):
// whether it is UTF-8, and where records probably begin near each piece's start.
Survey survey(std::string_view body, size_t pieceBytes, util::ThreadPool *pool);

struct PieceOptions {
    char separator = '\t';
    Encoding encoding = Encoding::Utf8;
    bool marked = true;           // the texts as cells show them (appendDecoded)
    size_t maxFieldBytes = 0;     // a longer field stops the reading
    uint32_t textFlag = 0;        // or-ed into every Cell::text
};

// The records of one piece. A piece is filled again and again: its rows keep their
// memory, so that a reading touches fresh memory only for what it keeps.
struct Piece {
    size_t begin = 0;            // where its first record starts
    size_t end = 0;              // past its last record's end
    uint32_t records = 0;        // records read, blank ones included
    std::vector<SheetRow> rows;  // the first rowCount: records with a cell, SheetRow::row
    size_t rowCount = 0;         // counting from the piece's first record
    MarkedTexts texts;           // what Cell::text (without the flag) indexes: each text once
    bool fieldTooLarge = false;  // the reading stopped in record `records`: a field past the limit
    // The piece's texts by hash (the hash's high half above the text's index + 1), so
    // that a value repeated down a column is one text, decoded and looked up once.
    std::vector<uint64_t> seen;
};

// The records that start in [from, to) of `body` into `out`, `from` being taken for
// a record's start.
void readPiece(std::string_view body, size_t from, size_t to, const PieceOptions &options, Piece &out);

// Every record of `body`, piece after piece in order, the pieces read on `pool` (on
// this thread without one). `take` returns false to stop the reading; so does this.
bool readPieces(std::string_view body, const std::vector<size_t> &cuts, const PieceOptions &options,
                util::ThreadPool *pool, const std::function<bool(Piece &)> &take);

} // namespace wb::text
