#pragma once
// The zip container of an .xlsx: parts found by name without regard to case or
// slash direction, inflated whole or block by block, with limits that stop a zip
// bomb before it costs memory. The archive's directory is read once, when it is
// opened; several parts may then be inflated at once, from several threads.
#include "catalogue/core/readerror.h"
#include "catalogue/core/readlimits.h"
#include "catalogue/core/workbookfile.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

struct zip;

namespace wb::xlsx {

// No part may inflate past this, whatever the archive declares.
constexpr uint64_t MaxPartSize = uint64_t(2) << 30;
// Parts larger than this must also compress no better than MaxRatio:1; real
// worksheets stay far below that ratio, crafted ones far above.
constexpr uint64_t RatioFreeSize = uint64_t(64) << 20;
constexpr uint64_t MaxRatio = 250;

// Inflated bytes handed on from the archive. Not zeroed when made: each is written
// over at once.
class Block
{
public:
    Block() = default;
    explicit Block(size_t capacity) : m_data(new char[capacity]), m_capacity(capacity) {}
    char *data() { return m_data.get(); }
    size_t capacity() const { return m_capacity; }
    void setSize(size_t n) { m_size = n; }
    std::string_view view() const { return {m_data.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_data;
    size_t m_capacity = 0;
    size_t m_size = 0;
};

class ZipArchive
{
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Reads the archive's directory; an archive of more entries than `limits` allow
    // is refused before its directory is read.
    bool open(const WorkbookFile &file, const ReadLimits &limits, ReadError *error);
    // Part name as the archive stores it, for a name in any case; empty when missing.
    std::string find(const std::string &name) const;
    bool has(const std::string &name) const { return !find(name).empty(); }
    // What a part says it inflates to; 0 when missing or unknown.
    uint64_t size(const std::string &name);
    // Inflates a part and hands it on in blocks; `sink` returns false to stop early.
    bool stream(const std::string &name, const std::function<bool(Block &&block)> &sink, ReadError *error);
    // A whole part, refused past `limit` bytes.
    bool read(const std::string &name, std::string &out, ReadError *error, uint64_t limit = MaxPartSize);

private:
    friend class PartStream;

    zip *m_zip = nullptr;
    // Every call into libzip for this archive: its entries share one file position.
    std::mutex m_io;
    std::unordered_map<std::string, uint64_t> m_index; // lower-case, '/'-separated name → entry
    std::unordered_map<std::string, std::string> m_names;
};

// One part of an archive inflated a block at a time, as its reader asks for them.
class PartStream
{
public:
    // `error` hears why the part could not be read; it must outlive the stream.
    PartStream(ZipArchive &zip, const std::string &name, ReadError *error);
    ~PartStream();
    PartStream(const PartStream &) = delete;
    PartStream &operator=(const PartStream &) = delete;

    enum class Status { Block, End, Failed };
    // The next block of the part; End after the last one, Failed (with the error set)
    // when the part is missing, damaged or inflates past its limit.
    Status next(Block &block);

private:
    class Reader;
    std::unique_ptr<Reader> m_reader;
};

// Lower-cases ASCII letters and turns '\' into '/'.
std::string normalisedPartName(const std::string &name);

} // namespace wb::xlsx
