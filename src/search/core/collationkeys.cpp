#include "search/core/collationkeys.h"

#include <QLocale>

#include <algorithm>

#include <unicode/ucol.h>

CollationKeys::CollationKeys(const QCollator &collator)
{
    const QLocale locale = collator.locale();
    m_numeric = collator.numericMode();
    if (locale.language() == QLocale::C) {
        m_c = true;
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = locale.bcp47Name().replace(u'-', u'_').toLatin1();
    m_collator = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        m_collator = nullptr;
        return;
    }
    const auto set = [this](UColAttribute attribute, UColAttributeValue value) {
        UErrorCode s = U_ZERO_ERROR;
        ucol_setAttribute(m_collator, attribute, value, &s);
    };
    set(UCOL_NORMALIZATION_MODE, UCOL_ON);
    set(UCOL_STRENGTH, collator.caseSensitivity() == Qt::CaseSensitive ? UCOL_DEFAULT_STRENGTH : UCOL_SECONDARY);
    set(UCOL_NUMERIC_COLLATION, collator.numericMode() ? UCOL_ON : UCOL_OFF);
    set(UCOL_ALTERNATE_HANDLING, collator.ignorePunctuation() ? UCOL_SHIFTED : UCOL_NON_IGNORABLE);
}

bool CollationKeys::blindToCase(const QCollator &collator)
{
    return collator.locale().language() != QLocale::C && collator.caseSensitivity() == Qt::CaseInsensitive;
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

void CollationKeys::appendNumericBytes(const QByteArray &utf8, util::PodBuffer<char> &out)
{
    // A run of digits, its leading zeros dropped, becomes its length and then its
    // digits: a longer run is a larger number. Lengths over 8 take a '9' per 8 first,
    // so that every length byte stays among the digits and the run keeps its place
    // among the other characters.
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n;) {
        if (!isDigit(utf8[i])) {
            out.push_back(utf8[i++]);
            continue;
        }
        qsizetype end = i;
        while (end < n && isDigit(utf8[end]))
            ++end;
        while (i < end - 1 && utf8[i] == '0')
            ++i;
        qsizetype length = utf8[i] == '0' ? 0 : end - i;
        for (; length > 8; length -= 8)
            out.push_back('9');
        out.push_back(char('0' + length));
        if (utf8[i] != '0')
            out.append(utf8.constData() + i, size_t(end - i));
        i = end;
    }
}

CollationKeys::~CollationKeys()
{
    if (m_collator)
        ucol_close(m_collator);
}

void CollationKeys::append(QStringView text, util::PodBuffer<char> &out) const
{
    if (m_c) {
        const QByteArray utf8 = text.toUtf8();
        if (m_numeric)
            appendNumericBytes(utf8, out);
        else
            out.append(utf8.constData(), size_t(utf8.size()));
        out.push_back('\0');
        return;
    }
    if (!m_collator) {
        out.push_back('\0');
        return;
    }
    // Room for the usual key, and a second try with the size asked for.
    const size_t at = out.size();
    int32_t room = int32_t(16 + text.size() + text.size() / 4);
    for (;;) {
        if (at + size_t(room) > out.capacity())
            out.reserve(std::max(at + size_t(room), out.capacity() * 2));
        out.resize(at + size_t(room));
        const int32_t size = ucol_getSortKey(m_collator, reinterpret_cast<const UChar *>(text.utf16()),
                                             int32_t(text.size()), reinterpret_cast<uint8_t *>(out.data() + at),
                                             room);
        if (size <= room) {
            // The size counts the ending 0 byte; none means no key at all.
            out.resize(at + size_t(std::max(size, 1)));
            out[out.size() - 1] = '\0';
            return;
        }
        room = size;
    }
}
