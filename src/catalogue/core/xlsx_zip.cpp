#include "catalogue/core/xlsx_zip.h"

#include <zip.h>

#include <QFile>

namespace wb::xlsx {

namespace {
constexpr size_t BlockSize = size_t(1) << 20;

QString damaged(const QString &what)
{
    return QStringLiteral("Il file è danneggiato (%1).").arg(what);
}
} // namespace

std::string normalisedPartName(const std::string &name)
{
    std::string out = name;
    for (char &ch : out) {
        if (ch == '\\')
            ch = '/';
        else if (ch >= 'A' && ch <= 'Z')
            ch = char(ch + 32);
    }
    if (!out.empty() && out.front() == '/')
        out.erase(0, 1);
    return out;
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipArchive::open(const QString &path, QString *error)
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        *error = damaged(QString::fromUtf8(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name)
            continue;
        const std::string key = normalisedPartName(name);
        // The first of two entries with one name wins, as in the central directory.
        if (m_index.emplace(key, zip_uint64_t(i)).second)
            m_names.emplace(key, name);
    }
    return true;
}

std::string ZipArchive::find(const std::string &name) const
{
    const auto it = m_names.find(normalisedPartName(name));
    return it == m_names.end() ? std::string() : it->second;
}

bool ZipArchive::stream(const std::string &name,
                        const std::function<bool(std::string &&block)> &sink, QString *error)
{
    const auto it = m_index.find(normalisedPartName(name));
    if (it == m_index.end()) {
        *error = damaged(QStringLiteral("manca la parte %1").arg(QString::fromStdString(name)));
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, it->second, 0, &st) != 0) {
        *error = damaged(QString::fromUtf8(zip_strerror(m_zip)));
        return false;
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
        *error = QStringLiteral("Il file è protetto da password.");
        return false;
    }
    uint64_t limit = MaxPartSize;
    if (st.valid & ZIP_STAT_SIZE)
        limit = std::min(limit, uint64_t(st.size));
    if ((st.valid & ZIP_STAT_COMP_SIZE) && st.comp_size < MaxPartSize / MaxRatio)
        limit = std::min(limit, std::max(RatioFreeSize, uint64_t(st.comp_size) * MaxRatio));

    zip_file_t *f = zip_fopen_index(m_zip, it->second, 0);
    if (!f) {
        *error = damaged(QString::fromUtf8(zip_strerror(m_zip)));
        return false;
    }
    uint64_t total = 0;
    bool ok = true;
    for (;;) {
        std::string block(BlockSize, '\0');
        const zip_int64_t got = zip_fread(f, block.data(), block.size());
        if (got < 0) {
            *error = damaged(QString::fromUtf8(zip_file_strerror(f)));
            ok = false;
            break;
        }
        if (got == 0)
            break;
        total += uint64_t(got);
        if (total > limit) {
            *error = damaged(QStringLiteral("la parte %1 si espande oltre ogni misura")
                                 .arg(QString::fromStdString(name)));
            ok = false;
            break;
        }
        block.resize(size_t(got));
        if (!sink(std::move(block)))
            break;
    }
    zip_fclose(f);
    return ok;
}

bool ZipArchive::read(const std::string &name, std::string &out, QString *error)
{
    out.clear();
    return stream(name, [&](std::string &&block) {
        out += block;
        return true;
    }, error);
}

} // namespace wb::xlsx
