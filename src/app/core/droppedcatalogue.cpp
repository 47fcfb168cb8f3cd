#include "app/core/droppedcatalogue.h"

#include "catalogue/core/catalogueformats.h"
#include "util/core/filenames.h"

#include <QFileInfo>

namespace {

// ".xls, .xlsx, .ods, .csv o .txt"
QString suffixesSaid()
{
    QStringList dotted;
    for (const QString &s : wb::catalogueSuffixes())
        dotted << QLatin1Char('.') + s;
    const QString last = dotted.takeLast();
    return dotted.join(QStringLiteral(", ")) + QStringLiteral(" o ") + last;
}

} // namespace

DroppedCatalogue droppedCatalogue(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return {QString(), QStringLiteral("Si può aprire solo un file di catalogo.")};
    if (urls.size() > 1)
        return {QString(), QStringLiteral("Trascinare un solo catalogo alla volta.")};
    const QUrl &url = urls.constFirst();
    if (!url.isLocalFile())
        return {QString(), QStringLiteral("Il catalogo deve essere un file di questo computer: [")
                               + url.toDisplayString() + QStringLiteral("].")};
    // The address carries the name's bytes percent-encoded; toLocalFile() would turn a
    // byte that is not UTF-8 (a Latin-1 name from an old disk) into U+FFFD.
    const QString file = util::fileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    const QString name = QFileInfo(file).fileName();
    if (!wb::hasCatalogueSuffix(file))
        return {QString(), QStringLiteral("Il file [") + name
                               + QStringLiteral("] non è un catalogo che il programma sa leggere (file ")
                               + suffixesSaid() + QStringLiteral(").")};
    if (!util::isRegularFile(file))
        return {QString(), QStringLiteral("Il file [") + name + QStringLiteral("] non è un file leggibile.")};
    return {file, QString()};
}
