// Opens any bytes as an .ods and walks every sheet and every cell text: nothing may
// crash, hang or allocate without bound.
//
// Input starting with "PK" is the whole file. Anything else is the content part and,
// after the first NUL byte, the settings part, packed here into a valid package:
// mutations then reach the XML layers instead of breaking the compressed stream.
#include "catalogue/core/celltext.h"
#include "catalogue/core/formats.h"

#include <QString>

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char *MimeType = "application/vnd.oasis.opendocument.spreadsheet";

bool add(zip_t *z, const char *name, const void *data, size_t size)
{
    zip_source_t *src = zip_source_buffer(z, data, size, 0);
    if (!src)
        return false;
    const zip_int64_t i = zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
    if (i < 0) {
        zip_source_free(src);
        return false;
    }
    zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    return true;
}

bool packXml(const std::string &path, const uint8_t *data, size_t size)
{
    const uint8_t *nul = static_cast<const uint8_t *>(std::memchr(data, 0, size));
    const size_t contentSize = nul ? size_t(nul - data) : size;
    int err = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    bool ok = add(z, "mimetype", MimeType, std::strlen(MimeType)) && add(z, "content.xml", data, contentSize);
    if (ok && nul)
        ok = add(z, "settings.xml", nul + 1, size - contentSize - 1);
    if (!ok) {
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = "/tmp/fuzz_ods_" + std::to_string(getpid()) + ".ods";
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        FILE *f = std::fopen(path.c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else if (!packXml(path, data, size)) {
        return 0;
    }

    wb::ReadError error;
    wb::WorkbookFile opened;
    if (opened.open(path.c_str()) != wb::WorkbookFile::Status::Ok)
        return 0;
    const auto book = wb::openOds(opened, &error);
    if (!book)
        return 0;
    const QLocale locale(QLocale::Italian, QLocale::Italy);
    const int sheets = int(book->sheetNames().size());
    for (int i = 0; i < sheets; ++i) {
        wb::Sheet sheet;
        if (!book->readSheet(i, sheet, &error))
            continue;
        wb::SheetTexts texts(sheet, locale);
        for (const wb::SheetRow &r : sheet.rows)
            for (const wb::SheetCell &c : r.cells)
                if (!texts.blank(c.cell))
                    (void)texts.text(c.cell);
    }
    return 0;
}
