/*
 * Plain string helpers on Qt strings: blanks are any code 32 or below, and case changes touch only
 * the ASCII letters, so results do not vary with the locale.
 */
#include "util/core/strfun.h"

#include <QDir>

namespace util {

QString Slash(const QString &s)
{
    if (s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/')))
        return s;
    return s + QDir::separator();
}

QString Trim(const QString &s)
{
    qsizetype b = 0, e = s.size();
    // Code 32 and below covers the space, tabs, line breaks and every other control character.
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    if (b == 0 && e == s.size())
        return s; // keeps the shared data
    return s.mid(b, e - b);
}

bool Blank(QStringView s)
{
    for (const QChar ch : s)
        if (ch.unicode() > 32)
            return false;
    return true;
}

QString AltoBasso(const QString &s)
{
    const QString t = Trim(s);
    // Only one marker goes, after trimming: "  !!Name" gives "!Name".
    if (!t.isEmpty() && (t.at(0) == QLatin1Char('!') || t.at(0) == QLatin1Char('#')))
        return t.mid(1);
    return t;
}

QString CopyThru(const QString &S, const QString &s1, const QString &s2)
{
    const qsizetype p = S.indexOf(s1) + 1; // 1-based, 0 when missing
    qsizetype start = p + s1.size();       // 1-based start of T
    if (start < 1)
        start = 1;
    // For S "a(b)c" and s1 "(": p is 2 and start 3, so T is "b)c", and the text before ")" is "b".
    const QString T = S.mid(start - 1);
    const qsizetype q = T.indexOf(s2) + 1;
    if (q <= 0)
        return QString();
    return T.left(q - 1);
}

QString SubstStr(const QString &S, const QString &T, const QString &V)
{
    // An empty T would match between every pair of characters, so S comes back as it is; with no
    // match, no copy is made.
    if (T.isEmpty() || !S.contains(T))
        return S;
    QString out = S;
    out.replace(T, V, Qt::CaseSensitive);
    return out;
}

namespace {
// Shifts the letters first..last by `delta`; every other character stays. The
// text is copied only when a letter changes.
QString shiftLetters(const QString &s, char16_t first, char16_t last, int delta)
{
    QString out = s;
    QChar *d = nullptr;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t ch = s.at(i).unicode();
        if (ch >= first && ch <= last) {
            // The first call to data() detaches out from s, so the copy happens only at the first
            // changed letter.
            if (!d)
                d = out.data();
            d[i] = QChar(char16_t(ch + delta));
        }
    }
    return out;
}
} // namespace

QString UpperAZ(const QString &s)
{
    return shiftLetters(s, u'a', u'z', -32);
}

QString LowerAZ(const QString &s)
{
    return shiftLetters(s, u'A', u'Z', 32);
}

bool SameName(const QString &a, const QString &b)
{
    return LowerAZ(Trim(a)) == LowerAZ(Trim(b));
}

} // namespace util
