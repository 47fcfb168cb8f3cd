#pragma once
// The one equality of catalogue texts: two texts are the same value when their keys
// are equal. A key is the text as shown, without its formatting markers ("Citt[b:à]"
// is "Città"), trimmed (codes 32 and below), in Unicode's composed
// form (NFC), with Unicode's full case folding (without the Turkish dotted and
// dotless i rules), composed again. So "città", "Città" and "CITTÀ" are one value,
// an accent typed as one or as two code points is one value, "Straße" is "STRASSE"
// and "ﬁ" is "fi"; a non-breaking space, "²" and full-width letters stay what they
// are. Grouping the offered values, matching a choice and telling differing values
// apart all go through here, so that what is offered as one value selects exactly
// the texts it stands for. Ordering is left to the collator.
#include <QString>

namespace util {

QString SameTextKey(const QString &s);
bool SameText(const QString &a, const QString &b);

// True when every code unit of `t` is below 128 and it holds no formatting marker:
// the key of such a trimmed text is its lower case.
bool isPlainAscii(QStringView t);
// Orders the keys of already trimmed texts by their code units, a plain ASCII text
// (`ascii`) standing for its lower case, any other for itself: the order of
// SameTextKeyRef::compare over texts that are, or stand for, their keys.
int compareSameTextKeys(QStringView a, bool aAscii, QStringView b, bool bAscii);
// A hash of such a key, equal for keys that compareSameTextKeys finds equal.
size_t hashSameTextKey(QStringView key, bool ascii);

// The key of an already trimmed text, for sorting many texts by key: a plain ASCII
// text is only viewed, and lower-cased while it is compared, so the common case
// makes no copy (the text must then outlive the key). compare() orders keys by
// their code units.
class SameTextKeyRef
{
public:
    SameTextKeyRef() = default;
    explicit SameTextKeyRef(QStringView trimmed);
    bool isAscii() const { return m_ascii; }
    // ASCII: the text itself (its key is its lower case); otherwise its key.
    QStringView text() const { return m_ascii ? m_view : QStringView(m_key); }
    static int compare(const SameTextKeyRef &a, const SameTextKeyRef &b);
    bool operator==(const SameTextKeyRef &o) const { return compare(*this, o) == 0; }

private:
    QStringView m_view;
    QString m_key;
    bool m_ascii = true;
};

} // namespace util
