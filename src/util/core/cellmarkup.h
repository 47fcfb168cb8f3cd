#pragma once
// Reading the markers of a cell text for showing it: "[b:", "[i:", "[u:" open bold,
// italic and underline, "]" closes every open one, "$" is a line break and "#" a tab.
// Characters are not escaped in a cell text, so the reading keeps as a character
// whatever the sheet reader would never have written as a marker: a "[" that opens
// nothing, an opener never closed, an opener in the middle of a formatted part, a
// "]" with nothing open. The stored texts keep their markers; only what is shown
// goes through here.
#include <QString>
#include <QStringView>

#include <vector>

namespace markup {

// A formatted part of a shown text: `length` characters from `start`.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Span &) const = default;
};

// A cell text as shown: its characters, and the formatted parts in order, none
// empty, none overlapping, two neighbours never with the same font.
struct Shown {
    QString text;
    std::vector<Span> spans;
};

// Where the text is shown: in lines ("$" a line feed, "#" a tab) or on one line
// (both a space).
enum class Lines { Kept, Joined };

Shown parse(QStringView marked, Lines lines = Lines::Kept);
// The text on one line without markers, for places that cannot format: list
// entries, an edit field, a message, what a screen reader or a copy gets.
QString plain(QStringView marked);
// The text without its formatting markers, every other character as stored ("$" and
// "#" stay): what tells two texts apart, whatever parts of them are formatted.
QString unformatted(QStringView marked);
// A column title as the user sees it, still marked: trimmed, and its header marker
// ("#", "!", "+", ">", the first character) left out.
QString title(QStringView marked);
// UpperAZ of the characters shown, the markers left as they are.
QString upperAZ(QStringView marked);

} // namespace markup
