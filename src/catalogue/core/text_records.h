#pragma once
// Cuts the records of a text catalogue into fields, as RFC 4180 quotes them: a
// field in double quotes may hold the separator, line breaks and doubled quotes;
// a quote inside an unquoted field is an ordinary character. Records end at LF,
// CRLF or a lone CR outside quotes. A quote left open runs to the end of the text.
#include <string>
#include <string_view>
#include <deque>
#include <vector>

namespace wb::text {

class RecordReader
{
public:
    RecordReader(std::string_view text, char separator) : m_text(text), m_sep(separator) {}

    // The fields of the next record; false at the end of the text. A field that held
    // doubled quotes is given without them, in storage of the reader's own that
    // lasts until the next call.
    bool next(std::vector<std::string_view> &fields);
    // Bytes of the text read so far.
    size_t position() const { return m_pos; }

private:
    std::string_view m_text;
    char m_sep;
    size_t m_pos = 0;
    std::deque<std::string> m_unquoted; // a deque: growing it moves no string a field points into
    size_t m_unquotedUsed = 0;
};

} // namespace wb::text
