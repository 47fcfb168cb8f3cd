#pragma once
// What the sheet, string-table and workbook parts share: elements and attributes
// found by local name (prefixes differ between writers and between transitional
// and Strict files), `_xHHHH_` escapes, and rich texts.
#include "catalogue/core/workbook.h"

#include <pugixml.hpp>

#include <string>

namespace wb::xlsx {

// Parse flags for every part: whitespace kept where it is the whole text of an
// element (<t xml:space="preserve"> </t>), several top-level elements allowed.
constexpr unsigned ParseFlags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol
    | pugi::parse_wconv_attribute | pugi::parse_ws_pcdata_single | pugi::parse_fragment
    | pugi::parse_embed_pcdata;

bool isNamed(const pugi::xml_node &n, const char *local);
pugi::xml_node child(const pugi::xml_node &n, const char *local);
// Value of the attribute with this local name; empty when missing.
const char *attr(const pugi::xml_node &n, const char *local);

// Text of an element's character data with the `_xHHHH_` escapes decoded.
QString elementText(const pugi::xml_node &n);
QString decodedText(const char *utf8);

// A <si> of the string table or the <is> of an inline string.
RichText richText(const pugi::xml_node &n);

} // namespace wb::xlsx
