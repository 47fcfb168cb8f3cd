/*
 * Lists the catalogue file suffixes and checks a path's suffix against them, ignoring case.
 */
#include "catalogue/core/catalogueformats.h"

#include <QFileInfo>

namespace wb {

const QStringList &catalogueSuffixes()
{
    static const QStringList suffixes{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ods"),
                                      QStringLiteral("csv"), QStringLiteral("txt")};
    return suffixes;
}

bool hasCatalogueSuffix(const QString &path)
{
    // A name without a dot has an empty suffix, which matches none.
    return catalogueSuffixes().contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

} // namespace wb
