/*
 * Converts between Windows-1252 bytes and text, one byte per character. A 32-entry table covers
 * 0x80 to 0x9F, and every other byte maps to the same code.
 */
#include "util/core/cp1252.h"

namespace util {
namespace {
// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined (kept as C1 controls).
constexpr char16_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t ch = b;
        if (b >= 0x80 && b <= 0x9F && High[b - 0x80] != 0)
            ch = High[b - 0x80];
        d[i] = QChar(ch);
    }
    return out;
}

bool toCp1252(const QString &text, QByteArray *out)
{
    bool ok = true;
    out->resize(text.size());
    char *d = out->data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        char b = '?';
        // Characters map to themselves below 0x80, from 0xA0 to 0xFF, and in 0x80 to 0x9F where
        // the table is zero, so those bytes round-trip.
        if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF) || ((ch >= 0x80 && ch <= 0x9F) && High[ch - 0x80] == 0)) {
            b = char(ch);
        } else {
            // Any other character is searched for in the table. One that is not found becomes "?"
            // and makes the result false, but the conversion goes on to the end.
            bool found = false;
            for (int k = 0; k < 32; ++k) {
                if (High[k] != 0 && High[k] == ch) {
                    b = char(0x80 + k);
                    found = true;
                    break;
                }
            }
            if (!found)
                ok = false;
        }
        d[i] = b;
    }
    return ok;
}
} // namespace util
