/*
 * Gives each ReadErrorKind its Italian sentence for the user. wording picks a pair of templates
 * for a kind, and reasonText uses the one with "%1" only when there is a detail to put in it. For
 * kinds whose withDetail is null, the detail is never shown.
 */
#include "catalogue/core/readerror.h"

namespace wb {

// Defaulted here, outside the class, so that this file holds the destructor's definition.
ReadError::~ReadError() = default;

namespace {

// The sentence of a kind; "%1" stands for the detail, and a sentence written with
// a detail has a second form for when there is none.
struct Wording {
    // Holds "%1" for the detail; null for kinds that never show one.
    const char *withDetail;
    // Used when withDetail is null or the detail is empty.
    const char *without;
};

Wording wording(ReadErrorKind kind)
{
    // The switch has no default, so the compiler's switch warnings can flag a kind left out of it.
    // None, and any value outside the enum, falls through to the empty sentence.
    switch (kind) {
    case ReadErrorKind::None:
        break;
    case ReadErrorKind::Missing:
        return {nullptr, "Il file non esiste."};
    case ReadErrorKind::Unreadable:
        return {nullptr, "Il sistema non permette di leggere il file."};
    case ReadErrorKind::NotAWorkbook:
        return {nullptr, "Il file non è una cartella di lavoro .xls, .xlsx o .ods, né un testo .csv o .txt."};
    case ReadErrorKind::Encrypted:
        return {nullptr, "Il file è cifrato o protetto da password."};
    case ReadErrorKind::OldFormat:
        return {nullptr, "Il file è nel formato di Excel 5.0/95 o precedente, non supportato: "
                         "salvarlo come cartella di lavoro di Excel 97-2003 o .xlsx."};
    case ReadErrorKind::Truncated:
        return {"Il file è troncato (%1).", "Il file è troncato."};
    case ReadErrorKind::Damaged:
        return {"Il file è danneggiato (%1).", "Il file è danneggiato."};
    case ReadErrorKind::DamagedStrings:
        return {nullptr, "Il file è danneggiato: la tabella delle stringhe non è leggibile."};
    case ReadErrorKind::ZipBomb:
        return {"Il file è stato rifiutato: la parte %1 si espande oltre ogni misura.",
                "Il file è stato rifiutato: una parte si espande oltre ogni misura."};
    case ReadErrorKind::PartTooLarge:
        return {"Il file è stato rifiutato: la parte %1 è troppo grande.",
                "Il file è stato rifiutato: una parte è troppo grande."};
    case ReadErrorKind::TooManyParts:
        return {"Il file è stato rifiutato: l'archivio ha %1 parti, più di quante ne abbia una cartella di lavoro.",
                "Il file è stato rifiutato: l'archivio ha più parti di quante ne abbia una cartella di lavoro."};
    case ReadErrorKind::TooManyStrings:
        return {"Il file è stato rifiutato: la tabella delle stringhe supera i %1 testi.",
                "Il file è stato rifiutato: la tabella delle stringhe è troppo grande."};
    case ReadErrorKind::CellTooLarge:
        return {"Il file è stato rifiutato: nella parte %1 una cella o un testo supera la dimensione massima.",
                "Il file è stato rifiutato: una cella o un testo supera la dimensione massima."};
    case ReadErrorKind::TooManyCells:
        return {"Il foglio è troppo grande per essere letto (%1 celle).",
                "Il foglio è troppo grande per essere letto."};
    case ReadErrorKind::NoSheets:
        return {nullptr, "La cartella di lavoro non contiene fogli."};
    case ReadErrorKind::NoSuchSheet:
        return {nullptr, "Il foglio richiesto non esiste."};
    case ReadErrorKind::OutOfMemory:
        return {nullptr, "Memoria insufficiente per leggere il file."};
    }
    // No error, so nothing to say: an empty sentence.
    return {nullptr, ""};
}

} // namespace

QString reasonText(const ReadError &error)
{
    const Wording w = wording(error.kind);
    // Damaged with detail "xl/styles.xml" gives "Il file è danneggiato (xl/styles.xml).", and with
    // an empty detail "Il file è danneggiato."; Missing gives "Il file non esiste." whatever its
    // detail.
    if (w.withDetail && !error.detail.isEmpty())
        return QString::fromUtf8(w.withDetail).arg(error.detail);
    return QString::fromUtf8(w.without);
}

} // namespace wb
