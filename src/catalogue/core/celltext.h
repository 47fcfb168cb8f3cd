#pragma once
// The text every catalogue and rules cell becomes: what the rest of the program
// reads, filters and shows.
#include "catalogue/core/workbook.h"

#include <QLocale>
#include <QString>

namespace wb {

// Characters that stand for line breaks and tabs inside a cell text.
inline constexpr char16_t ReturnChar = u'$';
inline constexpr char16_t TabChar = u'#';

// Formatted parts marked "[i:", "[b:", "[u:" and closed by "]"; line feeds as "$",
// carriage returns dropped, tabs as "#".
QString markedText(const RichText &t);

// General number format: at most 15 significant digits, the locale's decimal
// separator, no group separator, exponent form outside 1e-5 <= |v| < 1e15.
QString numberText(double v, const QLocale &locale = QLocale());

// Serial date (days since 1899-12-30): short date with a four-digit year, a blank,
// the long time; the time is left out at midnight.
QString dateTimeText(double serial, const QLocale &locale = QLocale());

// The text of one cell of `sheet`; truth values, errors and formulas give "".
QString cellText(const Sheet &sheet, const Cell &cell, const QLocale &locale = QLocale());

// numberText and dateTimeText under one locale, with what they take from it looked
// up once: a read writes millions of numbers.
class TextFormat
{
public:
    explicit TextFormat(const QLocale &locale);
    QString number(double v) const;
    QString dateTime(double serial) const;
    const QString &decimal() const { return m_decimal; }

private:
    QLocale m_locale;
    QString m_decimal, m_dateFormat, m_timeFormat;
};

} // namespace wb

namespace wb {

// Texts of the numbers one fill thread has written lately: catalogues repeat
// their numbers (prices, sizes, zeros), and equal numbers then share one QString.
// Direct-mapped: a lookup is one slot; the first number to land in a slot keeps it.
class NumberCache
{
public:
    NumberCache() : m_slots(Slots) {}
    QString text(double v, const TextFormat &format);

private:
    static constexpr size_t Slots = 1 << 14;
    struct Slot {
        uint64_t bits = ~uint64_t(0); // no number has these bits in a cell
        QString text;
    };
    std::vector<Slot> m_slots;
};

// Turns the cells of one sheet into texts under one locale. Each string of the
// sheet is marked once; every cell that refers to it then shares that QString.
class SheetTexts
{
public:
    SheetTexts(const Sheet &sheet, const QLocale &locale);
    // Marks every string at once, on the process's thread pool; afterwards text()
    // and blank() only read, and may be called from several threads.
    void markAll();
    QString text(const Cell &cell);
    // For helper threads, after markAll(): only reads the sheet's strings.
    QString text(const Cell &cell, NumberCache &numbers) const;
    // True when the cell's text, trimmed, is empty.
    bool blank(const Cell &cell);

private:
    const QString &marked(uint32_t index);

    const Sheet &m_sheet;
    TextFormat m_format;
    std::vector<QString> m_marked;
    std::vector<uint8_t> m_state; // per string: 0 not yet marked, 1 marked, 2 marked and blank
};

} // namespace wb
