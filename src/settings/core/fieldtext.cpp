/*
 * Keeps configuration field texts to a single line. It also rates a numeric field's partly typed
 * text against the same parseWholeNumber the loader uses.
 */
#include "settings/core/fieldtext.h"

#include "settings/core/configfile.h"

namespace config {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: case 0x000B: case 0x000C: case 0x000D:
    case 0x0085: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

bool hasLineBreak(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isLineBreak);
}

QString withoutLineBreaks(QString text, int *cursor)
{
    qsizetype kept = 0;
    int newCursor = cursor ? *cursor : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text.at(i))) {
            // Compacts the text in place: kept trails i, and the leftover tail is cut after the
            // loop.
            text[kept++] = text.at(i);
        } else if (cursor && i < *cursor) {
            // Each break before the cursor moves it back one: "ab\ncd" with cursor 4 gives "abcd"
            // with cursor 3, still just before "d".
            --newCursor;
        }
    }
    text.truncate(kept);
    if (cursor)
        *cursor = newCursor;
    return text;
}

NumberInput wholeNumberInput(const QString &text)
{
    int ignored = 0;
    if (parseWholeNumber(text, &ignored))
        return NumberInput::Acceptable;
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Only blanks and one sign may remain for Intermediate: " -" is Intermediate, while "12a" and
    // "1 " are Invalid.
    return i == text.size() ? NumberInput::Intermediate : NumberInput::Invalid;
}

} // namespace config
