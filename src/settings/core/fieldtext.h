#pragma once
// What a configuration field may hold. The file is positional: a line break inside
// a field would push every later value one line down, so no field keeps one.
#include <QString>

namespace config {

// CR, LF and the other characters that end a line for one reader or another
// (VT, FF, NEL, LINE SEPARATOR, PARAGRAPH SEPARATOR).
bool isLineBreak(QChar c);
bool hasLineBreak(const QString &text);
// The text without its line breaks; when cursor is given, it keeps its place among
// the characters that stay.
QString withoutLineBreaks(QString text, int *cursor = nullptr);

// How far a numeric field's text is from a value the loader takes.
enum class NumberInput {
    Acceptable,   // a whole number as the loader reads it
    Intermediate, // on the way to one: empty, blanks, a lone sign
    Invalid,      // no typing at the end can make it one
};
NumberInput wholeNumberInput(const QString &text);

} // namespace config
