#include "settings/core/usersettings.h"

#include "settings/core/folders.h"
#include "settings/core/recentfiles.h"

#include <QSettings>

namespace {
const char *const MostraNumeroArticoliKey = "Ricerca/MostraNumeroArticoli";
const char *const LeggiCatalogoAllAvvioKey = "Avvio/LeggiCatalogo";
const char *const RecentCataloguesKey = "Cataloghi/Recenti";
}

UserSettings::UserSettings() = default;

UserSettings::UserSettings(const QString &roamingDir)
    : m_file(std::make_unique<QSettings>(fileOf(roamingDir), QSettings::IniFormat))
{
    m_mostraNumeroArticoli = boolValue(MostraNumeroArticoliKey, true);
    m_leggiCatalogoAllAvvio = boolValue(LeggiCatalogoAllAvvioKey, false);
    m_recentCatalogues = recent::cleaned(m_file->value(QLatin1String(RecentCataloguesKey)).toStringList());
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
    m_file->setValue(QLatin1String(RecentCataloguesKey), m_recentCatalogues);
    m_file->sync();
}

bool UserSettings::boolValue(const char *key, bool fallback) const
{
    // A value the user mistyped in the file reads as the default.
    const QVariant v = m_file->value(QLatin1String(key));
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return fallback;
}

void UserSettings::setBoolValue(const char *key, bool on)
{
    if (!m_file)
        return;
    m_file->setValue(QLatin1String(key), on);
    m_file->sync();
}
