#include "catalogue/core/xlsx_zip.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>

namespace wb::xlsx {

namespace {
constexpr size_t BlockSize = size_t(1) << 20;
constexpr size_t RawChunk = size_t(256) << 10;

// What libzip's refusal to open an archive means for the user.
ReadError openError(const zip_error_t *ze)
{
    switch (ze->zip_err) {
    case ZIP_ER_NOZIP: // it starts as a zip does, but its directory at the end is gone
        return ReadErrorKind::Truncated;
    case ZIP_ER_MEMORY:
        return ReadErrorKind::OutOfMemory;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_OPEN:
        return ReadErrorKind::Unreadable;
    default:
        return {ReadErrorKind::Damaged, QStringLiteral("zip")};
    }
}

ReadError damagedPart(const std::string &part)
{
    return {ReadErrorKind::Damaged, QString::fromStdString(part)};
}

uint16_t le16(const unsigned char *p)
{
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t le32(const unsigned char *p)
{
    return uint32_t(le16(p)) | uint32_t(le16(p + 2)) << 16;
}
uint64_t le64(const unsigned char *p)
{
    return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
}

// How many entries the archive's end record says it has (the zip64 one when there is
// one); 0 when no end record is found, which libzip then reports in its own way.
// Read before libzip reads the whole directory into memory, entry by entry.
uint64_t declaredEntries(const WorkbookFile &file)
{
    constexpr size_t EndRecord = 22, Locator = 20, Zip64End = 56;
    const size_t tail = size_t(std::min<uint64_t>(file.size(), EndRecord + 0xFFFF));
    std::string buf(tail, '\0');
    if (tail < EndRecord || file.readAt(file.size() - tail, buf.data(), tail) != tail)
        return 0;
    const auto *b = reinterpret_cast<const unsigned char *>(buf.data());
    for (size_t at = tail - EndRecord + 1; at-- > 0;) {
        if (le32(b + at) != 0x06054B50)
            continue;
        uint64_t count = le16(b + at + 10);
        if (at >= Locator && le32(b + at - Locator) == 0x07064B50) {
            unsigned char z[Zip64End];
            const uint64_t where = le64(b + at - Locator + 8);
            if (file.readAt(where, z, Zip64End) == Zip64End && le32(z) == 0x06064B50)
                count = std::max(count, le64(z + 32));
        }
        return count;
    }
    return 0;
}
} // namespace

std::string normalisedPartName(const std::string &name)
{
    std::string out = name;
    for (char &ch : out) {
        if (ch == '\\')
            ch = '/';
        else if (ch >= 'A' && ch <= 'Z')
            ch = char(ch + 32);
    }
    if (!out.empty() && out.front() == '/')
        out.erase(0, 1);
    return out;
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipArchive::open(const WorkbookFile &workbook, const ReadLimits &limits, ReadError *error)
{
    const auto tooMany = [&](uint64_t n) {
        *error = {ReadErrorKind::TooManyParts, QString::number(n)};
        return false;
    };
    if (const uint64_t n = declaredEntries(workbook); n > limits.maxParts)
        return tooMany(n);
    FILE *file = workbook.stdioStream();
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *src = file ? zip_source_filep_create(file, 0, -1, &ze) : nullptr;
    if (!src) {
        if (file)
            std::fclose(file);
        *error = file ? openError(&ze) : ReadError(ReadErrorKind::Unreadable);
        zip_error_fini(&ze);
        return false;
    }
    m_zip = zip_open_from_source(src, ZIP_RDONLY, &ze);
    if (!m_zip) {
        zip_source_free(src);
        *error = openError(&ze);
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    if (uint64_t(n) > limits.maxParts) // an end record that did not tell the truth
        return tooMany(uint64_t(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name)
            continue;
        const std::string key = normalisedPartName(name);
        // The first of two entries with one name wins, as in the central directory.
        if (m_index.emplace(key, zip_uint64_t(i)).second)
            m_names.emplace(key, name);
    }
    return true;
}

std::string ZipArchive::find(const std::string &name) const
{
    const auto it = m_names.find(normalisedPartName(name));
    return it == m_names.end() ? std::string() : it->second;
}

// One part being read, a block each time its reader asks. The compressed bytes are
// fetched under the archive's lock (libzip reads every entry through one file
// position) and inflated outside it, so that two parts read at once inflate side by
// side. Methods other than stored and deflated, which no spreadsheet writer uses, are
// left to libzip, under the lock.
class PartStream::Reader
{
public:
    Reader(ZipArchive &zip, zip_uint64_t index, std::string name, ReadError *error)
        : m_zip(zip), m_name(std::move(name)), m_error(error), m_index(index)
    {
    }
    ~Reader()
    {
        if (m_inflating)
            inflateEnd(&m_z);
        if (m_file) {
            std::lock_guard lock(m_zip.m_io);
            zip_fclose(m_file);
        }
    }

    PartStream::Status next(Block &block)
    {
        if (m_state == State::Start) {
            if (!open())
                return failed();
            m_blockSize = size_t(std::min<uint64_t>(BlockSize, std::min<uint64_t>(m_limit, m_size) + 1));
            m_state = State::Reading;
            if (m_method == ZIP_CM_DEFLATE) {
                m_z = z_stream{};
                if (inflateInit2(&m_z, -MAX_WBITS) != Z_OK)
                    return failed(ReadErrorKind::OutOfMemory);
                m_inflating = true;
                m_in.reset(new char[RawChunk]);
            }
        }
        if (m_state == State::Ending)
            return ended();
        if (m_state != State::Reading)
            return m_state == State::Ended ? PartStream::Status::End : PartStream::Status::Failed;
        return m_inflating ? inflated(block) : stored(block);
    }

private:
    // Ending: the last block has been handed out, the checksum is still to be checked.
    enum class State { Start, Reading, Ending, Ended, Failed };

    bool open()
    {
        std::lock_guard lock(m_zip.m_io);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip.m_zip, m_index, 0, &st) != 0)
            return fail(damagedPart(m_name));
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return fail(ReadErrorKind::Encrypted);
        m_limit = MaxPartSize;
        // Past the size the archive records, a part is damaged; past the limit, where
        // a crafted archive records a size to match, it is refused all the same.
        if (st.valid & ZIP_STAT_SIZE)
            m_size = int64_t(st.size);
        if ((st.valid & ZIP_STAT_COMP_SIZE) && st.comp_size < MaxPartSize / MaxRatio)
            m_limit = std::min(m_limit, std::max(RatioFreeSize, uint64_t(st.comp_size) * MaxRatio));
        m_method = (st.valid & ZIP_STAT_COMP_METHOD) ? st.comp_method : ZIP_CM_DEFAULT;
        m_raw = m_method == ZIP_CM_STORE || m_method == ZIP_CM_DEFLATE;
        m_crc = (st.valid & ZIP_STAT_CRC) ? int64_t(st.crc) : -1;
        m_file = zip_fopen_index(m_zip.m_zip, m_index, m_raw ? ZIP_FL_COMPRESSED : 0);
        if (!m_file)
            return fail(damagedPart(m_name));
        return true;
    }

    zip_int64_t fetch(char *to, size_t n)
    {
        std::lock_guard lock(m_zip.m_io);
        const zip_int64_t got = zip_fread(m_file, to, n);
        if (got < 0)
            fail(damagedPart(m_name));
        return got;
    }

    PartStream::Status stored(Block &block)
    {
        block = Block(m_blockSize);
        const zip_int64_t got = fetch(block.data(), block.capacity());
        if (got < 0)
            return failed();
        if (got == 0)
            return ended();
        block.setSize(size_t(got));
        return account(block) ? PartStream::Status::Block : failed();
    }

    PartStream::Status inflated(Block &block)
    {
        block = Block(m_blockSize);
        size_t filled = 0;
        for (;;) {
            if (m_z.avail_in == 0) {
                const zip_int64_t got = fetch(m_in.get(), RawChunk);
                if (got < 0)
                    return failed();
                if (got == 0)
                    return failed(damagedPart(m_name)); // a stream that asks for more than the part holds
                m_z.next_in = reinterpret_cast<Bytef *>(m_in.get());
                m_z.avail_in = uInt(got);
            }
            m_z.next_out = reinterpret_cast<Bytef *>(block.data() + filled);
            m_z.avail_out = uInt(block.capacity() - filled);
            const int rc = inflate(&m_z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                return failed(damagedPart(m_name));
            filled = block.capacity() - m_z.avail_out;
            if (rc == Z_STREAM_END) {
                if (filled == 0)
                    return ended();
                m_state = State::Ending;
                block.setSize(filled);
                return account(block) ? PartStream::Status::Block : failed();
            }
            if (filled == block.capacity()) {
                block.setSize(filled);
                return account(block) ? PartStream::Status::Block : failed();
            }
        }
    }

    // Counts what has been inflated against the part's limit, and into its checksum.
    bool account(const Block &block)
    {
        m_total += block.view().size();
        if (m_total > m_limit)
            return fail({ReadErrorKind::ZipBomb, QString::fromStdString(m_name)});
        if (m_size >= 0 && m_total > uint64_t(m_size))
            return fail(damagedPart(m_name));
        if (m_raw)
            m_sum = crc32_z(m_sum, reinterpret_cast<const Bytef *>(block.view().data()), block.view().size());
        return true;
    }

    // A part is good only as a whole: its length and its checksum are those the archive
    // recorded for it.
    PartStream::Status ended()
    {
        if (m_size >= 0 && m_total != uint64_t(m_size))
            return failed(damagedPart(m_name));
        if (m_raw && m_crc >= 0 && uint32_t(m_crc) != uint32_t(m_sum))
            return failed(damagedPart(m_name));
        m_state = State::Ended;
        return PartStream::Status::End;
    }

    bool fail(const ReadError &why)
    {
        *m_error = why;
        return false;
    }
    PartStream::Status failed()
    {
        m_state = State::Failed;
        return PartStream::Status::Failed;
    }
    PartStream::Status failed(const ReadError &why)
    {
        fail(why);
        return failed();
    }

    ZipArchive &m_zip;
    std::string m_name;
    ReadError *m_error;
    zip_uint64_t m_index;
    zip_file_t *m_file = nullptr;
    z_stream m_z{};
    std::unique_ptr<char[]> m_in;
    bool m_inflating = false;
    bool m_raw = false;
    int32_t m_method = ZIP_CM_DEFAULT;
    uint64_t m_limit = 0;
    uint64_t m_total = 0;
    size_t m_blockSize = BlockSize;
    int64_t m_crc = -1;
    int64_t m_size = -1; // what the archive says the part inflates to; -1 when unknown
    uLong m_sum = 0;
    State m_state = State::Start;
};

PartStream::PartStream(ZipArchive &zip, const std::string &name, ReadError *error)
{
    const auto it = zip.m_index.find(normalisedPartName(name));
    if (it == zip.m_index.end())
        *error = damagedPart(name);
    else
        m_reader = std::make_unique<Reader>(zip, it->second, name, error);
}

PartStream::~PartStream() = default;

PartStream::Status PartStream::next(Block &block)
{
    return m_reader ? m_reader->next(block) : Status::Failed;
}

uint64_t ZipArchive::size(const std::string &name)
{
    const auto it = m_index.find(normalisedPartName(name));
    if (it == m_index.end())
        return 0;
    std::lock_guard lock(m_io);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return 0;
    return uint64_t(st.size);
}

bool ZipArchive::stream(const std::string &name, const std::function<bool(Block &&block)> &sink,
                        ReadError *error)
{
    PartStream part(*this, name, error);
    for (;;) {
        Block block;
        switch (part.next(block)) {
        case PartStream::Status::Block:
            if (!sink(std::move(block)))
                return true;
            break;
        case PartStream::Status::End:
            return true;
        case PartStream::Status::Failed:
            return false;
        }
    }
}

bool ZipArchive::read(const std::string &name, std::string &out, ReadError *error, uint64_t limit)
{
    out.clear();
    bool tooLarge = false;
    const bool ok = stream(name, [&](Block &&block) {
        tooLarge = out.size() + block.view().size() > limit;
        if (!tooLarge)
            out += block.view();
        return !tooLarge;
    }, error);
    if (ok && tooLarge) {
        out.clear();
        *error = {ReadErrorKind::PartTooLarge, QString::fromStdString(name)};
        return false;
    }
    return ok;
}

} // namespace wb::xlsx
