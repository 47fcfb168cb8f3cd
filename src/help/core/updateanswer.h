#pragma once
// What the update service's answer means, and what the user is told.
#include <QString>

namespace update {

enum class Verdict {
    Faulty,       // exactly "0"
    Unavailable,  // "1...": the service is not available
    NoUpdate,     // "2...": no update for this program
    UpToDate,     // "3..."
    NewVersion,   // "4...[VER]v[ENDVER]"
    None,         // anything else, the empty answer included
};

Verdict interpret(const QString &answer);
// The information box for a verdict; empty for NewVersion and None, which have none.
QString verdictText(Verdict verdict);
// The version named between "[VER]" and "[ENDVER]" (empty when "[ENDVER]" is missing).
QString offeredVersion(const QString &answer);
// The download offer, with its two line breaks written as LF CR.
QString offerText(const QString &version);

} // namespace update
