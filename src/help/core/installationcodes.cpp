/*
 * Reads, checks, makes and stores the installation's two codes: loadOrCreate reads the key file,
 * keeps its codes when both pass validCode, and otherwise generates random ones and writes them
 * back owner-only.
 */
#include "help/core/installationcodes.h"

#include "help/core/updaterequest.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {
constexpr qsizetype MaxCodeLength = 64;
const QLatin1String UserKey("CodiceUtente=");
const QLatin1String PasswordKey("CodicePassword=");
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

bool validCode(const QString &code)
{
    // isUrlSafe alone accepts an empty string, hence the separate emptiness test; 64 characters is
    // the longest code taken.
    return !code.isEmpty() && code.size() <= MaxCodeLength && update::isUrlSafe(code);
}

// base64url without padding: only unreserved characters.
QString randomCode(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    // Fills whole 32-bit words: 12 bytes are 3 words and 24 are 6, which encode to 16 and 32
    // characters of the base64url alphabet that valid() accepts.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

InstallationCodes read(const QString &path)
{
    InstallationCodes codes;
    QFile f(path);
    if (f.size() > 4096 || !f.open(QIODevice::ReadOnly))
        return codes;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        // Trimming also drops a trailing CR; a key seen twice keeps its last value, and other
        // lines, the heading comment among them, are skipped.
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(UserKey))
            codes.codusr = line.mid(UserKey.size());
        else if (line.startsWith(PasswordKey))
            codes.psw = line.mid(PasswordKey.size());
    }
    // Whoever could read it before may not any longer.
    f.setPermissions(OwnerOnly);
    return codes;
}

void write(const QString &path, const InstallationCodes &codes)
{
    // NewOnly refuses a file that already exists, so the old one is removed first.
    QFile::remove(path);
    QFile f(path);
    // Created owner-only from the start, never readable by others even for a moment.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
        return;
    f.write("# Codici di questa installazione per il controllo degli aggiornamenti.\n");
    f.write((UserKey + codes.codusr + QLatin1Char('\n')).toLatin1());
    f.write((PasswordKey + codes.psw + QLatin1Char('\n')).toLatin1());
    // A file that could not be written out is deleted, not left half-written.
    if (!f.flush())
        f.remove();
}
} // namespace

bool InstallationCodes::valid() const
{
    return validCode(codusr) && validCode(psw);
}

InstallationCodes InstallationCodes::generate()
{
    return {randomCode(12), randomCode(24)};
}

QString InstallationCodes::fileIn(const QString &roamingDir)
{
    return roamingDir + QDir::separator() + QStringLiteral("Installazione.key");
}

InstallationCodes InstallationCodes::loadOrCreate(const QString &roamingDir)
{
    const QString path = fileIn(roamingDir);
    InstallationCodes codes = read(path);
    if (codes.valid())
        return codes;
    codes = generate();
    // With a blank folder the path would point at the root, so the codes then serve only this
    // session.
    if (!roamingDir.trimmed().isEmpty())
        write(path, codes);
    return codes;
}
