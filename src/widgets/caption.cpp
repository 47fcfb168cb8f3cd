/*
 * Builds the program's title once, from fixed text and the version text.
 */
#include "widgets/caption.h"

#include <quindora_version.h>

const QString ProgramCaption = QStringLiteral("Quindora 64 bit - Keltrosa - v") + QLatin1String(version::Text);
