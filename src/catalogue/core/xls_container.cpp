#include "catalogue/core/xls_container.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>

namespace wb::xls {

namespace {

// libgsf reports damaged files through glib warnings as well as through its error
// values; the error values are what we use, so the warnings are not printed.
void quietHandler(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

void initOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // nullptr: the default domain, which parts of libgsf (gsf-infile.c) log under.
        for (const char *domain : {"libgsf:msole", "libgsf", "GLib-GObject", (const char *)nullptr})
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL
                                                     | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_DEBUG),
                              quietHandler, nullptr);
    });
}

struct Unref {
    void operator()(gpointer p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <typename T> using Ref = std::unique_ptr<T, Unref>;

// Child names are compared without regard to case, as Excel does.
GsfInput *child(GsfInfile *dir, const char *name)
{
    const int n = gsf_infile_num_children(dir);
    for (int i = 0; i < n; ++i) {
        const char *childName = gsf_infile_name_by_index(dir, i);
        if (childName && g_ascii_strcasecmp(childName, name) == 0)
            return gsf_infile_child_by_index(dir, i);
    }
    return nullptr;
}

bool has(GsfInfile *dir, const char *name)
{
    Ref<GsfInput> c(child(dir, name));
    return c != nullptr;
}

// From any libgsf input of `size` bytes.
ContainerResult readFrom(GsfInput *input, uint64_t size, StreamBytes &stream)
{
    stream.clear();
    GError *err = nullptr;
    Ref<GsfInfile> ole(gsf_infile_msole_new(input, &err));
    if (err)
        g_error_free(err);
    if (!ole)
        return ContainerResult::NotOle2;
    if (has(ole.get(), "EncryptionInfo") || has(ole.get(), "EncryptedPackage"))
        return ContainerResult::Encrypted;
    // Excel 5.0/95 names the stream "Book", and some writers of BIFF8 do as well: which
    // of the two it is, the stream's own first record tells.
    Ref<GsfInput> book(child(ole.get(), "Workbook"));
    if (!book)
        book.reset(child(ole.get(), "Book"));
    if (!book)
        return ContainerResult::NoWorkbook;
    const gsf_off_t length = gsf_input_size(book.get());
    if (length < 0 || uint64_t(length) > size)
        return ContainerResult::Damaged;
    stream.resizeForOverwrite(size_t(length));
    if (length > 0 && !gsf_input_read(book.get(), size_t(length), stream.data())) {
        stream.clear();
        return ContainerResult::Damaged;
    }
    return ContainerResult::Ok;
}

} // namespace

ContainerResult readWorkbookStream(const uint8_t *data, size_t size, StreamBytes &stream)
{
    initOnce();
    Ref<GsfInput> input(gsf_input_memory_new(data, gsf_off_t(size), FALSE));
    if (!input) {
        stream.clear();
        return ContainerResult::NotOle2;
    }
    return readFrom(input.get(), size, stream);
}

ContainerResult readWorkbookStream(FILE *file, const char *name, StreamBytes &stream)
{
    initOnce();
    if (!file) {
        stream.clear();
        return ContainerResult::Unreadable;
    }
    // libgsf reads the stream a sector (often 512 bytes) at a time: stdio's own
    // buffer of a few KB would cost a system call every few sectors. The buffer
    // outlives the input, which closes the file.
    constexpr size_t Buffered = size_t(1) << 20;
    const std::unique_ptr<char[]> buffer(new char[Buffered]);
    std::setvbuf(file, buffer.get(), _IOFBF, Buffered);
    Ref<GsfInput> input(gsf_input_stdio_new_FILE(name, file, FALSE));
    if (!input) {
        std::fclose(file);
        stream.clear();
        return ContainerResult::Unreadable;
    }
    const gsf_off_t size = gsf_input_size(input.get());
    return readFrom(input.get(), size < 0 ? 0 : uint64_t(size), stream);
}

} // namespace wb::xls
