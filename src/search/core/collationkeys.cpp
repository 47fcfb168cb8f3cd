#include "search/core/collationkeys.h"

#include <QLocale>

#include <algorithm>

#include <unicode/ucol.h>

CollationKeys::CollationKeys(const QCollator &collator)
{
    const QLocale locale = collator.locale();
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

CollationKeys::~CollationKeys()
{
    if (m_collator)
        ucol_close(m_collator);
}

void CollationKeys::append(QStringView text, util::PodBuffer<char> &out) const
{
    if (m_c) {
        const QByteArray utf8 = text.toUtf8();
        out.append(utf8.constData(), size_t(utf8.size()) + 1);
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
