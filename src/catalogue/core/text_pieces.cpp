#include "catalogue/core/text_pieces.h"

#include "catalogue/core/text_records.h"
#include "catalogue/core/textcolumn.h"
#include "catalogue/core/xlsx_rows.h"
#include "util/core/strfun.h"
#include "util/core/threadpool.h"

#include <algorithm>
#include <mutex>
#include <atomic>
#include <cstring>
#include <deque>
#include <memory>

namespace wb::text {

namespace {

bool continuation(char c)
{
    return (uint8_t(c) & 0xC0) == 0x80;
}

// Where part `k` of `parts` nominally begins.
size_t nominalStart(size_t size, size_t k, size_t parts)
{
    return k >= parts ? size : size_t(double(size) * double(k) / double(parts));
}

// Where the look at a part nominally beginning at `nominal` begins: at a byte that
// starts a character, so that each part is checked as UTF-8 on its own. `here` holds
// the bytes from `nominal` on (four of them, or those up to the end). Well-formed
// UTF-8 has a character's start within four bytes, or the body's end comes first (its
// last character began before `nominal`); `utf8` is cleared when there is neither.
size_t partStart(std::string_view here, size_t nominal, size_t size, bool &utf8)
{
    if (nominal == 0 || nominal >= size)
        return nominal == 0 ? 0 : size;
    for (size_t i = 0; i < std::min<size_t>(here.size(), 4); ++i)
        if (!continuation(here[i]))
            return nominal + i;
    if (here.size() < 4 && nominal + here.size() >= size)
        return size;
    utf8 = false;
    return std::min(size, nominal + 4);
}

// The first place in [from, limit) of `text` after a line break that is outside
// quotes, when `quoted` tells whether `from` is inside them; npos when there is none
// or it would be the end of the body (`text` holds the body from `offset` on).
size_t recordStartAfter(std::string_view text, size_t offset, size_t size, size_t from, size_t limit, bool quoted)
{
    for (size_t i = from; i < limit; ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            const size_t next = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
            return offset + next < size ? offset + next : std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

uint64_t load64(const char *p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

uint32_t load32(const char *p)
{
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// A hash of a field's bytes as written, read eight bytes at a time (the last word
// overlapping the one before it rather than assembled byte by byte).
uint64_t hashOf(std::string_view s)
{
    constexpr uint64_t M = 0x9E3779B97F4A7C15ull;
    const char *p = s.data();
    const size_t n = s.size();
    uint64_t h = (n + 1) * M;
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 < n; i += 8) {
            h = (h ^ load64(p + i)) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        h ^= load64(p + n - 8);
    } else if (n >= 4) {
        h ^= (uint64_t(load32(p)) << 32) | load32(p + n - 4);
    } else if (n > 0) {
        h ^= (uint64_t(uint8_t(p[0])) << 16) | (uint64_t(uint8_t(p[n / 2])) << 8) | uint8_t(p[n - 1]);
    }
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

// Whether two texts of the same length `n` are equal, compared a word at a time
// without a call (most fields are a few bytes long).
bool sameBytes(const char *a, const char *b, size_t n)
{
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (load64(a + i) != load64(b + i))
                return false;
        return load64(a + n - 8) == load64(b + n - 8);
    }
    if (n >= 4)
        return load32(a) == load32(b) && load32(a + n - 4) == load32(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Places of a table tried for a text before it is taken for new: a text met again
// is found long before, and a file made to crowd the table costs no more than this.
// A text taken for new twice is only looked up twice by the store.
constexpr size_t MaxProbes = 64;

// Where `hash` goes in `seen`, or npos when its places are taken by other texts.
size_t freeSlot(const std::pmr::vector<PieceColumn::Seen> &seen, uint64_t hash)
{
    const size_t mask = seen.size() - 1;
    size_t at = size_t(hash) & mask;
    for (size_t probes = 0; probes < MaxProbes; ++probes, at = (at + 1) & mask)
        if (!seen[at].index)
            return at;
    return std::string_view::npos;
}

// The first eight bytes of `f`, zero past its end: assembled from loads that stay
// within it (a copy into a word would stall the load of the word).
uint64_t headOf(std::string_view f)
{
    const char *p = f.data();
    const size_t n = f.size();
    if (n >= 8)
        return load64(p);
    if (n >= 4)
        return uint64_t(load32(p)) | uint64_t(load32(p + n - 4)) << (8 * (n - 4));
    if (n == 0)
        return 0;
    return uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << (8 * (n / 2))
           | uint64_t(uint8_t(p[n - 1])) << (8 * (n - 1));
}

uint32_t tagOf(uint64_t hash, size_t length)
{
    return uint32_t(hash >> 32) << 8 | uint32_t(std::min<size_t>(length, 255));
}

// `f` appended to the texts of `column`, decoded: its index.
uint32_t newText(PieceColumn &column, std::string_view f, bool inBody, const PieceOptions &options)
{
    if (!inBody)
        f = column.copies.emplace_back(f);
    MarkedTexts &dictionary = column.dictionary;
    dictionary.appendWritten(f.size(), [&](char16_t *out) { return decodeInto(out, f, options.encoding, options.marked); });
    const QStringView text = dictionary.at(dictionary.size() - 1);
    column.hashes.push_back(TextColumn::hashOf(text));
    column.blank.push_back(util::Blank(text));
    column.written.push_back(f);
    return uint32_t(column.written.size() - 1);
}

// The index in `column.dictionary` of the field `f`, decoded and appended when new.
// `inBody` tells whether `f` lies in the text read, and stays there. The field is in
// row `row` of the piece, which likely holds `likely` rows.
uint32_t textIndex(PieceColumn &column, std::string_view f, bool inBody, size_t row, size_t likely,
                   const PieceOptions &options)
{
    std::pmr::vector<PieceColumn::Seen> &seen = column.seen;
    const size_t count = column.written.size();
    if (!column.codes && 2 * (count + 1) > seen.size()) {
        if (row >= 1000 && count * 20 >= row * 19) {
            // Nearly every text is new (codes): none is looked up any more,
            // and the room for the rest of the piece's is taken at once (in the arena,
            // what a table leaves behind as it grows stays taken).
            column.codes = true;
            column.written.reserve(likely);
            column.hashes.reserve(likely);
            column.blank.reserve(likely);
            column.dictionary.reserve(likely, column.dictionary.unitCount() * likely / count);
        } else {
            // Grown, and filled again from the texts: the table stays at most half full.
            seen.assign(std::max<size_t>(64, 2 * seen.size()), PieceColumn::Seen());
            for (size_t i = 0; i < count; ++i) {
                const std::string_view w = column.written[i];
                const uint64_t h = hashOf(w);
                if (const size_t at = freeSlot(seen, h); at != std::string_view::npos)
                    seen[at] = {headOf(w), tagOf(h, w.size()), uint32_t(i + 1)};
            }
        }
    }
    if (column.codes)
        return newText(column, f, inBody, options);
    const uint64_t h = hashOf(f);
    const uint64_t head = headOf(f);
    const uint32_t tag = tagOf(h, f.size());
    const size_t mask = seen.size() - 1;
    size_t at = size_t(h) & mask;
    for (size_t probes = 0; probes < MaxProbes && seen[at].index; ++probes, at = (at + 1) & mask) {
        const PieceColumn::Seen &slot = seen[at];
        if (slot.tag != tag || slot.head != head)
            continue;
        const uint32_t index = slot.index - 1;
        if (f.size() <= 8)
            return index;
        const std::string_view w = column.written[index];
        if (w.size() == f.size() && sameBytes(w.data() + 8, f.data() + 8, f.size() - 8))
            return index;
    }
    const uint32_t index = newText(column, f, inBody, options);
    if (!seen[at].index)
        seen[at] = {head, tag, index + 1};
    return index;
}

template <typename F>
void eachOf(util::ThreadPool *pool, size_t count, F &&fn)
{
    if (pool)
        pool->parallelFor(count, fn, 1);
    else
        for (size_t i = 0; i < count; ++i)
            fn(i);
}

} // namespace

Survey survey(const Source &body, size_t pieceBytes, util::ThreadPool *pool)
{
    Survey s;
    const size_t size = body.size();
    const size_t parts = std::max<size_t>(1, (size + pieceBytes - 1) / std::max<size_t>(pieceBytes, 1));
    // What each part tells on its own; where records start in it is guessed both ways,
    // inside quotes and outside, until the quotes before it are counted.
    struct Look {
        size_t start = 0, end = 0;
        Tally tally;
        size_t guess[2] = {std::string_view::npos, std::string_view::npos};
        bool aligned = true;
        bool read = true;
    };
    std::vector<Look> looks(parts);
    // A buffer for every thread that reads a part at once, filled again and again.
    std::mutex buffersMutex;
    std::vector<std::unique_ptr<util::PodBuffer<char>>> buffers;
    eachOf(pool, parts, [&](size_t k) {
        std::unique_ptr<util::PodBuffer<char>> buffer;
        {
            std::lock_guard lock(buffersMutex);
            if (!buffers.empty()) {
                buffer = std::move(buffers.back());
                buffers.pop_back();
            }
        }
        if (!buffer)
            buffer = std::make_unique<util::PodBuffer<char>>();
        Look &look = looks[k];
        const size_t nominal = nominalStart(size, k, parts), next = nominalStart(size, k + 1, parts);
        std::string_view text;
        // Its bytes and the four after them, where the next part's look begins.
        look.read = body.read(nominal, next + 4 - nominal, *buffer, text);
        if (look.read) {
            look.start = partStart(text, nominal, size, look.aligned);
            look.end = k + 1 == parts ? size : partStart(text.substr(next - nominal), next, size, look.aligned);
            look.end = std::max(look.end, look.start);
            look.tally = tally(text.substr(look.start - nominal, look.end - look.start));
            if (k > 0)
                for (const bool quoted : {false, true})
                    look.guess[quoted] = recordStartAfter(text, nominal, size, look.start - nominal,
                                                          look.end - nominal, quoted);
        }
        std::lock_guard lock(buffersMutex);
        buffers.push_back(std::move(buffer));
    });
    size_t before = 0, feeds = 0, crs = 0;
    s.cuts.push_back(0);
    for (size_t k = 0; k < parts; ++k) {
        const Look &look = looks[k];
        s.readable = s.readable && look.read;
        s.utf8 = s.utf8 && look.aligned && look.tally.utf8;
        s.sequences += look.tally.sequences;
        // Continuation bytes with no character before them, skipped where a part begins.
        s.strays += look.tally.strays + (look.aligned ? 0 : 1);
        const size_t guess = look.guess[before & 1];
        if (guess != std::string_view::npos && guess > s.cuts.back())
            s.cuts.push_back(guess);
        before += look.tally.quotes;
        feeds += look.tally.lineFeeds;
        crs += look.tally.returns;
    }
    s.lineBreaks = feeds ? feeds : crs;
    s.cuts.push_back(size);
    return s;
}

void PieceColumn::reuse()
{
    rows.clear();
    texts.clear();
    dictionary.reuse();
    hashes.clear();
    blank.clear();
    std::fill(seen.begin(), seen.end(), Seen());
    written.clear();
    copies.clear();
}

ColumnBatch Piece::batch(size_t rowCount)
{
    rowCount = std::min(rowCount, rowNumbers.size());
    view.resize(width);
    size_t last = 0;
    for (size_t c = 0; c < width; ++c) {
        const PieceColumn &column = columns[c];
        // Cells of the rows past the first `rowCount` are left out.
        const size_t cells = size_t(std::lower_bound(column.rows.begin(), column.rows.end(), uint32_t(rowCount))
                                    - column.rows.begin());
        view[c] = ColumnCells{std::span<const uint32_t>(column.rows.data(), cells),
                              std::span<const uint32_t>(column.texts.data(), cells), &column.dictionary,
                              std::span<const uint64_t>(column.hashes.data(), column.hashes.size())};
        if (cells)
            last = c + 1;
    }
    return ColumnBatch{std::span<const uint32_t>(rowNumbers.data(), rowCount),
                       std::span<const uint8_t>(kept.data(), rowCount),
                       std::span<const ColumnCells>(view.data(), last)};
}

namespace {

// The records of `text` (the body from `from` on) that start before `to`, into `out`:
// the bytes of `text` read.
size_t readRecords(std::string_view text, size_t from, size_t to, const PieceOptions &options, Piece &out)
{
    // Room for the cells a column will likely take, taken once: the tables live in an
    // arena, where what a table leaves behind as it grows stays taken.
    const size_t likely = std::min<size_t>(size_t(double(to - from) * options.recordsPerByte * 1.1) + 16, size_t(1) << 20);
    out.rowNumbers.reserve(likely);
    out.kept.reserve(likely);
    const char *const textBegin = text.data(), *const textEnd = text.data() + text.size();
    RecordReader reader(text, options.separator);
    // The piece's columns, looked up without going through the deque every time.
    std::vector<PieceColumn *> columns;
    while (from + reader.position() < to) {
        const uint32_t row = uint32_t(out.rowNumbers.size());
        bool any = false, shown = false;
        const bool more = reader.next([&](size_t c, std::string_view f) {
            if (f.empty() || out.fieldTooLarge)
                return;
            if (c >= size_t(xlsx::MaxCols)) {
                out.pastLastColumn = true;
                return;
            }
            if (f.size() > options.maxFieldBytes) {
                // The record is not taken: its cells so far are past the piece's rows.
                out.fieldTooLarge = true;
                return;
            }
            if (c >= columns.size()) {
                if (c >= out.columns.size())
                    out.columns.resize(c + 1);
                for (size_t k = columns.size(); k <= c; ++k)
                    columns.push_back(&out.columns[k]);
            }
            out.width = std::max(out.width, c + 1);
            PieceColumn &column = *columns[c];
            if (column.rows.capacity() == 0) {
                column.rows.reserve(likely);
                column.texts.reserve(likely);
            }
            const bool inText = f.data() >= textBegin && f.data() + f.size() <= textEnd;
            const uint32_t index = textIndex(column, f, inText, row, likely, options);
            column.rows.push_back(row);
            column.texts.push_back(index);
            any = true;
            shown = shown || !column.blank[index];
        });
        if (!more || out.fieldTooLarge)
            break;
        if (any) {
            out.rowNumbers.push_back(out.records);
            out.kept.push_back(shown);
        }
        ++out.records;
    }
    return reader.position();
}

} // namespace

void readPiece(const Source &body, size_t from, size_t to, const PieceOptions &options, Piece &out)
{
    // The piece's records are read from its bytes and some past them, where its last
    // record ends; a record that runs on past those is read again with more.
    for (size_t past = size_t(64) << 10;; past *= 2) {
        out.begin = from;
        out.records = 0;
        out.fieldTooLarge = false;
        out.unreadable = false;
        out.rowNumbers.clear();
        out.kept.clear();
        for (size_t c = 0; c < out.width; ++c)
            out.columns[c].reuse();
        out.width = 0;
        std::string_view text;
        if (!body.read(from, std::max(to, from) - from + past, out.bytes, text)) {
            out.unreadable = true;
            out.end = from;
            return;
        }
        const bool cut = from + text.size() < body.size();
        const size_t ended = readRecords(text, from, to, options, out);
        // The last record reached the end of what was read, and the body goes on: it may
        // go on too (a CR read last may be half of a CRLF).
        if (!out.fieldTooLarge && cut && ended + 1 >= text.size())
            continue;
        out.end = from + ended;
        return;
    }
}

bool readPieces(const Source &body, const std::vector<size_t> &cuts, const PieceOptions &options,
                util::ThreadPool *pool, const std::function<bool(Piece &)> &take)
{
    const size_t count = cuts.size() - 1;
    // Pieces read ahead of the one handed on: one for every thread. Reading a piece
    // costs several times what storing it does, so the pool is best kept busy reading;
    // each piece holds its columns until it is taken, so more would only hold more memory.
    const size_t ahead = pool ? std::max<size_t>(2, pool->concurrency()) : 0;
    std::vector<std::unique_ptr<Piece>> spare;
    const auto fresh = [&spare] {
        if (spare.empty())
            return std::make_unique<Piece>();
        std::unique_ptr<Piece> p = std::move(spare.back());
        spare.pop_back();
        return p;
    };
    struct Pending {
        std::unique_ptr<Piece> piece;
        util::Task<void> read;
    };
    std::deque<Pending> pending;
    std::atomic<bool> stopping = false;
    // The pieces still being read point into the body and the options: they end
    // before this does, however it ends.
    struct Drain {
        std::deque<Pending> &pending;
        std::atomic<bool> &stopping;
        ~Drain()
        {
            stopping = true;
            for (Pending &p : pending)
                p.read.wait();
        }
    } drain{pending, stopping};

    size_t started = 0;
    size_t expected = 0; // where the next record starts: the end of the last piece taken
    for (size_t i = 0; i < count; ++i) {
        while (pool && started < count && started < i + ahead) {
            pending.push_back({fresh(), {}});
            Piece *p = pending.back().piece.get();
            const size_t k = started++;
            pending.back().read = pool->run([&body, &cuts, &options, &stopping, p, k] {
                if (!stopping)
                    readPiece(body, cuts[k], cuts[k + 1], options, *p);
            });
        }
        std::unique_ptr<Piece> piece;
        bool read = false;
        if (!pending.empty()) {
            Pending front = std::move(pending.front());
            pending.pop_front();
            front.read.get();
            piece = std::move(front.piece);
            read = true;
        } else {
            piece = fresh();
        }
        if (!read || piece->begin != expected) {
            // The guess was wrong, or the piece before ran into this one.
            if (expected >= cuts[i + 1]) {
                spare.push_back(std::move(piece));
                continue;
            }
            readPiece(body, expected, cuts[i + 1], options, *piece);
        }
        expected = piece->end;
        const bool more = take(*piece);
        spare.push_back(std::move(piece));
        if (!more)
            return false;
    }
    return true;
}

} // namespace wb::text
