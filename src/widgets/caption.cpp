#include "widgets/caption.h"

const QString ProgramCaption = QStringLiteral("Quindora 64 bit - Keltrosa - v2.0.0");
