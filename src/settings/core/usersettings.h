#pragma once
// The user's own options beyond the configuration file, whose fixed layout never
// changes: one INI file beside it, read at start and written at each change. Later
// options (recent files, window geometry...) join it here.
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

class UserSettings
{
public:
    // No file: the defaults, and changes are kept in memory only.
    UserSettings();
    // The file of the per-user folder `roamingDir`.
    explicit UserSettings(const QString &roamingDir);
    ~UserSettings();
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;

    // configDir(roamingDir)/Preferenze.ini
    static QString fileOf(const QString &roamingDir);
    QString path() const;

    // "Mostra il numero di articoli": each offered value shows the articles it leads to.
    bool mostraNumeroArticoli() const;
    void setMostraNumeroArticoli(bool on);

    // "Leggi il catalogo all'avvio": "Lettura" runs once the start-up splash has gone.
    bool leggiCatalogoAllAvvio() const;
    void setLeggiCatalogoAllAvvio(bool on);

    // The catalogues read last, most recent first (recentfiles.h).
    QStringList recentCatalogues() const;
    void setRecentCatalogues(const QStringList &files);

private:
    bool boolValue(const char *key, bool fallback) const;
    void setBoolValue(const char *key, bool on);

    std::unique_ptr<QSettings> m_file;
    bool m_mostraNumeroArticoli = true;
    bool m_leggiCatalogoAllAvvio = false;
    QStringList m_recentCatalogues;
};
