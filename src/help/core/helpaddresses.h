#pragma once
// The maker's web addresses and the update service endpoint. They live in
// Quindora.ini in the program folder so that an installation can point the
// program elsewhere (a local update service, a mirror); every key that is missing
// keeps its built-in default. None of them is a secret.
#include <QString>

struct HelpAddresses
{
    QString SitoProduttore = QStringLiteral("https://www.morvane.it/");
    QString SitoProdotto = QStringLiteral("https://www.morvane.it/quindora/");
    QString SitoLintravo = QStringLiteral("https://www.lintravo.it/");
    QString PaginaDownload = QStringLiteral("https://www.morvane.it/quindora/download/");
    QString ServizioAggiornamenti = QStringLiteral("http://127.0.0.1:8750/quindora/aggiornamenti");

    // The addresses of `iniFile` (group "Indirizzi"), the defaults for what it lacks.
    static HelpAddresses load(const QString &iniFile);
    // WorkDir + separator + "Quindora.ini"
    static QString iniFileIn(const QString &workDir);
};

// The maker's name shown in the about window.
inline const QString MakerName = QStringLiteral("Morvane Sistemi Informatici");
