#include "catalogue/core/xlsx_package.h"

#include "catalogue/core/xlsx_xml.h"

namespace wb::xlsx {

std::string resolveTarget(const std::string &source, const std::string &target)
{
    std::string path;
    // A leading '/' or '\' makes the target absolute from the archive root; otherwise it joins the
    // source's folder, so source "xl/workbook.xml" with target "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml". A source without '/' makes npos + 1 wrap to 0, giving an empty
    // folder.
    if (!target.empty() && (target[0] == '/' || target[0] == '\\'))
        path = target.substr(1);
    else
        path = source.substr(0, source.find_last_of('/') + 1) + target;
    // Fold "." and ".." segments.
    std::vector<std::string> parts;
    size_t b = 0;
    // `<=` lets the segment after the last separator be read; stepping b past the end stops the
    // loop. For example, "xl/../docProps/./app.xml" folds to "docProps/app.xml".
    while (b <= path.size()) {
        size_t e = path.find_first_of("/\\", b);
        if (e == std::string::npos)
            e = path.size();
        const std::string seg = path.substr(b, e - b);
        // A ".." above the root is dropped rather than treated as an error.
        if (seg == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        b = e + 1;
    }
    std::string out;
    for (const std::string &p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

bool loadPart(ZipArchive &zip, const std::string &part, pugi::xml_document &doc, uint64_t limit,
              ReadError *error)
{
    std::string xml;
    if (!zip.read(part, xml, error, limit))
        return false;
    const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), ParseFlags);
    // A parse failure is reported as Damaged, naming the part and the byte offset where parsing
    // stopped.
    if (!res) {
        *error = {ReadErrorKind::Damaged,
                  QStringLiteral("%1: %2").arg(QString::fromStdString(part)).arg(res.offset)};
        return false;
    }
    return true;
}

bool loadOptionalPart(ZipArchive &zip, const std::string &part, pugi::xml_document &doc, uint64_t limit,
                      ReadError *error)
{
    doc.reset();
    // The document is reset first, so on every true return it is either empty or the parsed part.
    if (part.empty() || !zip.has(part))
        return true;
    std::string xml;
    ReadError why;
    if (!zip.read(part, xml, &why, limit)) {
        // An oversized optional part counts as absent, not as an error.
        if (why.kind == ReadErrorKind::PartTooLarge)
            return true;
        *error = why;
        return false;
    }
    if (!doc.load_buffer(xml.data(), xml.size(), ParseFlags))
        doc.reset();
    return true;
}

std::vector<Relationship> relationshipsOf(ZipArchive &zip, const std::string &part, uint64_t limit,
                                          ReadError *error)
{
    // For "xl/workbook.xml" this gives "xl/_rels/workbook.xml.rels", and for "" (the package) it
    // gives "_rels/.rels".
    const size_t slash = part.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    const std::string relsPart = dir + "_rels/" + file + ".rels";
    std::vector<Relationship> out;
    pugi::xml_document doc;
    if (!loadOptionalPart(zip, zip.find(relsPart), doc, limit, error))
        return out;
    for (pugi::xml_node root = doc.first_child(); root; root = root.next_sibling()) {
        if (!isNamed(root, "Relationships"))
            continue;
        for (pugi::xml_node r = root.first_child(); r; r = r.next_sibling()) {
            // External targets are not parts of the archive, so they are never resolved or
            // returned.
            if (!isNamed(r, "Relationship") || std::string(attr(r, "TargetMode")) == "External")
                continue;
            out.push_back({attr(r, "Id"), attr(r, "Type"), resolveTarget(part, attr(r, "Target"))});
        }
    }
    return out;
}

bool typeIs(const Relationship &r, const char *kind)
{
    const std::string suffix = std::string("/") + kind;
    // The match is on the last path segment of the URI, whatever namespace comes before it. Kind
    // "worksheet" matches ".../worksheet" but not ".../chartsheet".
    return r.type.size() >= suffix.size()
        && r.type.compare(r.type.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const Relationship *findByType(const std::vector<Relationship> &rels, const char *kind)
{
    // Only the first match is returned. The pointer points into rels and stays valid only while
    // that vector is unchanged.
    for (const Relationship &r : rels)
        if (typeIs(r, kind))
            return &r;
    return nullptr;
}

const Relationship *findById(const std::vector<Relationship> &rels, const std::string &id)
{
    for (const Relationship &r : rels)
        if (r.id == id)
            return &r;
    return nullptr;
}

} // namespace wb::xlsx
