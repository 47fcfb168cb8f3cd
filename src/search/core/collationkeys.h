#pragma once
// Sort keys in a QCollator's order as plain bytes, laid one after the other in a
// block: a key costs its bytes, where a QCollatorSortKey costs a hundred more, and
// two keys compare as C strings. They are made the way QCollator makes its own (on
// this platform QCollator is ICU's: the same locale, strength, numeric mode and
// punctuation handling; for the C locale its UTF-8 bytes, with runs of digits by value
// in numeric mode), so both order alike.
#include "util/core/podbuffer.h"

#include <QCollator>
#include <QStringView>

#include <cstring>

struct UCollator;

class CollationKeys
{
public:
    // One per thread: the underlying collator is not shared.
    explicit CollationKeys(const QCollator &collator);
    ~CollationKeys();
    CollationKeys(const CollationKeys &) = delete;
    CollationKeys &operator=(const CollationKeys &) = delete;

    // Appends the key of `text`, ended by a 0 byte, to `out`.
    void append(QStringView text, util::PodBuffer<char> &out) const;

    static int compare(const char *a, const char *b) { return std::strcmp(a, b); }
    // Whether the keys of `collator` ignore letter case. The C locale's keys are the
    // text's own bytes, whatever the collator's case sensitivity says.
    static bool blindToCase(const QCollator &collator);

private:
    // The C locale's key in numeric mode: the bytes, each run of digits by value.
    static void appendNumericBytes(const QByteArray &utf8, util::PodBuffer<char> &out);

    UCollator *m_collator = nullptr;
    bool m_c = false;
    bool m_numeric = false;
};
