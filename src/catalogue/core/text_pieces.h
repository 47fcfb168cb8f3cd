#pragma once
// A text catalogue's records read on the thread pool. The body is cut into pieces
// at record boundaries; each piece's records are cut into fields and decoded by one
// thread, and the pieces are handed on in order. Where a record starts can only be
// known by reading from the top (a line break inside quotes ends nothing, a quote
// inside an unquoted field opens nothing), so each cut is guessed from the count of
// quotes before it and then checked: a piece is taken only when the piece before it
// ended exactly where it begins, and is read again from that end otherwise. The
// records are the one-thread reading's, whatever the guesses.
#include "catalogue/core/columnbatch.h"
#include "catalogue/core/markedtexts.h"
#include "catalogue/core/text_layout.h"
#include "catalogue/core/text_source.h"
#include "catalogue/core/workbook.h"
#include "util/core/largepagememory.h"

#include <deque>
#include <functional>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace util {
class ThreadPool;
}

namespace wb::text {

// What one pass over the whole body finds before any record is read.
struct Survey {
    bool readable = true;      // the file gave every byte it had when opened
    bool utf8 = true;          // well-formed UTF-8 throughout
    size_t sequences = 0;      // UTF-8 characters of more than one byte
    size_t strays = 0;         // bytes that begin no UTF-8 character
    std::vector<size_t> cuts;  // where the pieces begin, ascending: 0 first, the body's size last
    size_t lineBreaks = 0;     // LF, or CR in a text without LF: about how many records there are
};

// Looks at `body` in pieces of about `pieceBytes` (on `pool` when there is one):
// whether it is UTF-8, and where records probably begin near each piece's start.
Survey survey(const Source &body, size_t pieceBytes, util::ThreadPool *pool);

struct PieceOptions {
    char separator = '\t';
    Encoding encoding = Encoding::Utf8;
    bool marked = true;           // the texts as cells show them (appendDecoded)
    size_t maxFieldBytes = 0;     // a longer field stops the reading
    double recordsPerByte = 0;    // about how many records a byte of the body holds, for room taken ahead
};

// One column of a piece: its distinct texts, each decoded once, and its cells. Its
// tables live in the piece's arena.
struct PieceColumn {
    using allocator_type = std::pmr::polymorphic_allocator<>;
    explicit PieceColumn(const allocator_type &memory = {})
        : rows(memory), texts(memory), hashes(memory), blank(memory), seen(memory), written(memory)
    {
    }
    PieceColumn(PieceColumn &&o, const allocator_type &memory)
        : rows(std::move(o.rows), memory), texts(std::move(o.texts), memory),
          dictionary(std::move(o.dictionary)), hashes(std::move(o.hashes), memory),
          blank(std::move(o.blank), memory), seen(std::move(o.seen), memory),
          written(std::move(o.written), memory), copies(std::move(o.copies)), codes(o.codes)
    {
    }

    std::pmr::vector<uint32_t> rows;   // the piece's rows (indices into Piece::rowNumbers) with a cell here
    std::pmr::vector<uint32_t> texts;  // for each, its index in `dictionary`
    MarkedTexts dictionary;            // each text as its field was written, once
    std::pmr::vector<uint64_t> hashes; // of each text, TextColumn::hashOf
    std::pmr::vector<uint8_t> blank;   // of each text: nothing but spaces and controls
    // A text's place in the table of those met: its first eight bytes, and enough of
    // the hash of its bytes and of their length that a text of at most eight bytes is
    // told from the others without a look at the text itself.
    struct Seen {
        uint64_t head = 0;   // the first bytes, zero past the end
        uint32_t tag = 0;    // the hash's high bits above the length (up to 255)
        uint32_t index = 0;  // the text's index + 1; 0 for a free place
    };
    // The texts by a hash of their bytes as written, and those bytes: in the body, or
    // in `copies` for a field whose doubled quotes were undone.
    std::pmr::vector<Seen> seen;
    std::pmr::vector<std::string_view> written;
    std::deque<std::string> copies;
    // Texts are no longer looked up, each taken as new (a column of codes): the store
    // looks each up anyway, and a text taken twice costs it no more than a second look.
    bool codes = false;

    // Empty again, keeping its memory.
    void reuse();
};

// The records of one piece, column by column. A piece is filled again and again: its
// columns keep their memory, so that a reading touches fresh memory only for what it keeps.
// Their tables grow in an arena on large pages, which goes with the piece.
struct Piece {
    Piece() = default;
    Piece(const Piece &) = delete;
    Piece &operator=(const Piece &) = delete;

    std::pmr::monotonic_buffer_resource arena{size_t(256) << 10, util::largePageMemory()};
    size_t begin = 0;            // where its first record starts
    size_t end = 0;              // past its last record's end
    uint32_t records = 0;        // records read, blank ones included
    std::pmr::vector<uint32_t> rowNumbers{&arena}; // the records holding a cell, counted from the piece's first
    std::pmr::vector<uint8_t> kept{&arena};        // for each: whether a cell of it is not blank
    std::pmr::deque<PieceColumn> columns{&arena};  // the first `width` are this reading's (a deque: growing
                                                   // it moves no column, whose texts point into their own copies)
    size_t width = 0;            // columns up to the last one holding a cell
    bool fieldTooLarge = false;  // the reading stopped in record `records`: a field past the limit
    bool pastLastColumn = false; // a field left out past the grid's last column
    bool unreadable = false;     // the file gave fewer bytes than it had: nothing was read
    util::PodBuffer<char> bytes; // what was read of the file, where the fields are

    // The first `rows` rows as a batch; the spans point into this piece (and into `view`).
    ColumnBatch batch(size_t rows);
    std::vector<ColumnCells> view;
};

// The records that start in [from, to) of `body` into `out`, `from` being taken for
// a record's start.
void readPiece(const Source &body, size_t from, size_t to, const PieceOptions &options, Piece &out);

// Every record of `body`, piece after piece in order, the pieces read on `pool` (on
// this thread without one). `take` returns false to stop the reading; so does this.
// The taker works on a piece while the next ones are read.
bool readPieces(const Source &body, const std::vector<size_t> &cuts, const PieceOptions &options,
                util::ThreadPool *pool, const std::function<bool(Piece &)> &take);

} // namespace wb::text
