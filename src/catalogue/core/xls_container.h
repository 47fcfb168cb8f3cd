#pragma once
// The OLE2 compound document around a .xls workbook, read through libgsf. Kept free of
// Qt so that glib's headers never meet Qt's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/core/podbuffer.h"

namespace wb::xls {

// The bytes of the workbook stream.
using StreamBytes = util::PodBuffer<uint8_t>;

enum class ContainerResult {
    Ok,
    Unreadable,     // the file cannot be read at all
    NotOle2,        // libgsf cannot read it as a compound document (damaged or another format)
    Encrypted,      // an encrypted OOXML package (EncryptionInfo / EncryptedPackage)
    NoWorkbook,     // a compound document without a workbook (a Word file...)
    Damaged,        // the workbook stream cannot be read whole
};

// Copies the "Workbook" stream (or else the "Book" stream) of the compound document in `data` into `stream`. The
// stream is never larger than the document, which caps the allocation.
ContainerResult readWorkbookStream(const uint8_t *data, size_t size, StreamBytes &stream);
// The same from an open file, read as needed rather than loaded whole: only the stream is
// held in memory. Takes `file` over and closes it; `name` is for libgsf's messages.
ContainerResult readWorkbookStream(FILE *file, const char *name, StreamBytes &stream);

} // namespace wb::xls
