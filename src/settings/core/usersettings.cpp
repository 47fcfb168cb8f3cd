/*
 * Keeps the per-user preferences in Preferenze.ini inside the configuration folder. The
 * constructor that takes a folder reads and checks the flags, the recent list and the restore
 * minutes once, into members. Their setters update the member and write it back through store,
 * which syncs the file at once. Window place, divider sizes and column widths are read from the
 * file at each call. Built without a folder there is no file: values live only in members, and the
 * file-backed getters give empty or zero.
 */
#include "settings/core/usersettings.h"

#include "settings/core/folders.h"
#include "settings/core/recentfiles.h"

#include <QSettings>
#include <QUrl>

namespace {
const char *const MostraNumeroArticoliKey = "Ricerca/MostraNumeroArticoli";
const char *const LeggiCatalogoAllAvvioKey = "Avvio/LeggiCatalogo";
const char *const RecentCataloguesKey = "Cataloghi/Recenti";
const char *const AvviaSchermoInteroKey = "Finestra/AvviaASchermoIntero";
const char *const RipristinoMinutiKey = "Uso/RipristinaDopoMinuti";
const QString GeometryKey = QStringLiteral("Finestra/Geometria");
const char *const MaximizedKey = "Finestra/Ingrandita";
const QString DividerGroup = QStringLiteral("Divisori/");
const QString ColumnGroup = QStringLiteral("LarghezzeColonne/");
// A day: longer is a number mistyped in the file.
constexpr int MaxMinutes = 24 * 60;
// Upper bound for a stored divider size or column width; a larger value reads as unset.
constexpr int MaxWidth = 10000;

// A title may hold any character, "/" (a group in the file) and "=" among them.
QString titleKey(const QString &title)
{
    // Percent-encoding turns "/" into %2F and "=" into %3D, so a title such as "A/B" stays one key
    // under LarghezzeColonne instead of opening a subgroup.
    return ColumnGroup + QString::fromLatin1(QUrl::toPercentEncoding(title));
}
} // namespace

UserSettings::UserSettings() = default;

UserSettings::UserSettings(const QString &roamingDir)
    : m_file(std::make_unique<QSettings>(fileOf(roamingDir), QSettings::IniFormat))
{
    m_mostraNumeroArticoli = boolValue(MostraNumeroArticoliKey, true);
    m_leggiCatalogoAllAvvio = boolValue(LeggiCatalogoAllAvvioKey, false);
    // A hand-edited list is tidied on load: blanks and duplicates are dropped, and at most
    // MaxCatalogues entries are kept.
    m_recentCatalogues = recent::cleaned(m_file->value(QLatin1String(RecentCataloguesKey)).toStringList());
    m_avviaSchermoIntero = boolValue(AvviaSchermoInteroKey, false);
    bool ok = false;
    // The value is read as text and trimmed, so " 30 " reads as 30; anything outside 1..MaxMinutes
    // becomes 0.
    const int minutes = m_file->value(QLatin1String(RipristinoMinutiKey)).toString().trimmed().toInt(&ok);
    m_ripristinoMinuti = ok && minutes > 0 && minutes <= MaxMinutes ? minutes : 0;
}

UserSettings::~UserSettings() = default;

QString UserSettings::fileOf(const QString &roamingDir)
{
    return folders::configDir(roamingDir) + QStringLiteral("Preferenze.ini");
}

QString UserSettings::path() const
{
    return m_file ? m_file->fileName() : QString();
}

bool UserSettings::mostraNumeroArticoli() const
{
    return m_mostraNumeroArticoli;
}

void UserSettings::setMostraNumeroArticoli(bool on)
{
    m_mostraNumeroArticoli = on;
    setBoolValue(MostraNumeroArticoliKey, on);
}

bool UserSettings::leggiCatalogoAllAvvio() const
{
    return m_leggiCatalogoAllAvvio;
}

void UserSettings::setLeggiCatalogoAllAvvio(bool on)
{
    m_leggiCatalogoAllAvvio = on;
    setBoolValue(LeggiCatalogoAllAvvioKey, on);
}

QStringList UserSettings::recentCatalogues() const
{
    return m_recentCatalogues;
}

void UserSettings::setRecentCatalogues(const QStringList &files)
{
    m_recentCatalogues = recent::cleaned(files);
    if (!m_file)
        return;
    // With no file only the member is kept. Unlike store, no sync follows here.
    m_file->setValue(QLatin1String(RecentCataloguesKey), m_recentCatalogues);
}

bool UserSettings::avviaSchermoIntero() const
{
    return m_avviaSchermoIntero;
}

void UserSettings::setAvviaSchermoIntero(bool on)
{
    m_avviaSchermoIntero = on;
    setBoolValue(AvviaSchermoInteroKey, on);
}

int UserSettings::ripristinoMinuti() const
{
    return m_ripristinoMinuti;
}

void UserSettings::setRipristinoMinuti(int minutes)
{
    // Out-of-range minutes, such as 2000 or -5, are kept and stored as 0.
    m_ripristinoMinuti = minutes > 0 && minutes <= MaxMinutes ? minutes : 0;
    store(QLatin1String(RipristinoMinutiKey), m_ripristinoMinuti);
}

QRect UserSettings::windowGeometry() const
{
    if (!m_file)
        return {};
    const QRect r = m_file->value(GeometryKey).toRect();
    // A missing or malformed entry gives an invalid rect, which is returned as the null QRect.
    return r.isValid() ? r : QRect();
}

bool UserSettings::windowMaximized() const
{
    return m_file && boolValue(MaximizedKey, false);
}

void UserSettings::setWindowPlace(const QRect &normalGeometry, bool maximized)
{
    // An invalid normal geometry leaves both entries as they were.
    if (!m_file || !normalGeometry.isValid())
        return;
    m_file->setValue(GeometryKey, normalGeometry);
    // store's sync also writes the geometry set just above.
    store(QLatin1String(MaximizedKey), maximized);
}

QList<int> UserSettings::dividerSizes(const QString &name) const
{
    QList<int> sizes;
    if (!m_file)
        return sizes;
    // Sizes are stored as a comma list such as "120,340". A missing key reads as a single empty
    // part.
    const QStringList parts = m_file->value(DividerGroup + name).toString().split(QLatin1Char(','));
    for (const QString &p : parts) {
        bool ok = false;
        const int n = p.trimmed().toInt(&ok);
        // One bad part rejects the whole list, so a missing key or "120,x" gives an empty list.
        if (!ok || n < 0 || n > MaxWidth)
            return {};
        sizes << n;
    }
    return sizes;
}

void UserSettings::setDividerSizes(const QString &name, const QList<int> &sizes)
{
    QStringList parts;
    for (int n : sizes)
        parts << QString::number(n);
    store(DividerGroup + name, parts.join(QLatin1Char(',')));
}

int UserSettings::columnWidth(const QString &title) const
{
    if (!m_file)
        return 0;
    bool ok = false;
    const int w = m_file->value(titleKey(title)).toString().trimmed().toInt(&ok);
    return ok && w > 0 && w <= MaxWidth ? w : 0;
}

void UserSettings::setColumnWidth(const QString &title, int width)
{
    // A width outside 1..MaxWidth is not stored, and the former entry stays.
    if (width > 0 && width <= MaxWidth)
        store(titleKey(title), width);
}

void UserSettings::store(const QString &key, const QVariant &value)
{
    if (!m_file)
        return;
    m_file->setValue(key, value);
    // Every stored value is synced to the file at once.
    m_file->sync();
}

bool UserSettings::boolValue(const char *key, bool fallback) const
{
    // A value the user mistyped in the file reads as the default.
    const QVariant v = m_file->value(QLatin1String(key));
    const QString t = v.toString().trimmed().toLower();
    // Case and surrounding blanks are ignored: " TRUE " reads as true, while "yes" gets the
    // fallback.
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return fallback;
}

void UserSettings::setBoolValue(const char *key, bool on)
{
    store(QLatin1String(key), on);
}
