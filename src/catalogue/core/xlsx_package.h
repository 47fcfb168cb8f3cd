#pragma once
// The package structure of an .xlsx: relationships from one part to others.
#include "catalogue/core/xlsx_zip.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace wb::xlsx {

struct Relationship {
    std::string id;
    std::string type;   // the full type URI (transitional or Strict)
    std::string target; // part name inside the archive
};

// Relationships of `part` ("" for the package itself); empty when it has none, or when
// they are more than `limit` bytes or not XML. Empty with `error` set when their bytes
// are damaged.
std::vector<Relationship> relationshipsOf(ZipArchive &zip, const std::string &part, uint64_t limit,
                                          ReadError *error);
// The first relationship whose type ends in "/" + kind (officeDocument, worksheet...).
const Relationship *findByType(const std::vector<Relationship> &rels, const char *kind);
const Relationship *findById(const std::vector<Relationship> &rels, const std::string &id);
bool typeIs(const Relationship &r, const char *kind);

// A whole small part (workbook, relationships) as a document; false when missing, not
// XML, or more than `limit` bytes.
bool loadPart(ZipArchive &zip, const std::string &part, pugi::xml_document &doc, uint64_t limit,
              ReadError *error);

// A part the workbook can do without (settings, relationships), as a document: left
// empty when missing, more than `limit` bytes or not XML. False, with `error` set, only
// when its bytes are damaged: then the rest of the archive cannot be trusted either.
bool loadOptionalPart(ZipArchive &zip, const std::string &part, pugi::xml_document &doc, uint64_t limit,
                      ReadError *error);

// `target` as seen from `source`: relative to the source's folder unless it starts with '/'.
std::string resolveTarget(const std::string &source, const std::string &target);

} // namespace wb::xlsx
