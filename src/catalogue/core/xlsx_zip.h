#pragma once
// The zip container of an .xlsx: parts found by name without regard to case or
// slash direction, inflated whole or block by block, with limits that stop a zip
// bomb before it costs memory.
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

struct zip;

namespace wb::xlsx {

// No part may inflate past this, whatever the archive declares.
constexpr uint64_t MaxPartSize = uint64_t(2) << 30;
// Parts larger than this must also compress no better than MaxRatio:1; real
// worksheets stay far below that ratio, crafted ones far above.
constexpr uint64_t RatioFreeSize = uint64_t(64) << 20;
constexpr uint64_t MaxRatio = 250;

class ZipArchive
{
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool open(const QString &path, QString *error);
    // Part name as the archive stores it, for a name in any case; empty when missing.
    std::string find(const std::string &name) const;
    bool has(const std::string &name) const { return !find(name).empty(); }
    // Inflates a part and hands it on in blocks; `sink` returns false to stop early.
    bool stream(const std::string &name, const std::function<bool(std::string &&block)> &sink,
                QString *error);
    bool read(const std::string &name, std::string &out, QString *error);

private:
    zip *m_zip = nullptr;
    std::unordered_map<std::string, uint64_t> m_index; // lower-case, '/'-separated name → entry
    std::unordered_map<std::string, std::string> m_names;
};

// Lower-cases ASCII letters and turns '\' into '/'.
std::string normalisedPartName(const std::string &name);

} // namespace wb::xlsx
