#include "catalogue/core/celltext.h"

#include "util/core/localetext.h"
#include "util/core/strfun.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <thread>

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
    for (const Run &run : t.runs) {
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

QString numberText(double v, const QString &decimal)
{
    if (!std::isfinite(v))
        return QString();
    if (v == 0)
        return QStringLiteral("0");
    char buf[40];
    const double a = std::fabs(v);
    if (a < 1e15 && a == std::floor(a)) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return QString::fromLatin1(buf, r.ptr - buf);
    }
    // 15 significant digits: d.dddddddddddddde±x, rounded once here.
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    const std::string_view sci(buf, size_t(r.ptr - buf));
    const size_t e = sci.find('e');
    std::string digits;
    digits += sci[0];
    digits.append(sci.substr(2, e - 2));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exp = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp);

    QString out;
    if (v < 0)
        out += u'-';
    if (exp >= -5 && exp <= 14) {
        if (exp < 0) {
            out += u'0';
            out += decimal;
            out += QString(-exp - 1, u'0');
            out += QLatin1StringView(digits);
        } else {
            const size_t whole = size_t(exp) + 1;
            if (digits.size() <= whole) {
                out += QLatin1StringView(digits);
                out += QString(qsizetype(whole - digits.size()), u'0');
            } else {
                out += QLatin1StringView(digits.data(), qsizetype(whole));
                out += decimal;
                out += QLatin1StringView(digits.data() + whole, qsizetype(digits.size() - whole));
            }
        }
        return out;
    }
    out += QLatin1Char(digits[0]);
    if (digits.size() > 1) {
        out += decimal;
        out += QLatin1StringView(digits.data() + 1, qsizetype(digits.size() - 1));
    }
    out += u'E';
    out += QString::number(exp); // "-" only when negative, no leading zeros
    return out;
}

} // namespace

QString numberText(double v, const QLocale &locale)
{
    return numberText(v, locale.decimalPoint());
}

QString dateTimeText(double serial, const QLocale &locale)
{
    // Days from 0001-01-01 to 9999-12-31 around the 1899-12-30 origin.
    if (!std::isfinite(serial) || serial < -693593 || serial >= 2958466)
        return numberText(serial, locale);
    const long long seconds = std::llround(serial * 86400.0);
    long long days = seconds / 86400;
    long long ofDay = seconds % 86400;
    if (ofDay < 0) {
        ofDay += 86400;
        --days;
    }
    const QDate date = QDate(1899, 12, 30).addDays(days);
    QString out = locale.toString(date, util::shortDateFormat(locale));
    if (ofDay != 0) {
        out += u' ';
        out += locale.toString(QTime(0, 0).addSecs(int(ofDay)), util::longTimeFormat(locale));
    }
    return out;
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

SheetTexts::SheetTexts(const Sheet &sheet, const QLocale &locale)
    : m_sheet(sheet), m_locale(locale), m_decimal(locale.decimalPoint()),
      m_marked(sheet.texts.size()), m_state(sheet.texts.size(), 0)
{
}

void SheetTexts::markAll(unsigned threads)
{
    const size_t n = m_marked.size();
    threads = std::max(1u, std::min<unsigned>(threads, unsigned(n / 4096 + 1)));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([this, t, threads, n] {
            for (size_t i = n * t / threads; i < n * (t + 1) / threads; ++i)
                marked(uint32_t(i));
        });
    for (std::thread &th : pool)
        th.join();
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
        return numberText(cell.number, m_decimal);
    case CellKind::DateTime:
        return dateTimeText(cell.number, m_locale);
    case CellKind::Text:
        return cell.text < m_marked.size() ? marked(cell.text) : QString();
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
