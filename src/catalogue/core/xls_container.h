#pragma once
// The OLE2 compound document around a .xls workbook, read through libgsf. Kept free of
// Qt so that glib's headers never meet Qt's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wb::xls {

enum class ContainerResult {
    Ok,
    Unreadable,     // the file cannot be read at all
    NotOle2,        // libgsf cannot read it as a compound document (damaged or another format)
    Encrypted,      // an encrypted OOXML package (EncryptionInfo / EncryptedPackage)
    Biff5,          // only a "Book" stream: Excel 5.0/95
    NoWorkbook,     // a compound document without a workbook (a Word file...)
    Damaged,        // the workbook stream cannot be read whole
};

// Copies the "Workbook" stream of the compound document in `data` into `stream`. The
// stream is never larger than the document, which caps the allocation.
ContainerResult readWorkbookStream(const uint8_t *data, size_t size, std::vector<uint8_t> &stream);
// The same from a file (a path in the file system's encoding), read as needed rather than
// loaded whole: only the stream is held in memory.
ContainerResult readWorkbookStream(const char *path, std::vector<uint8_t> &stream);

} // namespace wb::xls
