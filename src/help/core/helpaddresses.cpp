/*
 * Loads the help and update addresses from an ini file, replacing the built-in defaults key by
 * key, and builds that file's path.
 */
#include "help/core/helpaddresses.h"

#include <QDir>
#include <QSettings>

HelpAddresses HelpAddresses::load(const QString &iniFile)
{
    HelpAddresses a;
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Indirizzi"));
    // A blank value would leave a menu item that opens nothing: keep the default.
    auto read = [&ini](const char *key, QString &field) {
        // Trimmed first, so a value of only spaces counts as blank; a missing file or group reads
        // as blank for every key.
        const QString v = ini.value(QLatin1String(key)).toString().trimmed();
        if (!v.isEmpty())
            field = v;
    };
    read("SitoProduttore", a.SitoProduttore);
    read("SitoProdotto", a.SitoProdotto);
    read("SitoLintravo", a.SitoLintravo);
    read("PaginaDownload", a.PaginaDownload);
    read("ServizioAggiornamenti", a.ServizioAggiornamenti);
    return a;
}

QString HelpAddresses::iniFileIn(const QString &workDir)
{
    return workDir + QDir::separator() + QStringLiteral("Quindora.ini");
}
