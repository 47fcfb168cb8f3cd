/*
 * Turns the update service's raw answer into a verdict and the texts shown to the user: interpret
 * looks at the first character, verdictText gives the message, and offeredVersion and offerText
 * build the download offer.
 */
#include "help/core/updateanswer.h"

#include "util/core/strfun.h"

namespace update {

Verdict interpret(const QString &answer)
{
    // Only the exact text "0" is Faulty: "05" goes on to the switch, where '0' has no case, and
    // gives None.
    if (answer == QLatin1String("0"))
        return Verdict::Faulty;
    // An empty answer becomes a character with no case and gives None; "4[VER]2.1[ENDVER]" is
    // NewVersion by its first character alone.
    switch (answer.isEmpty() ? u'\0' : answer.at(0).unicode()) {
    case u'1':
        return Verdict::Unavailable;
    case u'2':
        return Verdict::NoUpdate;
    case u'3':
        return Verdict::UpToDate;
    case u'4':
        return Verdict::NewVersion;
    default:
        return Verdict::None;
    }
}

QString verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Faulty:
        return QStringLiteral("Problemi nella richiesta di aggiornamento. Contattare l'assistenza.");
    case Verdict::Unavailable:
        return QStringLiteral("Servizio di aggiornamento non disponibile.");
    case Verdict::NoUpdate:
        return QStringLiteral("Aggiornamento non disponibile.");
    case Verdict::UpToDate:
        return QStringLiteral("Il programma è già aggiornato all'ultima versione.");
    case Verdict::NewVersion:
    case Verdict::None:
        break;
    }
    return QString();
}

QString offeredVersion(const QString &answer)
{
    return util::CopyThru(answer, QStringLiteral("[VER]"), QStringLiteral("[ENDVER]"));
}

QString offerText(const QString &version)
{
    return QStringLiteral("E' disponibile la nuova versione ") + version + QStringLiteral(".")
        + QStringLiteral("\n\r\n\r") + QStringLiteral("Richiamo la pagina di download?");
}

} // namespace update
