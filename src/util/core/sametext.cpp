#include "util/core/sametext.h"

#include "util/core/cellmarkup.h"
#include "util/core/strfun.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace util {

namespace {

// Most catalogue texts are plain ASCII: there folding is lower-casing A to Z.
char16_t asciiFold(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// Plain ASCII with no "[" (that might open a formatting marker).
bool isAscii(QStringView t, bool *upper = nullptr)
{
    bool up = false;
    for (const QChar ch : t) {
        const char16_t u = ch.unicode();
        if (u >= 0x80 || u == u'[')
            return false;
        up = up || (u >= u'A' && u <= u'Z');
    }
    if (upper)
        *upper = up;
    return true;
}

// A text with no capital letter is its own key (no copy).
bool asciiKey(const QString &t, QString &out)
{
    bool upper = false;
    if (!isAscii(t, &upper))
        return false;
    out = t;
    if (upper) {
        QChar *d = out.data();
        for (qsizetype i = 0; i < out.size(); ++i)
            d[i] = QChar(asciiFold(d[i].unicode()));
    }
    return true;
}

QString fullFold(const QString &nfc)
{
    static_assert(sizeof(UChar) == sizeof(char16_t));
    // Full folding seldom lengthens a text (sharp s into two letters): room for a few
    // such, and a second pass with the size asked for when that is not enough.
    QString out(nfc.size() + 8, Qt::Uninitialized);
    for (int pass = 0; pass < 2; ++pass) {
        UErrorCode err = U_ZERO_ERROR;
        const int32_t n = u_strFoldCase(reinterpret_cast<UChar *>(out.data()), int32_t(out.size()),
                                        reinterpret_cast<const UChar *>(nfc.constData()), int32_t(nfc.size()),
                                        U_FOLD_CASE_DEFAULT, &err);
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(n);
            continue;
        }
        if (U_FAILURE(err))
            break;
        out.truncate(n);
        return out;
    }
    return nfc;
}

} // namespace

QString SameTextKey(const QString &s)
{
    QString t = Trim(s);
    // Formatting is not part of the value: the key is of the characters shown.
    if (t.contains(u'['))
        t = Trim(markup::unformatted(t));
    QString key;
    if (asciiKey(t, key))
        return key;
    // Folding can leave a decomposed sequence behind (a capital I with dot becomes i
    // and a combining dot): the key is composed again.
    return fullFold(t.normalized(QString::NormalizationForm_C)).normalized(QString::NormalizationForm_C);
}

bool SameText(const QString &a, const QString &b)
{
    return SameTextKey(a) == SameTextKey(b);
}

SameTextKeyRef::SameTextKeyRef(QStringView trimmed) : m_ascii(util::isAscii(trimmed))
{
    if (m_ascii)
        m_view = trimmed;
    else
        m_key = SameTextKey(trimmed.toString());
}

bool isPlainAscii(QStringView t)
{
    return isAscii(t);
}

int compareSameTextKeys(QStringView x, bool xAscii, QStringView y, bool yAscii)
{
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t p = x[i].unicode();
        char16_t q = y[i].unicode();
        if (xAscii)
            p = asciiFold(p);
        if (yAscii)
            q = asciiFold(q);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

size_t hashSameTextKey(QStringView key, bool ascii)
{
    uint64_t h = 14695981039346656037ull; // FNV-1a
    for (const QChar ch : key) {
        h ^= ascii ? asciiFold(ch.unicode()) : ch.unicode();
        h *= 1099511628211ull;
    }
    return size_t(h ^ (h >> 29));
}

int SameTextKeyRef::compare(const SameTextKeyRef &a, const SameTextKeyRef &b)
{
    return compareSameTextKeys(a.text(), a.m_ascii, b.text(), b.m_ascii);
}

} // namespace util
