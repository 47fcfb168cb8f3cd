/*
 * Turns the program's arguments into one Request and holds the usage and version texts. Help is
 * looked for anywhere on the line first, then version, then a left-to-right pass reads
 * "--verifica", "--" and at most one catalogue name. The first fault found ends the parse with
 * Action::Error and its reason.
 */
#include "app/core/commandline.h"

#include "quindora_version.h"

namespace commandline {

namespace {
bool isHelp(const QString &a) { return a == QLatin1String("--help") || a == QLatin1String("-h"); }
bool isVersion(const QString &a) { return a == QLatin1String("--version"); }
} // namespace

Request parse(const QStringList &args)
{
    Request r;
    // A pass of its own, so "-x --help" gives the usage rather than an unknown-option error, and
    // "--help --version" gives the usage.
    for (const QString &a : args) {
        if (isHelp(a)) {
            r.action = Action::Help;
            return r;
        }
    }
    for (const QString &a : args) {
        if (isVersion(a)) {
            r.action = Action::Version;
            return r;
        }
    }
    // After "--" every argument counts as a name, even one starting with '-': "-- -listino.xls"
    // names "-listino.xls".
    bool options = true;
    for (const QString &a : args) {
        // Only the first "--" is taken as the end of options; a later one falls through and counts
        // as a name.
        if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && a == QLatin1String("--verifica")) {
            r.action = Action::Verify;
        } else if (options && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return {Action::Error, QString(), QStringLiteral("opzione non riconosciuta: ") + a};
        } else if (!r.file.isEmpty()) {
            return {Action::Error, QString(), QStringLiteral("un solo catalogo alla volta: ") + a};
        } else if (a.isEmpty()) {
            return {Action::Error, QString(), QStringLiteral("il nome del catalogo è vuoto")};
        } else {
            r.file = a;
        }
    }
    return r;
}

QString helpText()
{
    return QStringLiteral(
        "Uso: quindora [--verifica] [FILE]\n"
        "Ricerca parametrica di articoli in un catalogo su foglio di calcolo (.xls, .xlsx,\n"
        ".ods) o in un file di testo (.csv, .txt).\n"
        "\n"
        "Senza argomenti apre la finestra; il catalogo e le regole sono quelli della\n"
        "configurazione e si leggono con \"Lettura\". I percorsi relativi della configurazione\n"
        "si intendono nella cartella del programma (installato, PREFISSO/share/quindora).\n"
        "\n"
        "  FILE         apre la finestra e legge subito questo catalogo, con le regole della\n"
        "               configurazione (\"Apri con\" del desktop); il percorso relativo si\n"
        "               intende nella cartella di lavoro\n"
        "  --verifica   legge il catalogo (FILE o quello della configurazione) senza mostrare\n"
        "               la finestra, anche senza schermo, e senza scrivere: le regole che\n"
        "               mancano sono ricavate dai titoli ma non salvate accanto al catalogo;\n"
        "               scrive sull'uscita standard i messaggi della lettura e il numero\n"
        "               degli articoli ed esce: 0 se ha letto almeno un articolo senza\n"
        "               errori, 1 altrimenti\n"
        "  --help       mostra questo aiuto ed esce\n"
        "  --version    mostra la versione ed esce\n"
        "\n"
        "La configurazione di ogni utente è in ~/.config/Morvane/Quindora2/cfg64/Quindora.cfg\n"
        "($XDG_CONFIG_HOME se impostata).\n");
}

QString versionText()
{
    return QStringLiteral("quindora ") + QLatin1String(version::Text) + QLatin1Char('\n');
}

} // namespace commandline
