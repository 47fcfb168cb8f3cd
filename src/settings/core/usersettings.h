#pragma once
// The user's own options beyond the configuration file, whose fixed layout never
// changes: one INI file beside it, read at start and written at each change. Later
// options (recent files, window geometry...) join it here.
#include <QList>
#include <QRect>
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
    // "Avvia a schermo intero": the window opens full screen.
    bool avviaSchermoIntero() const;
    void setAvviaSchermoIntero(bool on);

    // "Ripristina dopo N minuti senza uso": N, or 0 when off (the default).
    int ripristinoMinuti() const;
    void setRipristinoMinuti(int minutes);

    // Where the user left the main window: its client area in its normal state (empty
    // when never closed yet) and whether it was maximised.
    QRect windowGeometry() const;
    bool windowMaximized() const;
    void setWindowPlace(const QRect &normalGeometry, bool maximized);

    // The sizes of the divider `name` (a splitter's panes); empty when never left.
    QList<int> dividerSizes(const QString &name) const;
    void setDividerSizes(const QString &name, const QList<int> &sizes);

    // The width the user gave the catalogue column titled `title`; 0 when none, so that
    // a column of another catalogue takes only the width of its own title.
    int columnWidth(const QString &title) const;
    void setColumnWidth(const QString &title, int width);

private:
    bool boolValue(const char *key, bool fallback) const;
    void setBoolValue(const char *key, bool on);
    void store(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> m_file;
    bool m_mostraNumeroArticoli = true;
    bool m_leggiCatalogoAllAvvio = false;
    QStringList m_recentCatalogues;
    bool m_avviaSchermoIntero = false;
    int m_ripristinoMinuti = 0;
};
