#pragma once
// The installation's user code and password code for the update request. They are
// made at random the first time they are needed and kept in a small file of the
// per-user folder that only its owner can read; nothing of them is built into the
// program, and they are never written to a log.
#include <QString>

struct InstallationCodes
{
    QString codusr;
    QString psw;

    bool valid() const;
    // The codes kept in `roamingDir`; new ones when the file is missing, unreadable
    // or holds codes that are not URL-safe. New codes are saved when the folder can
    // be written, else they serve this session only.
    static InstallationCodes loadOrCreate(const QString &roamingDir);
    static InstallationCodes generate();
    static QString fileIn(const QString &roamingDir);
};
