#pragma once
// The update request: its address with the five query values, and the text that
// names the machine by its network adapters.
#include <QByteArray>
#include <QList>
#include <QString>
#include <quindora_version.h>

namespace update {

// The program's version as the service knows it (two digits per number of the version)
// and its program-type letter.
inline const QString Build = QString::fromLatin1(version::Build);
inline const QString TipoSw = QStringLiteral("A");

// Trimmed sUrl + "?psw=...&codusr=...&codpc=...&tiposw=...&build=...", keys in this
// order. Every value we send is URL-safe by construction; a character outside the
// unreserved set is still percent-encoded, so that a hand-edited code can never
// change the query's shape.
QString requestUrl(const QString &sUrl, const QString &psw, const QString &codusr, const QString &codpc,
                   const QString &tiposw, const QString &build);

// "1_001122AABBCC_2_..." for the given 6-byte addresses, numbered from 1; "-" for none.
QString GetMacAddresses(const QList<QByteArray> &addresses);

// True for the characters that a URL query carries as they are: A-Z a-z 0-9 - . _ ~
bool isUrlSafe(const QString &text);

} // namespace update
