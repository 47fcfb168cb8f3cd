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

} // namespace wb

namespace wb {

// Turns the cells of one sheet into texts under one locale. Each string of the
// sheet is marked once; every cell that refers to it then shares that QString.
class SheetTexts
{
public:
    SheetTexts(const Sheet &sheet, const QLocale &locale);
    // Marks every string at once, on `threads` threads; afterwards text() and
    // blank() only read, and may be called from several threads.
    void markAll(unsigned threads);
    QString text(const Cell &cell);
    // True when the cell's text, trimmed, is empty.
    bool blank(const Cell &cell);

private:
    const QString &marked(uint32_t index);

    const Sheet &m_sheet;
    QLocale m_locale;
    QString m_decimal;
    std::vector<QString> m_marked;
    std::vector<uint8_t> m_state; // per string: 0 not yet marked, 1 marked, 2 marked and blank
};

} // namespace wb
