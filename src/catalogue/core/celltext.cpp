#include "catalogue/core/celltext.h"

#include "util/core/localetext.h"
#include "util/core/strfun.h"
#include "util/core/threadpool.h"

#include <QDate>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace wb {

QString markedText(const RichText &t)
{
    const QString &s = t.text;
    if (t.runs.empty() && !s.contains(u'\n') && !s.contains(u'\r') && !s.contains(u'\t'))
        return s; // the common case keeps sharing the string's data
    QString out;
    out.reserve(s.size() + qsizetype(t.runs.size()) * 4);
    qsizetype prev = 0;
    bool open = false;
    Run font; // of the part open
    for (const Run &run : t.runs) {
        // Runs that differ only in what a cell text does not keep (colour, size, font
        // name) go on with the part open: the text is the same whatever made the runs.
        if (open && run.bold == font.bold && run.italic == font.italic && run.underline == font.underline)
            continue;
        font = run;
        const qsizetype b = std::clamp<qsizetype>(run.start, prev, s.size());
        out += QStringView(s).mid(prev, b - prev);
        if (open) {
            out += u']';
            open = false;
        }
        prev = b;
        if (run.italic) {
            out += u"[i:";
            open = true;
        }
        if (run.bold) {
            out += u"[b:";
            open = true;
        }
        if (run.underline) {
            out += u"[u:";
            open = true;
        }
    }
    out += QStringView(s).mid(prev);
    if (open)
        out += u']';
    out = util::SubstStr(out, QStringLiteral("\n"), QString(ReturnChar));
    out = util::SubstStr(out, QStringLiteral("\r"), QString());
    return util::SubstStr(out, QStringLiteral("\t"), QString(TabChar));
}

namespace {

// The significant digits of a finite, non-zero |v| rounded to 15 places, trailing
// zeros dropped, and the decimal exponent of the first one.
struct Digits {
    char d[24];
    int n = 0;
    int exp = 0;
};

// `s` is to_chars' scientific form "d[.ddd]e±x".
void parseScientific(const char *s, const char *end, Digits &out)
{
    out.n = 0;
    for (; s < end && *s != 'e'; ++s)
        if (*s != '.')
            out.d[out.n++] = *s;
    const bool negative = s + 1 < end && s[1] == '-';
    int exp = 0;
    for (s += 2; s < end; ++s)
        exp = exp * 10 + (*s - '0');
    out.exp = negative ? -exp : exp;
    while (out.n > 1 && out.d[out.n - 1] == '0')
        --out.n;
}

void significantDigits(double a, Digits &out)
{
    char buf[40];
    // The shortest text that reads back as `a`: when it has 15 digits or fewer it is
    // also `a` rounded to 15, as a normal double's spacing is finer than 15 digits'
    // (not so for denormals, whose spacing is coarser).
    if (a >= std::numeric_limits<double>::min()) {
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
        parseScientific(buf, r.ptr, out);
        if (out.n <= 15)
            return;
    }
    // Otherwise the exact binary value is rounded once, to 15 digits.
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    parseScientific(buf, r.ptr, out);
}

QString numberText(double v, const QString &decimal)
{
    if (!std::isfinite(v))
        return QString();
    if (v == 0)
        return QStringLiteral("0");
    // Built as Latin-1 digits straight into one buffer, then one QString: the grid
    // holds millions of these.
    // At most a sign, 15 digits, 5 zeros, "E-324" and the separator.
    QVarLengthArray<char16_t, 64> out(40 + decimal.size());
    qsizetype len = 0;
    const auto put = [&](char c) { out[len++] = char16_t(uchar(c)); };
    const auto putDecimal = [&] {
        for (const QChar ch : decimal)
            out[len++] = ch.unicode();
    };
    const double a = std::fabs(v);
    if (a < 1e15 && a == std::floor(a)) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        for (const char *p = buf; p < r.ptr; ++p)
            put(*p);
        return QString(reinterpret_cast<const QChar *>(out.data()), len);
    }
    Digits g;
    significantDigits(a, g);
    if (v < 0)
        put('-');
    if (g.exp >= -5 && g.exp <= 14) {
        if (g.exp < 0) {
            put('0');
            putDecimal();
            for (int i = 0; i < -g.exp - 1; ++i)
                put('0');
            for (int i = 0; i < g.n; ++i)
                put(g.d[i]);
        } else {
            const int whole = g.exp + 1;
            for (int i = 0; i < std::min(g.n, whole); ++i)
                put(g.d[i]);
            for (int i = g.n; i < whole; ++i)
                put('0');
            if (g.n > whole) {
                putDecimal();
                for (int i = whole; i < g.n; ++i)
                    put(g.d[i]);
            }
        }
    } else {
        put(g.d[0]);
        if (g.n > 1) {
            putDecimal();
            for (int i = 1; i < g.n; ++i)
                put(g.d[i]);
        }
        put('E'); // "-" only when negative, no leading zeros
        char buf[8];
        const auto r = std::to_chars(buf, buf + sizeof buf, g.exp);
        for (const char *p = buf; p < r.ptr; ++p)
            put(*p);
    }
    return QString(reinterpret_cast<const QChar *>(out.data()), len);
}

} // namespace

QString numberText(double v, const QLocale &locale)
{
    return numberText(v, locale.decimalPoint());
}

QString NumberCache::text(double v, const TextFormat &format)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Slot &slot = m_slots[size_t((bits ^ (bits >> 31)) * 0x9E3779B97F4A7C15ull >> 50)];
    if (slot.bits == bits)
        return slot.text;
    QString t = format.number(v);
    if (slot.text.isNull()) { // the first number of a slot keeps it: no churn on varied data
        slot.bits = bits;
        slot.text = t;
    }
    return t;
}

namespace {

QString dateTimeText(double serial, const QLocale &locale, const QString &dateFormat,
                     const QString &timeFormat)
{
    // Days from 0001-01-01 to 9999-12-31 around the 1899-12-30 origin.
    if (!std::isfinite(serial) || serial < -693593 || serial >= 2958466)
        return numberText(serial, locale.decimalPoint());
    const long long seconds = std::llround(serial * 86400.0);
    long long days = seconds / 86400;
    long long ofDay = seconds % 86400;
    if (ofDay < 0) {
        ofDay += 86400;
        --days;
    }
    const QDate date = QDate(1899, 12, 30).addDays(days);
    QString out = locale.toString(date, dateFormat);
    if (ofDay != 0) {
        out += u' ';
        out += locale.toString(QTime(0, 0).addSecs(int(ofDay)), timeFormat);
    }
    return out;
}

} // namespace

QString dateTimeText(double serial, const QLocale &locale)
{
    return dateTimeText(serial, locale, util::shortDateFormat(locale), util::longTimeFormat(locale));
}

QString cellText(const Sheet &sheet, const Cell &cell, const QLocale &locale)
{
    switch (cell.kind) {
    case CellKind::Number:
        return numberText(cell.number, locale);
    case CellKind::DateTime:
        return dateTimeText(cell.number, locale);
    case CellKind::Text:
        return cell.text < sheet.texts.size() ? markedText(sheet.texts[cell.text]) : QString();
    default:
        return QString();
    }
}

TextFormat::TextFormat(const QLocale &locale)
    : m_locale(locale), m_decimal(locale.decimalPoint()), m_dateFormat(util::shortDateFormat(locale)),
      m_timeFormat(util::longTimeFormat(locale))
{
}

QString TextFormat::number(double v) const
{
    return numberText(v, m_decimal);
}

QString TextFormat::dateTime(double serial) const
{
    return dateTimeText(serial, m_locale, m_dateFormat, m_timeFormat);
}

SheetTexts::SheetTexts(const Sheet &sheet, const QLocale &locale)
    : m_sheet(sheet), m_format(locale), m_marked(sheet.texts.size()), m_state(sheet.texts.size(), 0)
{
}

void SheetTexts::markAll()
{
    util::threadPool().parallelFor(m_marked.size(), [this](size_t i) { marked(uint32_t(i)); }, 4096);
}

const QString &SheetTexts::marked(uint32_t index)
{
    if (m_state[index] == 0) {
        m_marked[index] = markedText(m_sheet.texts[index]);
        m_state[index] = util::Trim(m_marked[index]).isEmpty() ? 2 : 1;
    }
    return m_marked[index];
}

QString SheetTexts::text(const Cell &cell)
{
    switch (cell.kind) {
    case CellKind::Number:
        return m_format.number(cell.number);
    case CellKind::DateTime:
        return m_format.dateTime(cell.number);
    case CellKind::Text:
        return cell.text < m_marked.size() ? marked(cell.text) : QString();
    default:
        return QString();
    }
}

QString SheetTexts::text(const Cell &cell, NumberCache &numbers) const
{
    switch (cell.kind) {
    case CellKind::Number:
        return numbers.text(cell.number, m_format);
    case CellKind::DateTime:
        return m_format.dateTime(cell.number);
    case CellKind::Text:
        return cell.text < m_marked.size() ? m_marked[cell.text] : QString();
    default:
        return QString();
    }
}

bool SheetTexts::blank(const Cell &cell)
{
    switch (cell.kind) {
    case CellKind::Number:
    case CellKind::DateTime:
        return !std::isfinite(cell.number); // a number or a date always shows digits
    case CellKind::Text:
        if (cell.text >= m_marked.size())
            return true;
        marked(cell.text);
        return m_state[cell.text] == 2;
    default:
        return true;
    }
}

} // namespace wb
