#include "settings/core/configwrite.h"

#include <QSaveFile>

namespace config {

std::optional<QString> replaceFile(const QString &path, const QByteArray &bytes)
{
    // No direct-write fallback: writing in place is exactly what can leave a cut file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return f.errorString();
    // A short write carries no reason; writing the rest again gets the system's.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return f.errorString();
        done += n;
    }
    if (!f.commit())
        return f.errorString();
    return std::nullopt;
}

} // namespace config
