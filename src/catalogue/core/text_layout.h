#pragma once
// How a text catalogue (.csv, .txt) is written: its encoding and its separator,
// both found from the bytes, since such a file says neither. Separators and quotes
// are ASCII in every encoding taken, so records are cut on the bytes and only the
// fields are decoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wb::text {

enum class Encoding { Utf8, Windows1252 };

struct Layout {
    Encoding encoding = Encoding::Utf8;
    char separator = '\t';
};

// The separator of the records at the start of `head`: TAB, semicolon or comma,
// the one found outside quotes the same number of times on every one of the first
// lines, the most often when several are; TAB when none is (one column).
char detectSeparator(std::string_view head);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates). A
// sequence cut at the end is taken as well-formed when `mayContinue`.
bool validUtf8(std::string_view bytes, bool mayContinue = false);

// What one look over some bytes counts: quotes and line breaks, and whether the
// bytes are well-formed UTF-8 (a sequence cut at their end is not).
struct Tally {
    size_t quotes = 0;
    size_t lineFeeds = 0;
    size_t returns = 0;
    bool utf8 = true;
};
Tally tally(std::string_view bytes);

// Appends the field's bytes decoded to UTF-16. With `marked`, line feeds become "$",
// carriage returns are dropped and tabs become "#", as in every cell text.
void appendDecoded(std::u16string &out, std::string_view bytes, Encoding encoding, bool marked);
// The same into `out`, which has room for bytes.size() units: how many it wrote.
size_t decodeInto(char16_t *out, std::string_view bytes, Encoding encoding, bool marked);

} // namespace wb::text
