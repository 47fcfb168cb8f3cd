#pragma once
// Dates and times written the way the user's regional settings write them.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace util {

// The regional short date, with the year in four digits.
QString shortDateFormat(const QLocale &locale);
// The regional long time, without a time-zone suffix.
QString longTimeFormat(const QLocale &locale);
// Short date, a blank, long time: the text of log lines.
QString dateTimeText(const QDateTime &dt, const QLocale &locale);

} // namespace util
