#pragma once
// The cells of one worksheet substream of a BIFF8 stream.
#include "catalogue/core/xls_globals.h"

#include <functional>

namespace wb::xls {

// Reads the worksheet whose BOF record is at `offset`. False with `error` when the
// substream is damaged. Cells beyond column 256 (which BIFF8 cannot hold) are ignored.
// `progress` hears of the bytes read of the sheet now and then.
bool readCells(Bytes stream, size_t offset, const Globals &globals, Sheet &out, ReadError &error,
               const std::function<void(uint64_t, uint64_t)> &progress = {});

} // namespace wb::xls
