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

// Utf8Strays: UTF-8 holding a few bytes that are not (a line pasted from another
// program): each such byte is read as Windows-1252 on its own, the rest as UTF-8.
enum class Encoding { Utf8, Utf8Strays, Windows1252 };

struct Layout {
    Encoding encoding = Encoding::Utf8;
    char separator = '\t';
};

// The separator of the records at the start of `head`: TAB, semicolon, comma or
// "|", the one that splits the most of the first lines (outside quotes) into the same
// number of fields, the more fields when several do; TAB when none splits at least
// half of them alike (one column).
char detectSeparator(std::string_view head);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates). A
// sequence cut at the end is taken as well-formed when `mayContinue`.
bool validUtf8(std::string_view bytes, bool mayContinue = false);

// What one look over some bytes counts: quotes and line breaks, and whether the
// bytes are well-formed UTF-8 (a sequence cut at their end is not): the characters
// of more than one byte, and the bytes that begin none.
struct Tally {
    size_t quotes = 0;
    size_t lineFeeds = 0;
    size_t returns = 0;
    size_t sequences = 0;
    size_t strays = 0;
    bool utf8 = true;
};
Tally tally(std::string_view bytes);

// How a text with `sequences` well-formed characters of more than one byte and
// `strays` bytes that begin none is read. One stray byte does not make a UTF-8 text
// Windows-1252; a Windows-1252 text holds next to no byte pair that UTF-8 would take.
Encoding encodingOf(size_t sequences, size_t strays);

// Appends the field's bytes decoded to UTF-16. With `marked`, line feeds and lone
// carriage returns become "$", the CR of a CRLF is dropped and tabs become "#", as in
// every cell text.
void appendDecoded(std::u16string &out, std::string_view bytes, Encoding encoding, bool marked);
// The same into `out`, which has room for bytes.size() units: how many it wrote.
size_t decodeInto(char16_t *out, std::string_view bytes, Encoding encoding, bool marked);

} // namespace wb::text
