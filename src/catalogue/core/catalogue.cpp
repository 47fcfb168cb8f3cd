/*
 * Builds the default picture folder path under the program folder.
 */
#include "catalogue/core/catalogue.h"

#include <QDir>

QString Catalogue::defaultMediaDir() const
{
    return WorkDir + QDir::separator() + QStringLiteral("data") + QDir::separator();
}
