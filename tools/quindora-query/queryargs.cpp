/*
 * Reads the quindora-query command line into a QueryArgs and supplies the usage text. Arguments
 * are scanned left to right, and parsing stops at the first bad one with its Italian message in
 * `error`. Options that take a value consume the next argument. --set and --range values go
 * through splitChoice, and --range values must also pass wellFormedRange. Anything not starting
 * with "--" counts as the catalogue, and there must be exactly one.
 */
#include "queryargs.h"

#include "search/core/rangeextremes.h"

namespace {

// "TITLE=VALUE": the title up to the first "="; none when there is no "=" or no title.
bool splitChoice(const QString &text, QueryChoice &out)
{
    const qsizetype eq = text.indexOf(u'=');
    // indexOf gives -1 when there is no "=" and 0 when "=" comes first, so both fail here.
    // "Colore=rosso" gives title "Colore" and value "rosso", while "T=" is accepted with an empty
    // value.
    if (eq <= 0 || text.left(eq).trimmed().isEmpty())
        return false;
    out.title = text.left(eq).trimmed();
    out.value = text.mid(eq + 1);
    return true;
}

// "LO<>HI" with both bounds numbers.
bool wellFormedRange(const QString &value)
{
    const qsizetype cut = value.indexOf(QLatin1String("<>"));
    // For "10<>20", cut is 2, so "10" and "20" must each pass search::readWholeNumber. A text with
    // no "<>" fails.
    return cut >= 0 && search::readWholeNumber(value.left(cut)) && search::readWholeNumber(value.mid(cut + 2));
}

} // namespace

QString queryUsage()
{
    return QStringLiteral(
        "Uso: quindora-query CATALOGO [OPZIONI]\n"
        "Cerca nel catalogo come la finestra di Quindora e stampa gli articoli trovati o i valori offerti.\n"
        "Legge il catalogo e le regole, applica le scelte e stampa gli articoli trovati (riga\n"
        "dei titoli, poi una riga per articolo, celle separate da TAB, nelle colonne della griglia).\n"
        "  --rules FILE      il file delle regole\n"
        "  --sheet NOME      il foglio del catalogo (altrimenti quello attivo)\n"
        "  --set T=V         sceglie il valore V del parametro T; più --set dello stesso\n"
        "                    parametro scelgono uno qualsiasi dei valori\n"
        "  --range T=DA<>A   sceglie l'intervallo numerico da DA a A del parametro T\n"
        "  --code TESTO      ricerca rapida sul codice\n"
        "  --maker TESTO     ricerca rapida sul produttore\n"
        "  --contains        le ricerche rapide cercano il testo contenuto (altrimenti iniziale)\n"
        "  --offered         stampa invece i valori offerti: TITOLO<TAB>VALORE<TAB>ARTICOLI\n"
        "  --help            questo aiuto\n"
        "  --version         la versione\n");
}

QueryArgs parseQueryArgs(const QStringList &args)
{
    QueryArgs a;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // This is checked before value() is called, so the ++i inside it never reads past the end.
        const bool hasValue = i + 1 < args.size();
        // value() also advances i, so the consumed argument is not seen again as an option or as
        // the catalogue.
        auto value = [&] { return args[++i]; };
        if (arg == QLatin1String("--help")) {
            a.help = true;
        } else if (arg == QLatin1String("--version")) {
            a.version = true;
        } else if (arg == QLatin1String("--contains")) {
            a.contains = true;
        } else if (arg == QLatin1String("--offered")) {
            a.offered = true;
        } else if (arg == QLatin1String("--rules") || arg == QLatin1String("--sheet") ||
                   arg == QLatin1String("--code") || arg == QLatin1String("--maker") ||
                   arg == QLatin1String("--set") || arg == QLatin1String("--range")) {
            if (!hasValue) {
                a.error = QStringLiteral("manca il valore dopo %1").arg(arg);
                // Returns at once, leaving any later arguments unread, including a later --help.
                return a;
            }
            const QString v = value();
            if (arg == QLatin1String("--rules"))
                a.rules = v;
            else if (arg == QLatin1String("--sheet"))
                a.sheet = v;
            else if (arg == QLatin1String("--code"))
                a.code = v;
            else if (arg == QLatin1String("--maker"))
                a.maker = v;
            else {
                QueryChoice c;
                const bool range = arg == QLatin1String("--range");
                // --set accepts any text after the first "=", but --range also needs LO<>HI with
                // numeric bounds.
                if (!splitChoice(v, c) || (range && !wellFormedRange(c.value))) {
                    a.error = range ? QStringLiteral("intervallo non valido: \"%1\" (atteso TITOLO=DA<>A)").arg(v)
                                    : QStringLiteral("scelta non valida: \"%1\" (atteso TITOLO=VALORE)").arg(v);
                    return a;
                }
                // Repeats are kept in order, so several --set for one title all reach runQuery.
                a.choices.push_back(c);
            }
        } else if (arg.startsWith(QLatin1String("--"))) {
            a.error = QStringLiteral("opzione sconosciuta: %1").arg(arg);
            return a;
        } else {
            positional << arg;
        }
    }
    // --help or --version alone is not a usage error, even without a catalogue.
    if (a.help || a.version)
        return a;
    if (positional.size() != 1)
        a.error = positional.isEmpty() ? QStringLiteral("manca il catalogo") : QStringLiteral("un solo catalogo, prego");
    else
        a.catalogue = positional.first();
    return a;
}
