#pragma once
// A file's bytes as a test checks them: empty when it cannot be read.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testfiles {

inline QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace testfiles
