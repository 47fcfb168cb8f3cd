/*
 * Builds the text of log lines from the locale's own short-date and long-time formats, widening
 * the year and dropping the time zone.
 */
#include "util/core/localetext.h"

#include <QRegularExpression>

namespace util {

QString shortDateFormat(const QLocale &locale)
{
    QString f = locale.dateFormat(QLocale::ShortFormat);
    // Only a format lacking "yyyy" is changed, so an existing four-digit year never becomes eight.
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

QString longTimeFormat(const QLocale &locale)
{
    QString f = locale.timeFormat(QLocale::LongFormat);
    // Drop the time-zone field together with the blanks or brackets around it.
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?\\s*"));
    f.replace(zone, QStringLiteral(" "));
    // Trimming removes the blank left where the zone ended: "HH:mm:ss t" becomes "HH:mm:ss".
    return f.trimmed();
}

QString dateTimeText(const QDateTime &dt, const QLocale &locale)
{
    return locale.toString(dt.date(), shortDateFormat(locale)) + QLatin1Char(' ')
        + locale.toString(dt.time(), longTimeFormat(locale));
}

} // namespace util
