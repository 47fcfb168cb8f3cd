#include "catalogue/core/text_pieces.h"

#include "catalogue/core/text_records.h"
#include "catalogue/core/xlsx_rows.h"
#include "util/core/threadpool.h"

#include <algorithm>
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

// Where the look at part `k` of `parts` begins: at a byte that starts a character, so
// that each part is checked as UTF-8 on its own. Well-formed UTF-8 has one within
// four bytes; `utf8` is cleared when there is none.
size_t partStart(std::string_view body, size_t k, size_t parts, bool &utf8)
{
    const size_t nominal = size_t(double(body.size()) * double(k) / double(parts));
    if (k == 0 || nominal >= body.size())
        return k == 0 ? 0 : body.size();
    for (size_t i = nominal; i < std::min(body.size(), nominal + 4); ++i)
        if (!continuation(body[i]))
            return i;
    utf8 = false;
    return std::min(body.size(), nominal + 4);
}

// The first place in [from, limit) after a line break that is outside quotes, when
// `quoted` tells whether `from` is inside them; npos when there is none.
size_t recordStartAfter(std::string_view body, size_t from, size_t limit, bool quoted)
{
    for (size_t i = from; i < limit; ++i) {
        const char c = body[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            const size_t next = c == '\r' && i + 1 < body.size() && body[i + 1] == '\n' ? i + 2 : i + 1;
            return next < body.size() ? next : std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

uint64_t hashOf(std::u16string_view s)
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    const char16_t *p = s.data();
    size_t n = s.size();
    for (; n >= 4; p += 4, n -= 4) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    uint64_t w = 0;
    std::memcpy(&w, p, n * sizeof(char16_t));
    h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

// Places of the table tried for a text before it is taken for new: a text met again
// is found long before, and a file made to crowd the table costs no more than this.
constexpr size_t MaxProbes = 64;

// Where `hash` goes in `seen`, or npos when its places are taken by other texts.
size_t freeSlot(const std::vector<uint64_t> &seen, uint64_t hash)
{
    const size_t mask = seen.size() - 1;
    size_t at = size_t(hash) & mask;
    for (size_t probes = 0; probes < MaxProbes; ++probes, at = (at + 1) & mask)
        if (!seen[at])
            return at;
    return std::string_view::npos;
}

// The index in `piece.texts` of `s`, appended when new.
uint32_t textIndex(Piece &piece, std::u16string_view s)
{
    constexpr uint64_t TagMask = ~uint64_t(0xFFFFFFFF);
    std::vector<uint64_t> &seen = piece.seen;
    if (2 * (piece.texts.size() + 1) > seen.size()) {
        // Grown, and filled again from the texts: the table stays at most half full.
        seen.assign(std::max<size_t>(1024, 2 * seen.size()), 0);
        for (size_t i = 0; i < piece.texts.size(); ++i) {
            const QStringView t = piece.texts.at(i);
            const uint64_t h = hashOf(std::u16string_view(reinterpret_cast<const char16_t *>(t.utf16()), size_t(t.size())));
            if (const size_t at = freeSlot(seen, h); at != std::string_view::npos)
                seen[at] = (h & TagMask) | (i + 1);
        }
    }
    const uint64_t h = hashOf(s);
    const size_t mask = seen.size() - 1;
    size_t at = size_t(h) & mask;
    for (size_t probes = 0; probes < MaxProbes && seen[at]; ++probes, at = (at + 1) & mask) {
        if ((seen[at] & TagMask) == (h & TagMask)) {
            const uint32_t index = uint32_t(seen[at]) - 1;
            const QStringView t = piece.texts.at(index);
            if (size_t(t.size()) == s.size() && std::memcmp(t.utf16(), s.data(), s.size() * sizeof(char16_t)) == 0)
                return index;
        }
    }
    piece.texts.append(QStringView(s.data(), qsizetype(s.size())));
    if (!seen[at])
        seen[at] = (h & TagMask) | piece.texts.size();
    return uint32_t(piece.texts.size() - 1);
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

Survey survey(std::string_view body, size_t pieceBytes, util::ThreadPool *pool)
{
    Survey s;
    const size_t parts = std::max<size_t>(1, (body.size() + pieceBytes - 1) / std::max<size_t>(pieceBytes, 1));
    std::vector<size_t> starts(parts + 1);
    for (size_t k = 0; k <= parts; ++k)
        starts[k] = std::max(partStart(body, k, parts, s.utf8), k ? starts[k - 1] : 0);
    std::vector<size_t> quotes(parts), lineFeeds(parts), returns(parts);
    std::vector<uint8_t> valid(parts);
    eachOf(pool, parts, [&](size_t k) {
        const std::string_view part = body.substr(starts[k], starts[k + 1] - starts[k]);
        quotes[k] = size_t(std::count(part.begin(), part.end(), '"'));
        lineFeeds[k] = size_t(std::count(part.begin(), part.end(), '\n'));
        returns[k] = size_t(std::count(part.begin(), part.end(), '\r'));
        valid[k] = validUtf8(part);
    });
    std::vector<uint8_t> quotedAt(parts);
    size_t before = 0, feeds = 0, crs = 0;
    for (size_t k = 0; k < parts; ++k) {
        quotedAt[k] = before & 1;
        before += quotes[k];
        feeds += lineFeeds[k];
        crs += returns[k];
        s.utf8 = s.utf8 && valid[k];
    }
    s.lineBreaks = feeds ? feeds : crs;
    std::vector<size_t> guesses(parts, std::string_view::npos);
    eachOf(pool, parts, [&](size_t k) {
        if (k > 0)
            guesses[k] = recordStartAfter(body, starts[k], starts[k + 1], quotedAt[k]);
    });
    s.cuts.push_back(0);
    for (const size_t g : guesses)
        if (g != std::string_view::npos && g > s.cuts.back())
            s.cuts.push_back(g);
    s.cuts.push_back(body.size());
    return s;
}

void readPiece(std::string_view body, size_t from, size_t to, const PieceOptions &options, Piece &out)
{
    out.begin = from;
    out.records = 0;
    out.rowCount = 0;
    out.fieldTooLarge = false;
    out.texts.reuse();
    std::fill(out.seen.begin(), out.seen.end(), 0);
    RecordReader reader(body.substr(from), options.separator);
    std::vector<std::string_view> fields;
    std::u16string decoded;
    while (from + reader.position() < to && reader.next(fields)) {
        if (out.rowCount == out.rows.size())
            out.rows.emplace_back();
        SheetRow &row = out.rows[out.rowCount];
        row.cells.clear();
        const size_t cols = std::min(fields.size(), size_t(xlsx::MaxCols));
        row.cells.reserve(cols);
        for (size_t c = 0; c < cols; ++c) {
            const std::string_view f = fields[c];
            if (f.empty())
                continue;
            if (f.size() > options.maxFieldBytes) {
                out.fieldTooLarge = true;
                out.end = from + reader.position();
                return;
            }
            decoded.clear();
            appendDecoded(decoded, f, options.encoding, options.marked);
            Cell cell;
            cell.kind = CellKind::Text;
            cell.text = textIndex(out, decoded) | options.textFlag;
            row.cells.push_back(SheetCell{uint32_t(c), cell});
        }
        if (!row.cells.empty()) {
            row.row = out.records;
            ++out.rowCount;
        }
        ++out.records;
    }
    out.end = from + reader.position();
}

bool readPieces(std::string_view body, const std::vector<size_t> &cuts, const PieceOptions &options,
                util::ThreadPool *pool, const std::function<bool(Piece &)> &take)
{
    const size_t count = cuts.size() - 1;
    // Pieces read ahead of the one handed on. The taker fills the store on the pool as
    // well, so half the threads' worth keeps the pool busy; each piece holds its rows
    // until it is taken, so more would only hold more memory.
    const size_t ahead = pool ? std::max<size_t>(2, pool->concurrency() / 2) : 0;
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
            pending.back().read = pool->run([body, &cuts, &options, &stopping, p, k] {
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
        if (!take(*piece))
            return false;
        spare.push_back(std::move(piece));
    }
    return true;
}

} // namespace wb::text
