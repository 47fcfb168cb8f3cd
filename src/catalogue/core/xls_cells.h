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

enum class StreamResult {
    Done,
    Failed,     // damaged (`error` set), or the sink stopped the reading (`error` untouched)
    Disordered, // a cell out of order: nothing can be handed on in order; read it whole
};
// The same worksheet handed to `sink` in batches of rows as it is read, the cells of
// a batch held only until the sink has them. Text cells index `globals.sst` (which the
// caller hands to the sink first, marked) or their batch's own texts.
StreamResult streamCells(Bytes stream, size_t offset, const Globals &globals, RowSink &sink, ReadError &error,
                         const std::function<void(uint64_t, uint64_t)> &progress = {});

} // namespace wb::xls
