/*
 * Reads the cell markers through one scanner that sorts each position of the marked text into an
 * opener, a closer or a plain character. Every function except title builds its result from that
 * stream. parse collects the shown text and its merged formatted spans, plain and unformatted drop
 * the markers, and upperAZ raises only the characters that are shown. title works on the raw text
 * without the scanner.
 */
#include "util/core/cellmarkup.h"

#include "util/core/strfun.h"

namespace markup {

namespace {

enum class Kind { Character, Open, Close };

struct Token {
    Kind kind = Kind::Character;
    qsizetype at = 0;  // first character in the marked text
    char16_t flag = 0; // 'b', 'i' or 'u' for Open
};

bool isOpener(QStringView s, qsizetype i)
{
    // An opener is "[", then b, i or u, then ":", all three inside the text.
    if (i + 2 >= s.size() || s[i] != u'[' || s[i + 2] != u':')
        return false;
    const char16_t f = s[i + 1].unicode();
    return f == u'b' || f == u'i' || f == u'u';
}

// Calls `emit` for every token in order. The reader writes openers only where a part
// starts (one after another when a part has several fonts) and closes every part it
// opens, so an opener after text of an open part, or one with no "]" after it, is text.
template <typename Emit>
void scan(QStringView s, Emit emit)
{
    // Only the last "]" matters: an opener with no "]" after its colon is text, so in "[b:x"
    // nothing opens.
    const qsizetype lastClose = s.lastIndexOf(u']');
    int open = 0;
    bool justOpened = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // An opener counts only when nothing is open or the token before was an opener. So
        // "[b:[i:x]" opens bold and italic, while in "[b:x[i:y]" the second "[i:" stays text.
        if (isOpener(s, i) && lastClose > i + 2 && (open == 0 || justOpened)) {
            emit(Token{Kind::Open, i, s[i + 1].unicode()});
            ++open;
            justOpened = true;
            i += 2;
            continue;
        }
        justOpened = false;
        if (s[i] == u']' && open > 0) {
            emit(Token{Kind::Close, i, 0});
            // One "]" closes every open font at once.
            open = 0;
            continue;
        }
        emit(Token{Kind::Character, i, 0});
    }
}

} // namespace

Shown parse(QStringView marked, Lines lines)
{
    Shown out;
    out.text.reserve(marked.size());
    Span current;
    bool formatted = false;
    // Ends the current part. A formatted part with characters is stored, or merged into the
    // previous span when it touches it with the same font. An empty or unformatted part is
    // dropped.
    const auto endPart = [&] {
        current.length = out.text.size() - current.start;
        if (formatted && current.length > 0) {
            Span *last = out.spans.empty() ? nullptr : &out.spans.back();
            if (last && last->start + last->length == current.start && last->bold == current.bold
                && last->italic == current.italic && last->underline == current.underline)
                last->length += current.length;
            else
                out.spans.push_back(current);
        }
        current = Span{};
        formatted = false;
    };
    scan(marked, [&](const Token &t) {
        switch (t.kind) {
        case Kind::Open:
            // The span starts at a part's first opener; later openers of the same part only add
            // fonts.
            if (!formatted)
                current.start = out.text.size();
            formatted = true;
            current.bold |= t.flag == u'b';
            current.italic |= t.flag == u'i';
            current.underline |= t.flag == u'u';
            break;
        case Kind::Close:
            endPart();
            break;
        case Kind::Character: {
            const QChar ch = marked[t.at];
            if (ch == u'$')
                out.text += lines == Lines::Kept ? QChar(u'\n') : QChar(u' ');
            else if (ch == u'#')
                out.text += lines == Lines::Kept ? QChar(u'\t') : QChar(u' ');
            else
                out.text += ch;
            break;
        }
        }
    });
    // Settles the last part; text after the last "]" is unformatted and adds no span.
    endPart();
    return out;
}

QString plain(QStringView marked)
{
    // Most cells hold no marker at all: they are shown as they are.
    const auto markerFree = [&] {
        // A text with no "[", "$" or "#" has no markers, so it is copied without scanning.
        for (const QChar ch : marked)
            if (ch == u'[' || ch == u'$' || ch == u'#')
                return false;
        return true;
    };
    if (markerFree())
        return marked.toString();
    return parse(marked, Lines::Joined).text;
}

QString unformatted(QStringView marked)
{
    if (!marked.contains(u'['))
        return marked.toString();
    QString out;
    out.reserve(marked.size());
    scan(marked, [&](const Token &t) {
        if (t.kind == Kind::Character)
            out += marked[t.at];
    });
    return out;
}

QString title(QStringView marked)
{
    const QString t = util::Trim(marked.toString());
    if (!t.isEmpty()) {
        const QChar first = t.at(0);
        if (first == u'#' || first == u'!' || first == u'+' || first == u'>')
            return t.mid(1);
    }
    return t;
}

QString upperAZ(QStringView marked)
{
    QString out = marked.toString();
    // Characters keep their positions in out, and only shown ones from a to z are raised: "[b:ab]"
    // gives "[b:AB]", with the marker's b left lowercase.
    scan(marked, [&](const Token &t) {
        const char16_t ch = marked[t.at].unicode();
        if (t.kind == Kind::Character && ch >= u'a' && ch <= u'z')
            out[t.at] = QChar(char16_t(ch - u'a' + u'A'));
    });
    return out;
}

} // namespace markup
