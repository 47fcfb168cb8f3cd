#pragma once
// The cells of one worksheet substream of a BIFF8 stream.
#include "catalogue/core/xls_globals.h"

namespace wb::xls {

// Reads the worksheet whose BOF record is at `offset`. False with `error` when the
// substream is damaged. Cells beyond column 256 (which BIFF8 cannot hold) are ignored.
bool readCells(Bytes stream, size_t offset, const Globals &globals, Sheet &out, ReadError &error);

} // namespace wb::xls
