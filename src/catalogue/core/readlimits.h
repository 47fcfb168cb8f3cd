#pragma once
// What the reader takes from a workbook before it refuses it. Each limit sits far
// beyond what a spreadsheet program writes, and well inside what a crafted file
// could otherwise make the reader spend: memory and time then stay in proportion
// to the cells a workbook really has.
#include <cstddef>
#include <cstdint>

namespace wb {

struct ReadLimits {
    // Entries of an .xlsx archive: workbooks have tens, a few thousand with many pictures.
    uint64_t maxParts = 100'000;
    // Texts of a string table; a catalogue of a million rows has about a million.
    uint64_t maxStrings = uint64_t(1) << 23;
    // The XML of one cell, one shared string, or anything else that cannot be cut
    // (held up to about twice this, refused past it): Excel's cells hold at most
    // 32,767 characters, a few hundred KB of XML even with runs.
    size_t maxItemBytes = size_t(4) << 20;
    // A part read whole, as one document (the workbook, relationships): a few KB, a
    // few MB with thousands of sheets or names. Parsed whole, it costs ten times that.
    uint64_t maxWholePartBytes = uint64_t(64) << 20;
};

} // namespace wb
